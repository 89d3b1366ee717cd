// The program started from a shell for what needs no window: it answers on its standard streams
// and ends, with no display to open windows on.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The outcome of one run: the exit code with everything written to standard output and standard
// error.
struct Run
{
    int status = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs the program with `arguments` where no window system can be reached, unless it is given
// the offscreen one.
Run run(const QStringList &arguments, bool offscreen = false)
{
    // A copy of the test's own environment without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM,
    // so the program finds no window system unless the offscreen one is inserted below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(variable);
    if (offscreen)
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QString::fromUtf8(TARVIK_PROGRAM), arguments);
    Run ran;
    // A 60 second wait; on a timeout or a crash the result keeps status -1 and empty streams, so
    // every test that compares the status fails rather than reading a half-run program.
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return ran;
    // The streams are read only after the program has ended, so each holds all it wrote.
    ran.status = program.exitCode();
    ran.output = program.readAllStandardOutput();
    ran.errors = program.readAllStandardError();
    return ran;
}

} // namespace

class tst_Program : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void refusesWhatTheWindowCannotTake_data();
    void refusesWhatTheWindowCannotTake();
    void exportsWithoutADisplay_data();
    void exportsWithoutADisplay();
    void folderThatCannotBeExported();

private:
    // The folder of pictures the export tests read, filled once by initTestCase and shared by
    // every test.
    QTemporaryDir m_folder;
};

void tst_Program::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // All three files get this same time; its day is the date the exports show for IMG_0042.JPG,
    // whose date_source is "file".
    const QDateTime modified(QDate(2011, 12, 24), QTime(10, 30));
    // The first name holds title, date, place, description and subjects between semicolons, which
    // the exports split into Harbour, 2003-07-04, Bay, "Boats, coming in" and boats; sea. The
    // expected exports list only the two pictures, so notes.txt must be left out.
    for (const QString &name : {u"Harbour;2003-7-4;Bay;Boats, coming in;boats;sea.jpg"_s,
                                u"IMG_0042.JPG"_s, u"notes.txt"_s}) {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Seven bytes that are not a real picture; the exports still list both names, with taken
        // empty.
        QVERIFY(file.write("picture") == 7 && file.flush());
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

void tst_Program::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");

    // Standard output is matched with contains, so help passes as long as the usage text appears
    // somewhere in it; standard error must stay empty.
    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << QByteArray("[folder | picture]")
                          << QByteArray();
    QTest::newRow("version") << QStringList{u"--version"_s} << 0
                             << QByteArray("tarvik " TARVIK_VERSION "\n") << QByteArray();
    // -platform offscreen is Qt's own option pair, so the -h after it must still reach the program
    // and give help.
    QTest::newRow("help among Qt's own options")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"-h"_s} << 0
        << QByteArray("[folder | picture]") << QByteArray();
}

void tst_Program::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);

    // Run with no window system at all, so each answer must come before any window would need one.
    const Run ran = run(arguments);
    QCOMPARE(ran.status, status);
    QVERIFY2(ran.output.contains(output), ran.output.constData());
    QCOMPARE(ran.errors, errors);
}

// What the window is asked for is read once Qt took its own options; a line it cannot follow ends
// the program before a window opens. So does a line asking for an answer that cannot be given;
// either way one line on standard error says why.
void tst_Program::refusesWhatTheWindowCannotTake_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("errors");

    QTest::newRow("unknown option")
        << QStringList{u"--frobnicate"_s} << QByteArray("Unknown option 'frobnicate'.\n");
    QTest::newRow("two folders") << QStringList{u"/a"_s, u"/b"_s}
                                 << QByteArray("Give one folder or picture, not several.\n");
    QTest::newRow("two folders beside Qt's own options")
        << QStringList{u"-style"_s, u"fusion"_s, u"/a"_s, u"/b"_s}
        << QByteArray("Give one folder or picture, not several.\n");
    QTest::newRow("export without a folder")
        << QStringList{u"--export"_s} << QByteArray("Missing value after '--export'.\n");
    QTest::newRow("export beside a folder")
        << QStringList{u"--export"_s, u"/a"_s, u"/b"_s}
        << QByteArray("--export takes its folder as its value; give no other folder or picture.\n");
    QTest::newRow("unknown format")
        << QStringList{u"--export"_s, u"/a"_s, u"--format"_s, u"xml"_s}
        << QByteArray("There is no export format \"xml\"; give csv or json.\n");
    QTest::newRow("format without export")
        << QStringList{u"--format"_s, u"json"_s} << QByteArray("--format goes with --export.\n");
    QTest::newRow("raw without export")
        << QStringList{u"--raw"_s, u"/a"_s} << QByteArray("--raw goes with --export.\n");
}

void tst_Program::refusesWhatTheWindowCannotTake()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, errors);

    // Run on the offscreen platform, because these refusals come only after Qt has taken its
    // options.
    const Run ran = run(arguments, true);
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.output, QByteArray());
    // After what Qt may say about the platform.
    QVERIFY2(ran.errors.endsWith(errors), ran.errors.constData());
}

void tst_Program::exportsWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("format");
    QTest::addColumn<QByteArray>("output");

    // The CSV rows end in CR LF, a field holding a comma is quoted, and subjects are joined by ";
    // ".
    const QByteArray csv = "file_name,title,date,date_source,location,description,subjects,"
                           "name_not_utf8,taken\r\n"
                           "\"Harbour;2003-7-4;Bay;Boats, coming in;boats;sea.jpg\","
                           "Harbour,2003-07-04,name,Bay,\"Boats, coming in\",boats; sea,no,\r\n"
                           "IMG_0042.JPG,IMG_0042,2011-12-24,file,,,,no,\r\n";
    // The default export starts with the UTF-8 byte order mark ahead of the same CSV; --raw drops
    // it.
    QTest::newRow("CSV for a spreadsheet") << QStringList{} << "\xef\xbb\xbf" + csv;
    QTest::newRow("raw CSV") << QStringList{u"--raw"_s} << csv;
    // In JSON, subjects become an array, an empty location becomes "", and taken is null.
    QTest::newRow("JSON") << QStringList{u"--format"_s, u"json"_s}
                          << QByteArray("[\n"
                                        "  {\"file_name\": \"Harbour;2003-7-4;Bay;Boats, coming "
                                        "in;boats;sea.jpg\", \"title\": \"Harbour\", \"date\": "
                                        "\"2003-07-04\", \"date_source\": \"name\", "
                                        "\"location\": \"Bay\", \"description\": \"Boats, "
                                        "coming in\", \"subjects\": [\"boats\", \"sea\"], "
                                        "\"name_not_utf8\": false, \"taken\": null},\n"
                                        "  {\"file_name\": \"IMG_0042.JPG\", \"title\": "
                                        "\"IMG_0042\", \"date\": \"2011-12-24\", "
                                        "\"date_source\": \"file\", \"location\": \"\", "
                                        "\"description\": \"\", \"subjects\": [], "
                                        "\"name_not_utf8\": false, \"taken\": null}\n"
                                        "]\n");
}

void tst_Program::exportsWithoutADisplay()
{
    QFETCH(QStringList, format);
    QFETCH(QByteArray, output);

    // The folder is the value of --export; any format arguments follow it.
    const Run ran = run(QStringList{u"--export"_s, m_folder.path()} + format);
    QCOMPARE(ran.errors, QByteArray());
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.output, output);
}

void tst_Program::folderThatCannotBeExported()
{
    // "gone" is never created, and cleanPath gives the form of the path the message must quote.
    const QString missing = QDir::cleanPath(m_folder.filePath(u"gone"_s));
    const Run ran = run({u"--export"_s, missing});
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.output, QByteArray());
    QCOMPARE(
        ran.errors,
        (u"The folder \"%1\" cannot be read: it does not exist.\n"_s.arg(missing)).toLocal8Bit());
}

// The tests start a core application only, so they run with no display.
QTEST_GUILESS_MAIN(tst_Program)
#include "tst_program.moc"
