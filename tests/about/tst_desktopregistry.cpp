// The desktop's answers to the About window's lookup: desktop entries in temporary application
// folders, programs in a temporary search path.

#include "aboutfixture.h"
#include "desktopregistry.h"
#include "frmabout.h"
#include "systeminformationlookup.h"

#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Entries = QMap<QString, QString>;

class TestDesktopRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setApplicationMetadata(); }
    void findsTheInstalledTool_data();
    void findsTheInstalledTool();
    void givesTheProgramFolder();
    void servesNoOtherKeyOrValue_data();
    void servesNoOtherKeyOrValue();
    void aboutWindowStartsTheDesktopTool_data();
    void aboutWindowStartsTheDesktopTool();
};

namespace {

// Builds the text of a minimal application entry; `extra` goes between the Name and Exec lines, so
// each extra line must end in its own newline. For example, entry("lxtask") gives "[Desktop
// Entry]\nType=Application\nName=System Tool\nExec=lxtask\n".
QString entry(const QString &exec, const QString &extra = {})
{
    return u"[Desktop Entry]\nType=Application\nName=System Tool\n"_s + extra + u"Exec="_s + exec +
           u"\n"_s;
}

// Creates the parent folders, then truncates and writes the text as UTF-8. It returns false only
// when the open fails or the write reports an error. The result of mkpath is not checked; a folder
// that could not be made shows up as a failed open.
bool writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}

// The marker is the program's own path with ".ran" added. The About window test polls for that
// file to know the started program really ran, not just that the launcher recorded it.
bool writeProgram(const QString &path)
{
    return writeMarkerProgram(path, path + u".ran"_s);
}

// readString gives this text back on every kind of failure. A test can therefore tell "no value"
// apart from any folder or program path the registry would return.
const QString missing = u"(missing)"_s;

// Reads a string value through the registry calls, as text without its ending zero; `missing`
// when the key or value is missing.
QString readString(Registry &registry, const QString &key, const QString &name)
{
    // Opens the key with the same rights the About window asks for, so an open that the window
    // would be refused fails here too.
    const RegistryOpenResult opened =
        registry.openKey(RegistryRoot::LocalMachine, key, frmAbout::keyAccess);
    if (!opened.ok())
        return missing;
    // The reported size counts the ending zero. For "/usr/bin", size is 9 and buffer[8] is '\0',
    // so the first 8 bytes are returned. A size of 0, or a last byte that is not zero, counts as
    // missing.
    QByteArray buffer(1024, '\0');
    const RegistryValueResult value = registry.queryValue(
        opened.key, name, std::span<char>(buffer.data(), static_cast<std::size_t>(buffer.size())));
    // closeKey runs before the query result is checked, so a key that opened is closed on every
    // path. A failed close also makes the read count as missing.
    if (registry.closeKey(opened.key) != RegistryError::None || !value.ok() ||
        value.type != registryString || value.size == 0 || buffer.at(value.size - 1) != '\0')
        return missing;
    return QString::fromUtf8(buffer.left(value.size - 1));
}

} // namespace

// Each row writes entries and programs into a fresh temporary tree, then reads the information
// path the way the About window does.
void TestDesktopRegistry::findsTheInstalledTool_data()
{
    // Entries by file name, in the user's folder (searched first) and in the system's; "@BIN@"
    // stands for the temporary program folder.
    QTest::addColumn<Entries>("userEntries");
    QTest::addColumn<Entries>("systemEntries");
    // Paths relative to the program folder; each one is written as a marker program, and
    // subfolders are created as needed.
    QTest::addColumn<QStringList>("programs");
    // The program found, relative to the program folder; empty: the value is missing.
    QTest::addColumn<QString>("expected");

    QTest::newRow("system monitor")
        << Entries{}
        << Entries{{u"org.gnome.SystemMonitor.desktop"_s, entry(u"gnome-system-monitor"_s)}}
        << QStringList{u"gnome-system-monitor"_s} << u"gnome-system-monitor"_s;
    // Both tools are installed and both have entries; the registry is expected to answer hardinfo
    // rather than lxtask.
    QTest::newRow("preferred tool first")
        << Entries{}
        << Entries{{u"lxtask.desktop"_s, entry(u"lxtask"_s)},
                   {u"hardinfo.desktop"_s, entry(u"hardinfo"_s)}}
        << QStringList{u"lxtask"_s, u"hardinfo"_s} << u"hardinfo"_s;
    // The hardinfo entry exists but its program does not, so the lookup falls through to lxtask.
    QTest::newRow("entry whose program is not installed")
        << Entries{}
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s)},
                   {u"lxtask.desktop"_s, entry(u"lxtask"_s)}}
        << QStringList{u"lxtask"_s} << u"lxtask"_s;
    // The Exec line quotes a full path whose folder has a space and ends in a %U field code. Once
    // @BIN@ is replaced, the answer is that full path without the quotes or the field code.
    QTest::newRow("quoted full path with a field code")
        << Entries{}
        << Entries{{u"xfce4-taskmanager.desktop"_s,
                    entry(u"\"@BIN@/task manager/xfce4-taskmanager\" %U"_s)}}
        << QStringList{u"task manager/xfce4-taskmanager"_s} << u"task manager/xfce4-taskmanager"_s;
    // The first word of Exec is installed, but the line carries arguments. A lone program path
    // cannot express that, so no value is given.
    QTest::newRow("entry that needs arguments")
        << Entries{}
        << Entries{{u"org.gnome.SystemMonitor.desktop"_s,
                    entry(u"sandbox run org.gnome.SystemMonitor"_s)}}
        << QStringList{u"sandbox"_s} << QString();
    // Hidden=true drops the ksysguard entry even though its program is installed.
    QTest::newRow("hidden entry")
        << Entries{}
        << Entries{{u"ksysguard.desktop"_s, entry(u"ksysguard"_s, u"Hidden=true\n"_s)},
                   {u"mate-system-monitor.desktop"_s, entry(u"mate-system-monitor"_s)}}
        << QStringList{u"ksysguard"_s, u"mate-system-monitor"_s} << u"mate-system-monitor"_s;
    // TryExec names a program that is not installed, so the entry is rejected although its Exec
    // program exists.
    QTest::newRow("try-exec program missing")
        << Entries{}
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s, u"TryExec=hardinfo-gui\n"_s)}}
        << QStringList{u"hardinfo"_s} << QString();
    // A user entry with the same file name masks the system's; being hidden, it leaves nothing.
    QTest::newRow("user's entry hides the system's")
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s, u"Hidden=true\n"_s)}}
        << Entries{{u"hardinfo.desktop"_s, entry(u"hardinfo"_s)}} << QStringList{u"hardinfo"_s}
        << QString();
    // Both programs exist; the user's entry, with its full path, wins over the system's one of the
    // same name.
    QTest::newRow("user's entry replaces the system's")
        << Entries{{u"org.kde.plasma-systemmonitor.desktop"_s, entry(u"@BIN@/mine/monitor"_s)}}
        << Entries{{u"org.kde.plasma-systemmonitor.desktop"_s, entry(u"plasma-systemmonitor"_s)}}
        << QStringList{u"plasma-systemmonitor"_s, u"mine/monitor"_s} << u"mine/monitor"_s;
    QTest::newRow("program not installed")
        << Entries{}
        << Entries{{u"org.gnome.SystemMonitor.desktop"_s, entry(u"gnome-system-monitor"_s)}}
        << QStringList{} << QString();
    // Entry and program are both present, but the entry's file name is not one the registry looks
    // for.
    QTest::newRow("tool the desktop does not know")
        << Entries{} << Entries{{u"htop.desktop"_s, entry(u"htop"_s)}} << QStringList{u"htop"_s}
        << QString();
    QTest::newRow("nothing installed") << Entries{} << Entries{} << QStringList{} << QString();
}

void TestDesktopRegistry::findsTheInstalledTool()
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
    // The value is copied into a QString before replace(), because replace() changes the string in
    // place and the map's value is const.
    for (auto it = userEntries.cbegin(); it != userEntries.cend(); ++it)
        QVERIFY(writeFile(QDir(userFolder).filePath(it.key()),
                          QString(it.value()).replace(u"@BIN@"_s, bin)));
    for (auto it = systemEntries.cbegin(); it != systemEntries.cend(); ++it)
        QVERIFY(writeFile(QDir(systemFolder).filePath(it.key()),
                          QString(it.value()).replace(u"@BIN@"_s, bin)));
    for (const QString &program : programs)
        QVERIFY(writeProgram(QDir(bin).filePath(program)));

    // The arguments are: the application folders, the user's first; the program search path; and
    // the folder given back under the location key.
    DesktopRegistry registry({{userFolder, systemFolder}, {bin}, bin});
    const QString path =
        readString(registry, DesktopRegistry::informationKey, DesktopRegistry::informationPath);
    // For "mine/monitor", the expected answer is "<temporary>/bin/mine/monitor".
    QCOMPARE(path, expected.isEmpty() ? missing : QDir(bin).filePath(expected));
}

void TestDesktopRegistry::givesTheProgramFolder()
{
    // Built with no arguments, the registry reports /usr/bin as its program folder.
    DesktopRegistry desktop;
    QCOMPARE(readString(desktop, DesktopRegistry::locationKey, DesktopRegistry::locationFolder),
             u"/usr/bin"_s);
    // Key and value names in any letter case.
    DesktopRegistry elsewhere({{u"/nonexistent/applications"_s}, {}, u"/opt/programs"_s});
    QCOMPARE(readString(elsewhere, u"desktop\\systeminformationlocation"_s, u"FOLDER"_s),
             u"/opt/programs"_s);
}

// Each row names a key or value that exists only elsewhere: the path under the folder's key, or
// the folder under the path's key.
void TestDesktopRegistry::servesNoOtherKeyOrValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("other key") << u"Desktop\\Elsewhere"_s << u"Path"_s;
    QTest::newRow("path under the folder's key") << DesktopRegistry::locationKey << u"Path"_s;
    QTest::newRow("folder under the path's key") << DesktopRegistry::informationKey << u"Folder"_s;
}

// lxtask is fully installed, so the information path does have an answer; a missing result
// therefore comes from the name asked for, not from an empty tree.
void TestDesktopRegistry::servesNoOtherKeyOrValue()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString applications = dir.filePath(u"applications"_s);
    const QString bin = dir.filePath(u"bin"_s);
    QVERIFY(writeFile(QDir(applications).filePath(u"lxtask.desktop"_s), entry(u"lxtask"_s)));
    QVERIFY(writeProgram(QDir(bin).filePath(u"lxtask"_s)));

    DesktopRegistry registry({{applications}, {bin}, bin});
    QCOMPARE(readString(registry, key, value), missing);
    // The same information key under the current user's root is not found; only the local machine
    // root serves it.
    QCOMPARE(registry
                 .openKey(RegistryRoot::CurrentUser, DesktopRegistry::informationKey,
                          frmAbout::keyAccess)
                 .error,
             RegistryError::NotFound);
}

void TestDesktopRegistry::aboutWindowStartsTheDesktopTool_data()
{
    QTest::addColumn<bool>("entryInstalled");
    QTest::addColumn<bool>("programInFolder");
    // The program that is to run, relative to the temporary folder; empty: the message instead.
    QTest::addColumn<QString>("expectedStart");

    // Joined in the same way as the program written into the folder in the test function, so the
    // two paths compare equal.
    const QString folderProgram = u"usr/bin"_s + SystemInformationLookup::platform().programFile;
    // When both exist, the entry's program, which lives in the search path, is the one started.
    QTest::newRow("desktop entry") << true << true << u"path/hardinfo"_s;
    QTest::newRow("program folder") << false << true << folderProgram;
    QTest::newRow("nothing") << false << false << QString();
}

void TestDesktopRegistry::aboutWindowStartsTheDesktopTool()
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
    // The entry's program goes into the search path, not the program folder, so the path that was
    // started shows which answer the window used.
    if (entryInstalled) {
        QVERIFY(
            writeFile(QDir(applications).filePath(u"hardinfo.desktop"_s), entry(u"hardinfo"_s)));
        QVERIFY(writeProgram(QDir(searchPath).filePath(u"hardinfo"_s)));
    }
    if (programInFolder)
        QVERIFY(writeProgram(programFolder + SystemInformationLookup::platform().programFile));

    DesktopRegistry registry({{applications}, {searchPath}, programFolder});
    RecordingLauncher launcher;
    RecordingReporter reporter;
    // QPointer turns null if the window deletes itself; deleting a null pointer at the end does
    // nothing.
    QPointer<frmAbout> about = new frmAbout({registry, launcher, reporter});
    about->show();
    // The click is sent only once the window is exposed, so it reaches a shown button.
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);

    if (expectedStart.isEmpty()) {
        QCOMPARE(launcher.started, QStringList());
        QCOMPARE(reporter.messages, QStringList{frmAbout::unavailableMessage()});
    } else {
        const QString program = dir.filePath(expectedStart);
        QCOMPARE(launcher.started, QStringList{program});
        // The started program writes its marker some time after the click, so QTRY_VERIFY polls
        // until the file appears or its timeout ends.
        QTRY_VERIFY(QFile::exists(program + u".ran"_s));
        QCOMPARE(reporter.messages, QStringList());
    }
    delete about;
}

QTEST_MAIN(TestDesktopRegistry)
#include "tst_desktopregistry.moc"
