// What a screen reader and the keyboard find in the catalog window: a name for every control, the
// labels as buddies of the fields they name, and Alt+letter for the fields and buttons, with the
// captions as designed.

#include "captionfit.h"
#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "folderlist.h"
#include "frmabout.h"
#include "imagebox.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <optional>

Q_DECLARE_METATYPE(QAccessible::Text)

class tst_Accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyControlHasAName_data();
    void everyControlHasAName();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void altLetter_data();
    void altLetter();
    void captionsFitTheirControls();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
};

void tst_Accessibility::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(writePicture(QDir(m_folder->path()).filePath(u"Harbour;2003-7-4;Bay;;boats.jpg"_s)));
    m_fixture = std::make_unique<CatalogFixture>();
    m_fixture->remember(m_folder->path());
}

void tst_Accessibility::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

void tst_Accessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Text>("text");

    const struct
    {
        const char16_t *control;
        const char16_t *name;
        QAccessible::Text text = QAccessible::Name;
    } rows[] = {
        {u"directory", u"Folder"},
        {u"browse", u"Browse folders"},
        // On Linux Qt gives a combo box's text as its name, and its name as the description.
        {u"Drive1", u"Drives", QAccessible::Description},
        {u"Dir1", u"Folders"},
        {u"File1", u"Pictures"},
        {u"Image1", u"Thumbnail"},
        {u"filename", u"File Name"},
        {u"filetype", u"File type"},
        {u"dtpick", u"date"},
        {u"piclocation", u"Location", QAccessible::Description},
        {u"picdescription", u"Description"},
        {u"sublist", u"Available Subjects"},
        {u"subjects", u"Picture Subjects"},
        {u"addcommand", u"Add subject"},
        {u"removecommand", u"Remove subject"},
        {u"newsub", u"Add new subject"},
        {u"newsubj", u"New subject"},
        {u"update", u"Save Changes"},
        {u"Label8", u"About"},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(QString::fromUtf16(row.control)))
            << QString::fromUtf16(row.control) << QString::fromUtf16(row.name) << row.text;
}

void tst_Accessibility::everyControlHasAName()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Text, text);

    tarvik &window = m_fixture->open();
    auto *widget = window.findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(text), name);
}

// Each field is labelled by its caption: the label is its buddy, and assistive technology is told
// so. (On Linux a combo box's own name is its text; its label comes through this relation. The
// lists, which report no relations, carry their label's caption as their name, checked above.)
void tst_Accessibility::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");

    QTest::newRow("File Name") << u"N"_s << u"filename"_s;
    QTest::newRow("File type") << u"Label7"_s << u"filetype"_s;
    QTest::newRow("date") << u"Label2"_s << u"dtpick"_s;
    QTest::newRow("Location") << u"Label3"_s << u"piclocation"_s;
    QTest::newRow("Description") << u"Label4"_s << u"picdescription"_s;
}

void tst_Accessibility::labelsNameTheirFields()
{
    QFETCH(QString, label);
    QFETCH(QString, field);

    tarvik &window = m_fixture->open();
    auto *caption = window.findChild<QLabel *>(label);
    auto *widget = window.findChild<QWidget *>(field);
    QVERIFY(caption && widget);
    QCOMPARE(caption->buddy(), widget);
    QCOMPARE(widget->accessibleName(), caption->text());

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    bool labelled = false;
    for (const auto &[other, relation] : accessible->relations(QAccessible::Label))
        labelled = labelled || (other->object() == caption && relation & QAccessible::Label);
    QVERIFY(labelled);
}

// Alt and a letter of a caption moves the focus to its field, or presses its button; the captions
// carry no "&".
void tst_Accessibility::altLetter_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("control");

    QTest::newRow("Alt+D, date") << Qt::Key_D << u"dtpick"_s;
    QTest::newRow("Alt+L, Location") << Qt::Key_L << u"piclocation"_s;
    QTest::newRow("Alt+E, Description") << Qt::Key_E << u"picdescription"_s;
    QTest::newRow("Alt+V, Available Subjects") << Qt::Key_V << u"sublist"_s;
    QTest::newRow("Alt+P, Picture Subjects") << Qt::Key_P << u"subjects"_s;
    QTest::newRow("Alt+B, browse...") << Qt::Key_B << u"browse"_s;
    QTest::newRow("Alt+A, Add >>") << Qt::Key_A << u"addcommand"_s;
    QTest::newRow("Alt+R, <<Remove") << Qt::Key_R << u"removecommand"_s;
    QTest::newRow("Alt+N,  Add New") << Qt::Key_N << u"newsub"_s;
    QTest::newRow("Alt+S, Save Changes") << Qt::Key_S << u"update"_s;
}

void tst_Accessibility::altLetter()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, control);

    tarvik &window = m_fixture->open();
    auto *widget = window.findChild<QWidget *>(control);
    QVERIFY(widget);
    auto *button = qobject_cast<QPushButton *>(widget);
    std::optional<QSignalSpy> clicked;
    if (button) {
        QVERIFY(!button->text().contains(u'&'));
        clicked.emplace(button, &QPushButton::clicked);
    }
    window.File1->setFocus();
    QTRY_VERIFY(window.File1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    if (button)
        QTRY_COMPARE(clicked->count(), 1);
    else
        QTRY_VERIFY(widget->hasFocus());
}

void tst_Accessibility::captionsFitTheirControls()
{
    tarvik &window = m_fixture->open();
    QCOMPARE(captionsThatDoNotFit(window), QStringList());
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
