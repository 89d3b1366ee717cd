// The system-information program of a Linux desktop: desktop entries in temporary application
// folders, programs in a temporary search path, and the About window's "System Info..." over them.

#include "aboutfixture.h"
#include "desktopsysteminformation.h"

#include <QMap>
#include <QTemporaryDir>

using Entries = QMap<QString, QString>;
using Place = SystemInformationTool::Place;

// Runs the desktop's system-information lookups over folders built in a fresh temporary folder for
// each test, so no test depends on what the machine running it has installed.
class TestDesktopSystemInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsTheInstalledTool_data();
    void findsTheInstalledTool();
    void givesTheProgramFolder();
    void answersEachPlaceApart();
    void aboutWindowStartsTheDesktopTool_data();
    void aboutWindowStartsTheDesktopTool();
};

namespace {

// Builds the smallest desktop entry the tests need. Each line in `extra` must end with its own
// newline, because it is placed straight before the Exec line. For example, entry("hardinfo",
// "Hidden=true\n") gives the header, type and name lines, then "Hidden=true", then
// "Exec=hardinfo".
QString entry(const QString &exec, const QString &extra = {})
{
    return u"[Desktop Entry]\nType=Application\nName=System Tool\n"_s + extra + u"Exec="_s + exec +
           u"\n"_s;
}

// Creates the folders above `path` first, so an entry can be written where no folder exists yet;
// answersEachPlaceApart relies on this for its applications folder.
bool writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}

// A marker no real path can equal, so an answer that is missing never compares equal to an
// expected path.
const QString missing = u"(missing)"_s;

// What the desktop answers for `place`: the text found, or `missing`.
QString read(DesktopSystemInformation &desktop, Place place)
{
    // Only a Found outcome that carries text counts as found. Any other outcome, or Found without
    // text, reads as `missing`.
    const SystemInformationTool::Answer answer = desktop.find(place);
    if (answer.outcome != SystemInformationTool::Outcome::Found || !answer.text)
        return missing;
    return *answer.text;
}

} // namespace

// In each row, the desktop folders are given as entry file names mapped to entry texts, and the
// programs as paths below the temporary program folder.
void TestDesktopSystemInformation::findsTheInstalledTool_data()
{
    // Entries by file name, in the user's folder (searched first) and in the system's; "@BIN@"
    // stands for the temporary program folder.
    QTest::addColumn<Entries>("userEntries");
    QTest::addColumn<Entries>("systemEntries");
    QTest::addColumn<QStringList>("programs");
    // The program found, relative to the program folder; empty: the value is missing.
    QTest::addColumn<QString>("expected");

    QTest::newRow("system monitor")
        << Entries{}
        << Entries{{u"org.gnome.SystemMonitor.desktop"_s, entry(u"gnome-system-monitor"_s)}}
        << QStringList{u"gnome-system-monitor"_s} << u"gnome-system-monitor"_s;
    // Both tools are installed and the test expects hardinfo. The choice therefore follows a
    // ranking of known tools, not the order in which entries are listed or written.
    QTest::newRow("preferred tool first")
        << Entries{}
        << Entries{{u"lxtask.desktop"_s, entry(u"lxtask"_s)},
                   {u"hardinfo.desktop"_s, entry(u"hardinfo"_s)}}
        << QStringList{u"lxtask"_s, u"hardinfo"_s} << u"hardinfo"_s;
    // The first-ranked entry names a program that is not there, so the search moves on to the next
    // known entry, whose program is installed.
    QTest::newRow("entry whose program is not installed")
        << Entries{}
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s)},
                   {u"lxtask.desktop"_s, entry(u"lxtask"_s)}}
        << QStringList{u"lxtask"_s} << u"lxtask"_s;
    // The quoted Exec path holds a blank and ends with a field code. The expected answer is the
    // path without its quotes and without the "%U".
    QTest::newRow("quoted full path with a field code")
        << Entries{}
        << Entries{{u"xfce4-taskmanager.desktop"_s,
                    entry(u"\"@BIN@/task manager/xfce4-taskmanager\" %U"_s)}}
        << QStringList{u"task manager/xfce4-taskmanager"_s} << u"task manager/xfce4-taskmanager"_s;
    // The program named by Exec exists, but the entry runs it with arguments, so no program path
    // is given at all.
    QTest::newRow("entry that needs arguments")
        << Entries{}
        << Entries{{u"org.gnome.SystemMonitor.desktop"_s,
                    entry(u"sandbox run org.gnome.SystemMonitor"_s)}}
        << QStringList{u"sandbox"_s} << QString();
    QTest::newRow("hidden entry")
        << Entries{}
        << Entries{{u"ksysguard.desktop"_s, entry(u"ksysguard"_s, u"Hidden=true\n"_s)},
                   {u"mate-system-monitor.desktop"_s, entry(u"mate-system-monitor"_s)}}
        << QStringList{u"ksysguard"_s, u"mate-system-monitor"_s} << u"mate-system-monitor"_s;
    // The entry's own program exists, but its TryExec names one that is not installed, so the
    // entry is passed over.
    QTest::newRow("try-exec program missing")
        << Entries{}
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s, u"TryExec=hardinfo-gui\n"_s)}}
        << QStringList{u"hardinfo"_s} << QString();
    // The user's folder holds an entry with the same file name, marked hidden. It shadows the
    // system's entry, so the system's entry is not used either.
    QTest::newRow("user's entry hides the system's")
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s, u"Hidden=true\n"_s)}}
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s)}} << QStringList{u"hardinfo"_s}
        << QString();
    QTest::newRow("user's entry replaces the system's")
        << Entries{{u"org.kde.plasma-systemmonitor.desktop"_s, entry(u"@BIN@/mine/monitor"_s)}}
        << Entries{{u"org.kde.plasma-systemmonitor.desktop"_s, entry(u"plasma-systemmonitor"_s)}}
        << QStringList{u"plasma-systemmonitor"_s, u"mine/monitor"_s} << u"mine/monitor"_s;
    QTest::newRow("program not installed")
        << Entries{}
        << Entries{{u"org.gnome.SystemMonitor.desktop"_s, entry(u"gnome-system-monitor"_s)}}
        << QStringList{} << QString();
    // An entry whose program is installed is still not picked unless its file name is one the
    // desktop looks for.
    QTest::newRow("tool the desktop does not know")
        << Entries{} << Entries{{u"htop.desktop"_s, entry(u"htop"_s)}} << QStringList{u"htop"_s}
        << QString();
    QTest::newRow("nothing installed") << Entries{} << Entries{} << QStringList{} << QString();
}

// Lays out bin, home/applications and usr/applications in one temporary folder. "@BIN@" in each
// entry is replaced by the absolute bin path before the entry is written.
void TestDesktopSystemInformation::findsTheInstalledTool()
{
    QFETCH(Entries, userEntries);
    QFETCH(Entries, systemEntries);
    QFETCH(QStringList, programs);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath(u"bin"_s);
    const QString userFolder = dir.filePath(u"home/applications"_s);
    const QString systemFolder = dir.filePath(u"usr/applications"_s);
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(userFolder) && QDir().mkpath(systemFolder));
    for (auto it = userEntries.cbegin(); it != userEntries.cend(); ++it)
        QVERIFY(writeFile(QDir(userFolder).filePath(it.key()),
                          QString(it.value()).replace(u"@BIN@"_s, bin)));
    for (auto it = systemEntries.cbegin(); it != systemEntries.cend(); ++it)
        QVERIFY(writeFile(QDir(systemFolder).filePath(it.key()),
                          QString(it.value()).replace(u"@BIN@"_s, bin)));
    for (const QString &program : programs)
        QVERIFY(writeProgram(QDir(bin).filePath(program)));

    // The desktop is given its application folders in search order (user first), the program
    // search path, and the program folder. The expected path is joined to bin; for example,
    // "mine/monitor" becomes "<tmp>/bin/mine/monitor".
    DesktopSystemInformation desktop({{userFolder, systemFolder}, {bin}, bin});
    QCOMPARE(read(desktop, Place::ProgramPath),
             expected.isEmpty() ? missing : QDir(bin).filePath(expected));
}

// A desktop built with no arguments answers /usr/bin as the program folder. A desktop given
// another folder answers that folder, even though its applications folder does not exist.
void TestDesktopSystemInformation::givesTheProgramFolder()
{
    DesktopSystemInformation desktop;
    QCOMPARE(read(desktop, Place::ProgramFolder), u"/usr/bin"_s);
    DesktopSystemInformation elsewhere({{u"/nonexistent/applications"_s}, {}, u"/opt/programs"_s});
    QCOMPARE(read(elsewhere, Place::ProgramFolder), u"/opt/programs"_s);
}

// One desktop answers the program path from its entries and the program folder from its settings,
// and neither answer leaks into the other.
void TestDesktopSystemInformation::answersEachPlaceApart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString applications = dir.filePath(u"applications"_s);
    const QString bin = dir.filePath(u"bin"_s);
    QVERIFY(writeFile(QDir(applications).filePath(u"lxtask.desktop"_s), entry(u"lxtask"_s)));
    QVERIFY(writeProgram(QDir(bin).filePath(u"lxtask"_s)));

    DesktopSystemInformation desktop({{applications}, {bin}, bin});
    QCOMPARE(read(desktop, Place::ProgramPath), QDir(bin).filePath(u"lxtask"_s));
    QCOMPARE(read(desktop, Place::ProgramFolder), bin);
    // The program file name is the same fixed name, whatever folders the desktop was given.
    QCOMPARE(desktop.programFile(), u"/gnome-system-monitor"_s);
}

// Each row decides whether a desktop entry with its program, a program in the program folder, or
// neither is present.
void TestDesktopSystemInformation::aboutWindowStartsTheDesktopTool_data()
{
    QTest::addColumn<bool>("entryInstalled");
    QTest::addColumn<bool>("programInFolder");
    // The program that is to run, relative to the temporary folder; empty: the message instead.
    QTest::addColumn<QString>("expectedStart");

    const QString folderProgram = u"usr/bin/gnome-system-monitor"_s;
    // With both present, the program named by the desktop entry is the one started, not the one in
    // the program folder.
    QTest::newRow("desktop entry") << true << true << u"path/hardinfo"_s;
    QTest::newRow("program folder") << false << true << folderProgram;
    QTest::newRow("nothing") << false << false << QString();
}

void TestDesktopSystemInformation::aboutWindowStartsTheDesktopTool()
{
    QFETCH(bool, entryInstalled);
    QFETCH(bool, programInFolder);
    QFETCH(QString, expectedStart);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString applications = dir.filePath(u"applications"_s);
    const QString searchPath = dir.filePath(u"path"_s);
    const QString programFolder = dir.filePath(u"usr/bin"_s);
    QVERIFY(QDir().mkpath(applications) && QDir().mkpath(programFolder));
    // The entry's program goes into the search path folder, not the program folder, so the two
    // cases can be told apart by the path that is started.
    if (entryInstalled) {
        QVERIFY(
            writeFile(QDir(applications).filePath(u"hardinfo.desktop"_s), entry(u"hardinfo"_s)));
        QVERIFY(writeProgram(QDir(searchPath).filePath(u"hardinfo"_s)));
    }
    if (programInFolder)
        QVERIFY(writeProgram(QDir(programFolder).filePath(u"gnome-system-monitor"_s)));

    DesktopSystemInformation desktop({{applications}, {searchPath}, programFolder});
    // An empty expected path means no program is to run, and the message is shown instead.
    verifyStarted(clickSystemInfo(desktop),
                  expectedStart.isEmpty() ? QString() : dir.filePath(expectedStart));
}

// Builds the test's main function with QTEST_MAIN, the form QTest provides for tests that may show
// windows such as the About window.
QTEST_MAIN(TestDesktopSystemInformation)
#include "tst_desktopsysteminformation.moc"
