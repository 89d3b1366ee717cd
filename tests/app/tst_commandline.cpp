// What the command line asks of the program, read without starting it.

#include "commandline.h"
#include "nativename.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets CommandLine values be a QTest data column.
Q_DECLARE_METATYPE(CommandLine)

class tst_CommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void asksForWindow_data();
    void asksForWindow();
    void helpNamesTheArgumentAndTheOptions();
    void versionIsTheProgramsNameAndVersion();
};

void tst_CommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine>("expected");

    using Action = CommandLine::Action;
    // A name whose bytes are not valid UTF-8, turned into the QString such an argument carries;
    // the parser must give it back unchanged as the path.
    const QString stray = DecodeNativeName("/photos/caf\xe9");
    // Designated initializers leave each unnamed field at its default, so the final == check also
    // holds every field a row does not mention to its default.
    const struct
    {
        const char *row;
        QStringList arguments;
        CommandLine expected;
    } rows[] = {
        {"nothing", {}, {.action = Action::OpenWindow}},
        {"folder", {u"/photos/2003"_s}, {.action = Action::OpenWindow, .path = u"/photos/2003"_s}},
        {"picture",
         {u"/photos/Harbour;2003-7-4;Bay;;.jpg"_s},
         {.action = Action::OpenWindow, .path = u"/photos/Harbour;2003-7-4;Bay;;.jpg"_s}},
        {"relative", {u"holiday"_s}, {.action = Action::OpenWindow, .path = u"holiday"_s}},
        {"name that is not UTF-8", {stray}, {.action = Action::OpenWindow, .path = stray}},
        {"after --", {u"--"_s, u"--help"_s}, {.action = Action::OpenWindow, .path = u"--help"_s}},
        {"help", {u"--help"_s}, {.action = Action::ShowHelp}},
        {"short help", {u"-h"_s}, {.action = Action::ShowHelp}},
        {"help beside an unknown option",
         {u"--frobnicate"_s, u"-?"_s},
         {.action = Action::ShowHelp}},
        {"help beside a folder", {u"/photos"_s, u"--help"_s}, {.action = Action::ShowHelp}},
        {"version", {u"--version"_s}, {.action = Action::ShowVersion}},
        {"short version", {u"-v"_s}, {.action = Action::ShowVersion}},
        {"export",
         {u"--export"_s, u"/photos"_s},
         {.action = Action::Export, .path = u"/photos"_s, .format = ExportFormat::Csv}},
        {"export as JSON",
         {u"--format=json"_s, u"--export"_s, u"holiday"_s},
         {.action = Action::Export, .path = u"holiday"_s, .format = ExportFormat::Json}},
        {"export as CSV",
         {u"--export=/photos"_s, u"--format"_s, u"CSV"_s},
         {.action = Action::Export, .path = u"/photos"_s, .format = ExportFormat::Csv}},
        {"raw export",
         {u"--export"_s, u"/photos"_s, u"--raw"_s},
         {.action = Action::Export, .path = u"/photos"_s, .csvStyle = CsvStyle::Raw}},
        {"raw export as JSON",
         {u"--raw"_s, u"--format=json"_s, u"--export=/photos"_s},
         {.action = Action::Export,
          .path = u"/photos"_s,
          .format = ExportFormat::Json,
          .csvStyle = CsvStyle::Raw}},
        {"export in another format",
         {u"--export"_s, u"/photos"_s, u"--format"_s, u"xml"_s},
         {.action = Action::Refuse,
          .error = u"There is no export format \"xml\"; give csv or json."_s}},
        {"export without a folder",
         {u"--export"_s},
         {.action = Action::Refuse, .error = u"Missing value after '--export'."_s}},
        {"export of an empty folder name",
         {u"--export="_s},
         {.action = Action::Refuse, .error = u"--export needs the folder to export."_s}},
        {"export beside a folder to open",
         {u"--export"_s, u"/photos"_s, u"/other"_s},
         {.action = Action::Refuse,
          .error = u"--export takes its folder as its value; give no other folder or picture."_s}},
        {"format without export",
         {u"--format"_s, u"json"_s, u"/photos"_s},
         {.action = Action::Refuse, .error = u"--format goes with --export."_s}},
        {"raw without export",
         {u"--raw"_s, u"/photos"_s},
         {.action = Action::Refuse, .error = u"--raw goes with --export."_s}},
        {"rename a subject",
         {u"--rename-subject"_s, u"rock"_s, u"Stone and pebble"_s, u"/photos"_s},
         {.action = Action::Tidy,
          .path = u"/photos"_s,
          .change = {.field = GardenChange::Field::Subject,
                     .from = u"rock"_s,
                     .to = u"Stone and pebble"_s}}},
        {"remove a subject that looks like an option",
         {u"--remove-subject"_s, u"--"_s, u"-x"_s, u"/photos"_s},
         {.action = Action::Tidy,
          .path = u"/photos"_s,
          .change = {.field = GardenChange::Field::Subject, .from = u"-x"_s}}},
        {"rename a location",
         {u"--rename-location"_s, u"Bay"_s, u"Cove"_s, u"holiday"_s},
         {.action = Action::Tidy,
          .path = u"holiday"_s,
          .change = {.field = GardenChange::Field::Location, .from = u"Bay"_s, .to = u"Cove"_s}}},
        {"rename a subject without its folder",
         {u"--rename-subject"_s, u"rock"_s, u"stone"_s},
         {.action = Action::Refuse, .error = u"--rename-subject needs <old> <new> <folder>."_s}},
        {"rename to nothing",
         {u"--rename-location"_s, u"Bay"_s, u""_s, u"/photos"_s},
         {.action = Action::Refuse, .error = u"A subject or location cannot be empty."_s}},
        {"two steps at once",
         {u"--finish-interrupted"_s, u"--export"_s, u"/photos"_s},
         {.action = Action::Refuse,
          .error = u"Give one of --export, --rename-subject, --remove-subject, "
                   "--rename-location, --finish-interrupted and --put-back-interrupted at a "
                   "time."_s}},
        {"format with renaming",
         {u"--format=json"_s, u"--remove-subject"_s, u"rock"_s, u"/photos"_s},
         {.action = Action::Refuse, .error = u"--format goes with --export."_s}},
        {"finish the steps cut off",
         {u"--finish-interrupted"_s},
         {.action = Action::FinishInterrupted}},
        {"put back the steps cut off",
         {u"--put-back-interrupted"_s},
         {.action = Action::PutBackInterrupted}},
        {"put back beside a folder",
         {u"--put-back-interrupted"_s, u"/photos"_s},
         {.action = Action::Refuse,
          .error = u"--put-back-interrupted takes no folder or picture."_s}},
        {"two folders",
         {u"/a"_s, u"/b"_s},
         {.action = Action::Refuse, .error = u"Give one folder or picture, not several."_s}},
        {"unknown option",
         {u"--frobnicate"_s},
         {.action = Action::Refuse, .error = u"Unknown option 'frobnicate'."_s}},
    };
    // "tarvik" stands in the place of the program's own name; each row lists only the arguments
    // after it.
    for (const auto &row : rows)
        QTest::newRow(row.row) << (QStringList{u"tarvik"_s} + row.arguments) << row.expected;
}

// Compares action, path and error one by one first, so a failure names the field that differs. The
// full == then also covers the format, CSV style and change fields.
void tst_CommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine, expected);

    const CommandLine parsed = ParseCommandLine(arguments);
    QCOMPARE(parsed.action, expected.action);
    QCOMPARE(parsed.path, expected.path);
    QCOMPARE(parsed.error, expected.error);
    QVERIFY(parsed == expected);
}

// The true rows open the main window, including an unknown option and Qt's own options; help,
// version and every export, tidy or finishing step do not, even when they would be refused.
void tst_CommandLine::asksForWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");

    QTest::newRow("nothing") << QStringList{} << true;
    QTest::newRow("folder") << QStringList{u"/photos"_s} << true;
    // Qt's own options and their values are passed over, leaving the folder.
    QTest::newRow("Qt's own options")
        << QStringList{u"-platform"_s, u"xcb"_s, u"/photos"_s} << true;
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << true;
    QTest::newRow("help") << QStringList{u"--help"_s} << false;
    QTest::newRow("version among Qt's own options")
        << QStringList{u"-style"_s, u"fusion"_s, u"--version"_s} << false;
    // After "--", "--help" is read as a folder name, so the window opens.
    QTest::newRow("help after --") << QStringList{u"--"_s, u"--help"_s} << true;
    QTest::newRow("export") << QStringList{u"--export"_s, u"/photos"_s} << false;
    // This row and the two after it are refused by the parser, yet they still ask for no window.
    QTest::newRow("export without a folder") << QStringList{u"--export"_s} << false;
    QTest::newRow("format alone") << QStringList{u"--format=json"_s} << false;
    QTest::newRow("raw alone") << QStringList{u"--raw"_s} << false;
    QTest::newRow("renaming") << QStringList{u"--remove-subject"_s, u"a"_s, u"/photos"_s} << false;
    QTest::newRow("finishing") << QStringList{u"--finish-interrupted"_s} << false;
}

void tst_CommandLine::asksForWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);

    QCOMPARE(AsksForWindow(QStringList{u"tarvik"_s} + arguments), window);
}

// Each listed part must appear somewhere in the help text; a failure prints the whole text.
void tst_CommandLine::helpNamesTheArgumentAndTheOptions()
{
    const QString help = CommandLineHelp();
    for (const QString &part :
         {u"[folder | picture]"_s, u"--help"_s, u"--version"_s, u"--export <folder>"_s,
          u"--format <format>"_s, u"--raw"_s, u"Catalogues photographs in their own file names."_s})
        QVERIFY2(help.contains(part), qPrintable(part + u" missing from:\n"_s + help));
}

// Sets the application-wide name and version first, so the expected line does not depend on the
// build's values; the version text ends in a newline.
void tst_CommandLine::versionIsTheProgramsNameAndVersion()
{
    QCoreApplication::setApplicationName(u"tarvik"_s);
    QCoreApplication::setApplicationVersion(u"0.5.0"_s);
    QCOMPARE(CommandLineVersion(), u"tarvik 0.5.0\n"_s);
}

// Runs with a QCoreApplication, since parsing needs no windows.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
