// The system-information program as the Windows registry records it, read from a registry held
// in memory that answers as the system's does: one place at a time, and the About window's
// "System Info..." over it.

#include "aboutfixture.h"
#include "memoryregistry.h"
#include "registrysysteminformation.h"

#include <QTemporaryDir>

using Place = SystemInformationTool::Place;
using Answer = SystemInformationTool::Answer;

// How the full-path value is stored in the About window test. It is either not stored, or a string
// naming the real program, or a string naming a file that does not exist, or an expandable string,
// or a number, or a string-typed value with no data.
enum class PathValue
{
    Absent,
    Program,
    MissingFile,
    ExpandableString,
    Number,
    NoData,
};
// Whether the folder value is stored and, if it is, whether that folder holds the program.
enum class FolderValue
{
    Absent,
    HoldingProgram,
    WithoutProgram,
};
// These declarations let the four types be used as QTest data columns.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(PathValue)
Q_DECLARE_METATYPE(FolderValue)

class TestRegistrySystemInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOnePlace_data();
    void readsOnePlace();
    void aboutWindowStartsTheRegisteredTool_data();
    void aboutWindowStartsTheRegisteredTool();
};

namespace {

// Where the system records each place.
QString keyOf(Place place)
{
    // `ProgramPath` reads from the MSINFO key; every other place reads from the Shared Tools
    // Location key.
    return place == Place::ProgramPath ? u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s
                                       : u"SOFTWARE\\Microsoft\\Shared Tools Location"_s;
}

QString valueOf(Place place)
{
    return place == Place::ProgramPath ? u"PATH"_s : u"MSINFO"_s;
}

// Turns an Answer into text so that `QCOMPARE` can compare two of them and print both on a
// mismatch. A found answer carries its text when it has one.
QString describe(const Answer &answer)
{
    switch (answer.outcome) {
    case SystemInformationTool::Outcome::Found:
        return answer.text ? u"found: "_s + *answer.text : u"found without text"_s;
    case SystemInformationTool::Outcome::Missing:
        return u"missing"_s;
    case SystemInformationTool::Outcome::Failed:
        return u"failed"_s;
    }
    // Reached only for an outcome value outside the three cases above.
    return {};
}

// The explicit size keeps embedded zero bytes, which a QByteArray built from a bare `char*` would
// stop at.
QByteArray bytes(const char *text, qsizetype size)
{
    return QByteArray(text, size);
}

} // namespace

void TestRegistrySystemInformation::readsOnePlace_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("keyStored");
    QTest::addColumn<bool>("valueStored");
    // The key and the value are stored with their names in lower case.
    QTest::addColumn<bool>("otherLetterCase");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("writeRightsRefused");
    QTest::addColumn<Answer>("expected");

    // Rows append '\0' to this, since a stored string value carries its ending zero in the data.
    const QByteArray path = "C:\\Program Files\\Tool\\tool.exe";
    const Answer found = Answer::found(u"C:\\Program Files\\Tool\\tool.exe"_s);
    for (const Place place : {Place::ProgramPath, Place::ProgramFolder}) {
        // Prefixes each row name with "path: " or "folder: " and fills the place column, so every
        // case below runs once for each place.
        const auto row = [place](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", place == Place::ProgramPath ? "path" : "folder", name)
                   << place;
        };
        row("string") << true << true << false << uint(registryString) << path + '\0' << false
                      << found;
        row("names in another letter case")
            << true << true << true << uint(registryString) << path + '\0' << false << found;
        // The four bytes are read low byte first: 2e 1f 00 00 is 0x1F2E, given as "&h1F2E" in
        // upper-case hex without leading zeros.
        row("number") << true << true << false << uint(registryNumber)
                      << bytes("\x2e\x1f\x00\x00", 4) << false << Answer::found(u"&h1F2E"_s);
        row("number with all four bytes")
            << true << true << false << uint(registryNumber) << bytes("\x78\x56\x34\x12", 4)
            << false << Answer::found(u"&h12345678"_s);
        row("expandable string has no text")
            << true << true << false << uint(registryExpandableString)
            << QByteArray("%SystemRoot%\\x.exe\0", 19) << false << Answer::foundWithoutText();
        row("missing key") << false << false << false << uint(registryString) << QByteArray()
                           << false << Answer::missing();
        row("missing value") << true << false << false << uint(registryString) << QByteArray()
                             << false << Answer::missing();
        // A value that exists but holds no bytes is Failed, which the tests keep distinct from
        // Missing.
        row("value with no data fails") << true << true << false << uint(registryString)
                                        << QByteArray() << false << Answer::failed();
        row("1024 bytes with the ending zero fit")
            << true << true << false << uint(registryString) << QByteArray(1023, 'a') + '\0'
            << false << Answer::found(QString(1023, u'a'));
        row("1025 bytes with the ending zero are too long")
            << true << true << false << uint(registryString) << QByteArray(1024, 'a') + '\0'
            << false << Answer::missing();
        row("string without an ending zero")
            << true << true << false << uint(registryString) << QByteArray("D:\\info") << false
            << Answer::found(u"D:\\info"_s);
        row("write rights refused") << true << true << false << uint(registryString) << path + '\0'
                                    << true << Answer::missing();
    }
}

void TestRegistrySystemInformation::readsOnePlace()
{
    QFETCH(Place, place);
    QFETCH(bool, keyStored);
    QFETCH(bool, valueStored);
    QFETCH(bool, otherLetterCase);
    QFETCH(uint, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, writeRightsRefused);
    QFETCH(Answer, expected);

    // In these rows the stored names are lower case while the tool asks by the names above, and
    // Found is still expected.
    const QString key = otherLetterCase ? keyOf(place).toLower() : keyOf(place);
    const QString value = otherLetterCase ? valueOf(place).toLower() : valueOf(place);
    MemoryRegistry registry;
    if (keyStored)
        registry.addKey(RegistryRoot::LocalMachine, key);
    if (valueStored)
        registry.setValue(RegistryRoot::LocalMachine, key, value, type, data);
    // The same key below another root must not be found instead.
    registry.setString(RegistryRoot::CurrentUser, keyOf(place), valueOf(place), u"wrong root"_s);
    registry.setWriteRightsRefused(writeRightsRefused);
    RegistrySystemInformation tool(registry);

    QCOMPARE(describe(tool.find(place)), describe(expected));
    // Every key the tool opened must have been closed again.
    QCOMPARE(registry.openKeyCount(), 0);
    // Exactly one key is asked for, the place's own key in its canonical spelling, even in the
    // lower-case rows.
    QCOMPARE(registry.requestedKeys(), QStringList{keyOf(place)});
}

void TestRegistrySystemInformation::aboutWindowStartsTheRegisteredTool_data()
{
    QTest::addColumn<PathValue>("pathValue");
    QTest::addColumn<FolderValue>("folderValue");
    QTest::addColumn<bool>("writeRightsRefused");
    // The program that is to run, relative to the temporary folder; empty: the message instead.
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<bool>("folderKeyAskedFor");

    // The full path is tried first, and when it is a usable program the folder key is never asked
    // for. When the path value is present but unusable (missing file, expandable string, number,
    // no data), the message is shown and the folder is not tried either. When the path value is
    // absent or write rights are refused, the folder key is asked for.
    QTest::newRow("full path found first")
        << PathValue::Program << FolderValue::Absent << false << u"tools/sysinfo"_s << false;
    QTest::newRow("full path wins over the folder")
        << PathValue::Program << FolderValue::HoldingProgram << false << u"tools/sysinfo"_s
        << false;
    QTest::newRow("no full path, folder holding the program")
        << PathValue::Absent << FolderValue::HoldingProgram << false << u"bin\\MSINFO32.EXE"_s
        << true;
    QTest::newRow("no full path, folder without the program")
        << PathValue::Absent << FolderValue::WithoutProgram << false << QString() << true;
    QTest::newRow("neither value")
        << PathValue::Absent << FolderValue::Absent << false << QString() << true;
    QTest::newRow("full path naming a missing file")
        << PathValue::MissingFile << FolderValue::HoldingProgram << false << QString() << false;
    QTest::newRow("full path of another type")
        << PathValue::ExpandableString << FolderValue::HoldingProgram << false << QString()
        << false;
    QTest::newRow("full path as a number")
        << PathValue::Number << FolderValue::HoldingProgram << false << QString() << false;
    QTest::newRow("full path with no data")
        << PathValue::NoData << FolderValue::HoldingProgram << false << QString() << false;
    QTest::newRow("write rights refused")
        << PathValue::Program << FolderValue::HoldingProgram << true << QString() << true;
}

void TestRegistrySystemInformation::aboutWindowStartsTheRegisteredTool()
{
    QFETCH(PathValue, pathValue);
    QFETCH(FolderValue, folderValue);
    QFETCH(bool, writeRightsRefused);
    QFETCH(QString, expectedStart);
    QFETCH(bool, folderKeyAskedFor);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The full-path program lies in a subfolder, so its expected start path is "tools/sysinfo"
    // under the temporary folder.
    const QString pathProgram = dir.filePath(u"tools/sysinfo"_s);
    const QString programFolder = dir.filePath(u"bin"_s);
    QVERIFY(writeProgram(pathProgram));
    QVERIFY(QDir().mkpath(programFolder));
    // The folder's program is named as on Windows; elsewhere the backslash is part of its name.
    if (folderValue == FolderValue::HoldingProgram)
        QVERIFY(writeProgram(programFolder + u"\\MSINFO32.EXE"_s));

    MemoryRegistry registry;
    const auto root = RegistryRoot::LocalMachine;
    const QString pathKey = keyOf(Place::ProgramPath);
    const QString pathName = valueOf(Place::ProgramPath);
    switch (pathValue) {
    case PathValue::Absent:
        break;
    case PathValue::Program:
        registry.setString(root, pathKey, pathName, pathProgram);
        break;
    case PathValue::MissingFile:
        registry.setString(root, pathKey, pathName, dir.filePath(u"absent"_s));
        break;
    case PathValue::ExpandableString:
        registry.setValue(root, pathKey, pathName, registryExpandableString,
                          QFile::encodeName(pathProgram) + '\0');
        break;
    case PathValue::Number:
        registry.setNumber(root, pathKey, pathName, 0x1234);
        break;
    case PathValue::NoData:
        registry.setValue(root, pathKey, pathName, registryString, {});
        break;
    }
    if (folderValue != FolderValue::Absent)
        registry.setString(root, keyOf(Place::ProgramFolder), valueOf(Place::ProgramFolder),
                           programFolder);
    registry.setWriteRightsRefused(writeRightsRefused);

    RegistrySystemInformation tool(registry);
    // An empty `expectedStart` is passed on as an empty QString, meaning the message instead of a
    // started program. Otherwise it becomes an absolute path in the temporary folder.
    verifyStarted(clickSystemInfo(tool),
                  expectedStart.isEmpty() ? QString() : dir.filePath(expectedStart));
    QCOMPARE(registry.requestedKeys().contains(keyOf(Place::ProgramFolder)), folderKeyAskedFor);
    QCOMPARE(registry.openKeyCount(), 0);
}

QTEST_MAIN(TestRegistrySystemInformation)
#include "tst_registrysysteminformation.moc"
