// The window under a German locale (LANG, LC_ALL and LANGUAGE set for this test): the program's
// translation is found by the user's locale, and captions, names, shortcuts and messages read in
// German, each caption still fitting its control.

#include "captionfit.h"
#include "catalogfixture.h"

#include "applicationsetup.h"
#include "catalogmessages.h"
#include "commandline.h"
#include "form2.h"
#include "frmabout.h"
#include "imagebox.h"
#include "translations.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

// Each test function gets a fresh temporary folder holding one picture and a fresh fixture that
// remembers that folder. initTestCase installs the translations once, before any window is opened.
class tst_Translations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void translationFollowsTheLanguage_data();
    void translationFollowsTheLanguage();
    void captions_data();
    void captions();
    void captionsFitTheirControls();
    void namesAndShortcutsFollowTheCaptions();
    void messages();
    void commandLineHelp();

private:
    // Recreated by init and released by cleanup, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
};

void tst_Translations::initTestCase()
{
    // Stops the whole run at once when the environment does not give a German locale, because
    // every later check expects German text.
    QCOMPARE(QLocale().language(), QLocale::German);
    DescribeApplication();
    QVERIFY(InstallTranslations(*QCoreApplication::instance()));
}

void tst_Translations::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The name is semicolon-separated and 400 by 300 pixels. captionsFitTheirControls clicks the
    // file by exactly this name, so the two strings must stay equal.
    QVERIFY(writePicture(QDir(m_folder->path()).filePath(u"Harbour;2003-7-4;Bay;;boats.jpg"_s),
                         QSize(400, 300)));
    m_fixture = std::make_unique<CatalogFixture>();
    // The fixture must know the folder before any test calls open(), which shows the window on it.
    m_fixture->remember(m_folder->path());
}

void tst_Translations::cleanup()
{
    // The fixture is released before the folder it was given is removed, so nothing it holds
    // outlives that folder.
    m_fixture.reset();
    m_folder.reset();
}

// The translation is found for German of any country; English, the code's own, has none.
void tst_Translations::translationFollowsTheLanguage_data()
{
    // Each row pairs a locale with whether a translation file is expected to load for it.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("found");

    QTest::newRow("German, Germany") << QLocale(QLocale::German, QLocale::Germany) << true;
    QTest::newRow("German, Austria") << QLocale(QLocale::German, QLocale::Austria) << true;
    QTest::newRow("German, Switzerland") << QLocale(QLocale::German, QLocale::Switzerland) << true;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << false;
}

void tst_Translations::translationFollowsTheLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, found);

    QTranslator translator;
    // QTranslator tries file names built from the locale's UI languages under the resource folder
    // ":/i18n", for example tarvik_de_AT and then the shorter tarvik_de. The German rows for all
    // three countries expect a match, while the English and French rows expect load to fail.
    QCOMPARE(translator.load(locale, u"tarvik"_s, u"_"_s, u":/i18n"_s), found);
}

void tst_Translations::captions_data()
{
    // Each row pairs a control's object name with the German text it should show.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");

    // The UTF-16 literals keep the umlauts and ß exact. The first row, "tarvik", is matched
    // against the window's own object name in captions(), so its caption is the window title.
    const struct
    {
        const char16_t *control;
        const char16_t *caption;
    } rows[] = {
        {u"tarvik", u"Tarvik-Werkzeug"},
        {u"browse", u"Ordner..."},
        {u"Label6", u"Bild anklicken zum Vergrößern"},
        {u"lblsize", u"Bildgröße"},
        {u"N", u"Dateiname"},
        {u"Label7", u"Dateityp"},
        {u"Label2", u"Datum"},
        {u"Label3", u"Ort"},
        {u"Label4", u"Notiz"},
        {u"Label5", u"Verfügbare Stichwörter"},
        {u"Label1", u"Stichwörter des Bildes"},
        {u"addcommand", u"Hinzu >>"},
        {u"removecommand", u"<<Entfernen"},
        {u"newsub", u" Neu"},
        {u"update", u"Speichern"},
        {u"Label8", u"Info?"},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(QString::fromUtf16(row.control)))
            << QString::fromUtf16(row.control) << QString::fromUtf16(row.caption);
}

void tst_Translations::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);

    tarvik &window = m_fixture->open();
    QWidget *widget =
        control == window.objectName() ? &window : window.findChild<QWidget *>(control);
    QVERIFY(widget);
    // A top-level widget is checked by its title, and a label by its text. Every other control in
    // the table must be a QPushButton, because the last branch casts to it without a check.
    if (widget->isWindow())
        QCOMPARE(widget->windowTitle(), caption);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    else
        QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), caption);
}

// The design's controls keep their sizes, so the German captions must fit them, in the catalog
// window, the zoom view and the About window.
void tst_Translations::captionsFitTheirControls()
{
    tarvik &window = m_fixture->open();
    // Comparing with an empty list, rather than testing isEmpty, makes a failure report which
    // captions do not fit.
    QCOMPARE(captionsThatDoNotFit(window), QStringList());

    // A picture must be selected first. Clicking the image then opens the zoom view, whose title
    // is checked.
    QVERIFY(clickFile(*window.File1, u"Harbour;2003-7-4;Bay;;boats.jpg"_s));
    QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
    QVERIFY(window.zoomView());
    QCOMPARE(window.zoomView()->windowTitle(), u"Zum Schließen Bild anklicken"_s);

    // Label8 ("Info?" in the table above) opens the About window when clicked. Its title, button
    // text with the & mnemonic, and disclaimer are checked before its captions are measured.
    QTest::mouseClick(window.Label8, Qt::LeftButton);
    frmAbout *about = window.aboutWindow();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), u"Über Tarvik Catalog"_s);
    QCOMPARE(about->cmdSysInfo->text(), u"&Systeminfo..."_s);
    QVERIFY(about->lblDisclaimer->text().startsWith(u"Alle Rechte beim Hersteller."));
    QCOMPARE(captionsThatDoNotFit(*about), QStringList());
}

void tst_Translations::namesAndShortcutsFollowTheCaptions()
{
    tarvik &window = m_fixture->open();
    const auto name = [](QWidget *widget) {
        // The accessible name is read through the interface that Qt builds for the widget. It is
        // compared with translated German text, not with the caption shown.
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(window.picdescription), u"Notiz"_s);
    QCOMPARE(name(window.addcommand), u"Stichwort hinzufügen"_s);
    QCOMPARE(name(window.File1), u"Bilder"_s);

    // Alt+N for "Notiz", Alt+O for "Ordner...": a letter of each German caption.
    window.File1->setFocus();
    // Focus can change through the event loop, so the check polls instead of testing once.
    QTRY_VERIFY(window.File1->hasFocus());
    // The key goes to whichever widget holds the focus, as a real keypress would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(window.picdescription->hasFocus());
    // The spy is connected before Alt+O is sent, so the click is counted.
    QSignalSpy browsed(window.browse, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(browsed.count(), 1);
}

void tst_Translations::messages()
{
    tarvik &window = m_fixture->open();
    // A folder that does not exist inside the temporary folder. The expected message is built from
    // this same cleaned path.
    const QString missing = QDir::cleanPath(m_folder->filePath(u"nirgends"_s));
    window.openFromCommandLine(missing);
    QCOMPARE(
        m_fixture->reporter.messages,
        QStringList{u"Der Ordner „%1“ kann nicht gelesen werden: nicht vorhanden."_s.arg(missing)});
    // The message function is called directly, with no window, so its translation is checked on
    // its own. The German quotation marks „ and “ are part of the expected text.
    QCOMPARE(CatalogMessages::noSuchPicture(u"x.jpg"_s),
             u"Das Bild „x.jpg“ kann nicht geöffnet werden: Diese Datei gibt es nicht."_s);
}

void tst_Translations::commandLineHelp()
{
    // The help text is printed on failure so a mismatch can be read.
    const QString help = CommandLineHelp();
    QVERIFY2(help.contains(u"Zeigt diese Hilfe."), qPrintable(help));
    QVERIFY2(help.contains(u"[Ordner | Bild]"), qPrintable(help));
    // Two positional arguments are rejected, and the error comes back in German.
    QCOMPARE(ParseCommandLine({u"tarvik"_s, u"/a"_s, u"/b"_s}).error,
             u"Geben Sie einen Ordner oder ein Bild an, nicht mehrere."_s);
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
