// The catalog window as designed: where each control stands and in which font, the texts it
// starts with, and the order Tab visits the controls in.

#include "startfolderfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Checks the catalog window against its design through three Qt Test slots, each taking the window
// from the fixture's open(). The data-driven pair gives one row per control name, with its
// expected rectangle and bold flag, and the test finds the control among the window's children by
// object name. The texts test reads the window's public members directly and also requires that
// the fixture's reporter collected no messages. The Tab test starts focus on File1 and presses Tab
// once fewer than there are expected names, recording each control reached.
class tst_WindowDesign : public StartFolderTest
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAreWhereTheWindowPutsThem_data();
    void controlsAreWhereTheWindowPutsThem();
    void startsWithItsDesignTexts();
    void tabOrder();
};

void tst_WindowDesign::controlsAreWhereTheWindowPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("bold");

    // The rectangles are x, y, width and height in window coordinates. For example, browse at x
    // 456 with width 57 ends at 513, inside the 521-wide window checked below.
    const struct
    {
        const char16_t *name;
        QRect geometry;
        bool bold;
    } controls[] = {
        {u"directory", {32, 24, 417, 25}, false},
        {u"browse", {456, 24, 57, 25}, false},
        {u"Drive1", {0, 32, 217, 21}, false},
        {u"Dir1", {0, 56, 217, 171}, false},
        {u"File1", {216, 56, 305, 214}, false},
        {u"Image1", {8, 56, 201, 201}, false},
        {u"Label6", {24, 256, 185, 17}, true},
        {u"lblsize", {0, 272, 209, 17}, false},
        {u"N", {16, 296, 65, 17}, true},
        {u"filename", {80, 296, 249, 19}, true},
        {u"Label7", {368, 296, 65, 17}, true},
        {u"filetype", {432, 296, 89, 19}, false},
        {u"Label2", {40, 320, 41, 17}, true},
        {u"dtpick", {80, 320, 89, 17}, false},
        {u"Label3", {192, 320, 57, 17}, true},
        {u"piclocation", {256, 320, 249, 21}, false},
        {u"Label4", {0, 344, 65, 17}, true},
        {u"picdescription", {72, 344, 449, 19}, false},
        {u"Label5", {8, 368, 169, 17}, true},
        {u"Label1", {344, 368, 145, 17}, true},
        {u"sublist", {0, 384, 185, 160}, false},
        {u"subjects", {336, 384, 185, 160}, false},
        {u"addcommand", {224, 368, 73, 25}, false},
        {u"removecommand", {224, 400, 73, 25}, false},
        {u"newsub", {224, 432, 73, 25}, false},
        {u"newsubj", {208, 464, 105, 19}, false},
        {u"update", {208, 496, 105, 25}, true},
        {u"Label8", {232, 528, 73, 17}, true},
    };
    for (const auto &control : controls) {
        // The names are kept as char16_t literals so QString::fromUtf16 can build the QString that
        // findChild matches against.
        const QString name = QString::fromUtf16(control.name);
        // The row is tagged with the control's name, so a failing row names the control.
        QTest::newRow(qPrintable(name)) << name << control.geometry << control.bold;
    }
}

void tst_WindowDesign::controlsAreWhereTheWindowPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, bold);

    tarvik &window = m_fixture->open();
    QCOMPARE(window.size(), QSize(521, 550));
    // Equal minimum and maximum sizes mean the window cannot be resized, so the fixed rectangles
    // stay valid.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    // The parent must be the window itself, not a container inside it, or the geometry would be
    // relative to that container.
    QCOMPARE(control->parentWidget(), &window);
    QCOMPARE(control->geometry(), geometry);
    // Image1's font is not checked, only its place. Label8 alone expects 9.75 points and every
    // other control expects 8.25.
    if (name != u"Image1") {
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().pointSizeF(), name == u"Label8" ? 9.75 : 8.25);
    }
}

void tst_WindowDesign::startsWithItsDesignTexts()
{
    tarvik &window = m_fixture->open();
    QCOMPARE(window.windowTitle(), u"Tarvik tool"_s);
    QCOMPARE(window.isChanged(), false);
    QCOMPARE(window.fieldSeparator(), u";"_s);
    QCOMPARE(window.browse->text(), u"browse..."_s);
    QCOMPARE(window.Label6->text(), u"Click on image to zoom view"_s);
    QCOMPARE(window.lblsize->text(), u"picture size"_s);
    QCOMPARE(window.N->text(), u"File Name"_s);
    QCOMPARE(window.filename->text(), u"Text1"_s);
    QCOMPARE(window.Label7->text(), u"File type"_s);
    QCOMPARE(window.Label2->text(), u"date"_s);
    // The date picker starts on a fixed date and shows it year first, with zero-padded month and
    // day.
    QCOMPARE(window.dtpick->date(), QDate(2001, 4, 7));
    QCOMPARE(window.dtpick->displayFormat(), u"yyyy-MM-dd"_s);
    QCOMPARE(window.Label3->text(), u"Location"_s);
    QCOMPARE(window.Label4->text(), u"Description"_s);
    QCOMPARE(window.Label5->text(), u"Available Subjects"_s);
    QCOMPARE(window.Label1->text(), u"Picture Subjects"_s);
    QCOMPARE(window.addcommand->text(), u"Add >>"_s);
    QCOMPARE(window.removecommand->text(), u"<<Remove"_s);
    QCOMPARE(window.newsub->text(), u" Add New"_s);
    QCOMPARE(window.update->text(), u"Save Changes"_s);
    QCOMPARE(window.Label8->text(), u"About?"_s);
    QCOMPARE(window.File1->Pattern(), u"*.jpg;*.gif;*.bmp;*.tif"_s);
    QVERIFY(window.Drive1->isHidden());
    QVERIFY(window.Dir1->isHidden());
    // These three line edits only display values, so each must start disabled.
    for (QLineEdit *disabled : {window.directory, window.filename, window.filetype})
        QVERIFY(!disabled->isEnabled());
    // The known lists were built from the current folder: the last file's extension is shown.
    QCOMPARE(window.filetype->text(), u".GIF"_s);
    QCOMPARE(window.piclocation->Text(), QString());
    // An empty reporter means opening the window produced no messages.
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_WindowDesign::tabOrder()
{
    tarvik &window = m_fixture->open();
    const QStringList expected{u"File1"_s,          u"dtpick"_s,     u"piclocation"_s,
                               u"picdescription"_s, u"newsubj"_s,    u"update"_s,
                               u"browse"_s,         u"addcommand"_s, u"removecommand"_s,
                               u"newsub"_s,         u"sublist"_s,    u"subjects"_s};
    window.File1->setFocus();
    // QTRY_VERIFY polls because focus may only arrive once the event loop has run.
    QTRY_VERIFY(window.File1->hasFocus());
    QStringList visited{window.focusWidget()->objectName()};
    // The loop starts at 1 because File1 is already recorded: 12 expected names take 11 Tab
    // presses.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        // The key goes to whichever widget holds focus now, as a real Tab press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // The date box and the location box focus an inner editor of theirs.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        // If no named widget is found, an empty name is stored, so the comparison fails at that
        // position instead of dereferencing null.
        visited.append(focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, expected);
}

QTEST_MAIN(tst_WindowDesign)
#include "tst_windowdesign.moc"
