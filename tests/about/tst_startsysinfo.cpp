// "System Info...": the two-step lookup of the system-information tool in a registry held in
// memory, filled at this platform's places, and real programs started from a temporary folder.

#include "aboutfixture.h"
#include "frmabout.h"
#include "memoryregistry.h"
#include "systeminformationlookup.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// What is stored under the full-path value of the platform's path key.
enum class PathValue
{
    Absent,
    Program,
    MissingFile,
    // Stored with the expandable-string type, holding the program's path with a zero ending; only
    // the type differs from Program.
    ExpandableString,
    Number,
    // The plain string type, but with zero bytes of data.
    NoData,
};
enum class FolderValue
{
    Absent,
    HoldingProgram,
    WithoutProgram,
};
Q_DECLARE_METATYPE(PathValue)
Q_DECLARE_METATYPE(FolderValue)

class TestStartSysInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setApplicationMetadata(); }
    void startsTheToolOrSaysItIsUnavailable_data();
    void startsTheToolOrSaysItIsUnavailable();
};

// In each row, folderKeyAskedFor tells whether the second step, the folder key, was requested at
// all.
void TestStartSysInfo::startsTheToolOrSaysItIsUnavailable_data()
{
    QTest::addColumn<PathValue>("pathValue");
    QTest::addColumn<FolderValue>("folderValue");
    QTest::addColumn<bool>("writeRightsRefused");
    // "path" or "folder": the program that is to run; empty: the message instead.
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<bool>("folderKeyAskedFor");

    // A usable full path ends the lookup; the folder key is never asked for.
    QTest::newRow("full path found first")
        << PathValue::Program << FolderValue::Absent << false << u"path"_s << false;
    QTest::newRow("full path wins over the folder")
        << PathValue::Program << FolderValue::HoldingProgram << false << u"path"_s << false;
    QTest::newRow("no full path, folder holding the program")
        << PathValue::Absent << FolderValue::HoldingProgram << false << u"folder"_s << true;
    QTest::newRow("no full path, folder without the program")
        << PathValue::Absent << FolderValue::WithoutProgram << false << QString() << true;
    QTest::newRow("neither value")
        << PathValue::Absent << FolderValue::Absent << false << QString() << true;
    // This row and the three after it store an unusable full path. The message is shown and the
    // folder key is not tried, even though the folder holds the program.
    QTest::newRow("full path naming a missing file")
        << PathValue::MissingFile << FolderValue::HoldingProgram << false << QString() << false;
    QTest::newRow("full path of another type")
        << PathValue::ExpandableString << FolderValue::HoldingProgram << false << QString()
        << false;
    QTest::newRow("full path as a number")
        << PathValue::Number << FolderValue::HoldingProgram << false << QString() << false;
    QTest::newRow("full path with no data")
        << PathValue::NoData << FolderValue::HoldingProgram << false << QString() << false;
    // Both values are good, yet no program starts and the message is shown; the folder key is
    // still requested.
    QTest::newRow("write rights refused")
        << PathValue::Program << FolderValue::HoldingProgram << true << QString() << true;
}

void TestStartSysInfo::startsTheToolOrSaysItIsUnavailable()
{
    QFETCH(PathValue, pathValue);
    QFETCH(FolderValue, folderValue);
    QFETCH(bool, writeRightsRefused);
    QFETCH(QString, expectedStart);
    QFETCH(bool, folderKeyAskedFor);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SystemInformationLookup lookup = SystemInformationLookup::platform();
    const QString pathProgram = dir.filePath(u"tools/sysinfo"_s);
    const QString programFolder = dir.filePath(u"bin"_s);
    const QString folderProgram = programFolder + lookup.programFile;
    const QString pathMarker = dir.filePath(u"path-started"_s);
    const QString folderMarker = dir.filePath(u"folder-started"_s);
    // The path program is written in every row, even where the registry does not name it. A start
    // from the wrong place would therefore show up in the launcher's list.
    QVERIFY(writeMarkerProgram(pathProgram, pathMarker));
    QVERIFY(QDir().mkpath(programFolder));
    if (folderValue == FolderValue::HoldingProgram)
        QVERIFY(writeMarkerProgram(folderProgram, folderMarker));

    MemoryRegistry registry;
    const auto root = lookup.root;
    switch (pathValue) {
    case PathValue::Absent:
        break;
    case PathValue::Program:
        registry.setString(root, lookup.pathKey, lookup.pathValue, pathProgram);
        break;
    case PathValue::MissingFile:
        registry.setString(root, lookup.pathKey, lookup.pathValue, dir.filePath(u"absent"_s));
        break;
    case PathValue::ExpandableString:
        registry.setValue(root, lookup.pathKey, lookup.pathValue, registryExpandableString,
                          QFile::encodeName(pathProgram) + '\0');
        break;
    case PathValue::Number:
        registry.setNumber(root, lookup.pathKey, lookup.pathValue, 0x1234);
        break;
    case PathValue::NoData:
        registry.setValue(root, lookup.pathKey, lookup.pathValue, registryString, {});
        break;
    }
    if (folderValue != FolderValue::Absent)
        registry.setString(root, lookup.folderKey, lookup.folderValue, programFolder);
    registry.setWriteRightsRefused(writeRightsRefused);

    RecordingLauncher launcher;
    RecordingReporter reporter;
    QPointer<frmAbout> about = new frmAbout({registry, launcher, reporter});
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);

    if (expectedStart == "path"_L1) {
        QCOMPARE(launcher.started, QStringList{pathProgram});
        QTRY_VERIFY(QFile::exists(pathMarker));
        QCOMPARE(reporter.messages, QStringList());
    } else if (expectedStart == "folder"_L1) {
        QCOMPARE(launcher.started, QStringList{folderProgram});
        QTRY_VERIFY(QFile::exists(folderMarker));
        QCOMPARE(reporter.messages, QStringList());
    } else {
        QCOMPARE(launcher.started, QStringList());
        QCOMPARE(reporter.messages, QStringList{frmAbout::unavailableMessage()});
    }
    // Whether the folder key was requested shows whether the lookup went on to its second step.
    QCOMPARE(registry.requestedKeys().contains(lookup.folderKey), folderKeyAskedFor);
    // Every key the click opened has been closed again.
    QCOMPARE(registry.openKeyCount(), 0);
    // Nothing closes the window.
    QVERIFY(about);
    QVERIFY(about->isVisible());
    delete about;
}

QTEST_MAIN(TestStartSysInfo)
#include "tst_startsysinfo.moc"
