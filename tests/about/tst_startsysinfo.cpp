// "System Info...": the two-step lookup of the system-information tool, from answers a test
// gives, and real programs started from a temporary folder.

#include "aboutfixture.h"
#include "fakesysteminformation.h"

#include <QTemporaryDir>

using Place = SystemInformationTool::Place;
using Answer = SystemInformationTool::Answer;

enum class PathAnswer
{
    Missing,
    Program,
    MissingFile,
    WithoutText,
    Failed,
};
enum class FolderAnswer
{
    Missing,
    HoldingProgram,
    WithoutProgram,
    WithoutText,
    Failed,
};
Q_DECLARE_METATYPE(PathAnswer)
Q_DECLARE_METATYPE(FolderAnswer)

class TestStartSysInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setApplicationMetadata(); }
    void startsTheToolOrSaysItIsUnavailable_data();
    void startsTheToolOrSaysItIsUnavailable();
};

void TestStartSysInfo::startsTheToolOrSaysItIsUnavailable_data()
{
    QTest::addColumn<PathAnswer>("pathAnswer");
    QTest::addColumn<FolderAnswer>("folderAnswer");
    // The program that is to run, relative to the temporary folder; empty: the message instead.
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<bool>("folderAskedFor");

    QTest::newRow("full path found first")
        << PathAnswer::Program << FolderAnswer::Missing << u"tools/sysinfo"_s << false;
    QTest::newRow("full path wins over the folder")
        << PathAnswer::Program << FolderAnswer::HoldingProgram << u"tools/sysinfo"_s << false;
    QTest::newRow("no full path, folder holding the program")
        << PathAnswer::Missing << FolderAnswer::HoldingProgram << u"bin/sysinfo"_s << true;
    QTest::newRow("no full path, folder without the program")
        << PathAnswer::Missing << FolderAnswer::WithoutProgram << QString() << true;
    QTest::newRow("no full path, folder without text")
        << PathAnswer::Missing << FolderAnswer::WithoutText << QString() << true;
    QTest::newRow("no full path, folder failed")
        << PathAnswer::Missing << FolderAnswer::Failed << QString() << true;
    QTest::newRow("neither place")
        << PathAnswer::Missing << FolderAnswer::Missing << QString() << true;
    QTest::newRow("full path naming a missing file")
        << PathAnswer::MissingFile << FolderAnswer::HoldingProgram << QString() << false;
    QTest::newRow("full path without text")
        << PathAnswer::WithoutText << FolderAnswer::HoldingProgram << QString() << false;
    QTest::newRow("full path failed")
        << PathAnswer::Failed << FolderAnswer::HoldingProgram << QString() << false;
}

void TestStartSysInfo::startsTheToolOrSaysItIsUnavailable()
{
    QFETCH(PathAnswer, pathAnswer);
    QFETCH(FolderAnswer, folderAnswer);
    QFETCH(QString, expectedStart);
    QFETCH(bool, folderAskedFor);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeSystemInformation tool;
    const QString pathProgram = dir.filePath(u"tools/sysinfo"_s);
    const QString programFolder = dir.filePath(u"bin"_s);
    const QString folderProgram = programFolder + tool.programFile();
    QVERIFY(writeProgram(pathProgram));
    QVERIFY(QDir().mkpath(programFolder));
    if (folderAnswer == FolderAnswer::HoldingProgram)
        QVERIFY(writeProgram(folderProgram));

    switch (pathAnswer) {
    case PathAnswer::Missing:
        break;
    case PathAnswer::Program:
        tool.answers.insert(Place::ProgramPath, Answer::found(pathProgram));
        break;
    case PathAnswer::MissingFile:
        tool.answers.insert(Place::ProgramPath, Answer::found(dir.filePath(u"absent"_s)));
        break;
    case PathAnswer::WithoutText:
        tool.answers.insert(Place::ProgramPath, Answer::foundWithoutText());
        break;
    case PathAnswer::Failed:
        tool.answers.insert(Place::ProgramPath, Answer::failed());
        break;
    }
    switch (folderAnswer) {
    case FolderAnswer::Missing:
        break;
    case FolderAnswer::HoldingProgram:
    case FolderAnswer::WithoutProgram:
        tool.answers.insert(Place::ProgramFolder, Answer::found(programFolder));
        break;
    case FolderAnswer::WithoutText:
        tool.answers.insert(Place::ProgramFolder, Answer::foundWithoutText());
        break;
    case FolderAnswer::Failed:
        tool.answers.insert(Place::ProgramFolder, Answer::failed());
        break;
    }

    verifyStarted(clickSystemInfo(tool),
                  expectedStart.isEmpty() ? QString() : dir.filePath(expectedStart));
    const QList<Place> path{Place::ProgramPath};
    QCOMPARE(tool.asked, folderAskedFor ? path + QList{Place::ProgramFolder} : path);
}

QTEST_MAIN(TestStartSysInfo)
#include "tst_startsysinfo.moc"
