/*
 * Tests the file service and the name checks against real files in temporary folders. The checks
 * cover the Unix and Windows rules for new names, the reasons a failed rename is given, listing
 * files, folders and drives, modification times, looking up a file's current name, renaming
 * without ever replacing another file, protected folders, and names that are not UTF-8. Each test
 * makes its own QTemporaryDir and cleans up when it goes out of scope; the one QtFileService in
 * m_files is used by every test. Error messages are compared whole, with paths in native
 * separators, so the wording is part of what is tested.
 */
#include "namecheck.h"
#include "nativename.h"
#include "protectedfolder.h"
#include "qtfileservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Always joins with '/'. Expected messages convert the path with QDir::toNativeSeparators, just as
// the service's messages are expected to.
QString pathOf(const QString &folder, const QString &name)
{
    return folder + u'/' + name;
}

// True only when every byte was written.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Gives an empty array on any failure, so a missing file and an empty file read the same.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in `folder`, hidden entries included, sorted.
QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are included, so a leftover temporary file whose name starts with
    // a dot would still show up in a comparison.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Takes the list by value and sorts the copy, so it can sort a braced list in place, as
// renameNeverReplaces does.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A name of exactly `bytes` UTF-8 bytes ending in ".jpg", made of `unit` repeated.
QString nameOfBytes(int bytes, const QString &unit = QStringLiteral("a"))
{
    // The unit is counted in UTF-8 bytes and the remainder is padded with "a". For example,
    // nameOfBytes(255, "é"): the unit is 2 bytes, repeats = 251 / 2 = 125, one "a" pads to 251,
    // and ".jpg" brings it to 255 bytes in 130 characters. nameOfBytes(256, "é") gives 126 repeats
    // and no padding: 256 bytes, also 130 characters.
    const int unitBytes = int(unit.toUtf8().size());
    const int repeats = (bytes - 4) / unitBytes;
    return unit.repeated(repeats) + QStringLiteral("a").repeated(bytes - 4 - repeats * unitBytes) +
           QStringLiteral(".jpg");
}

// `reason` is given without a final full stop; the sentence adds it.
QString renameMessage(const QString &folder, const QString &name, const QString &newName,
                      const QString &reason)
{
    return QStringLiteral("The file \"%1\" cannot be renamed to \"%2\": %3.")
        .arg(QDir::toNativeSeparators(pathOf(folder, name)), newName, reason);
}

} // namespace

// Each slot builds what it needs in its own temporary folder, so the slots can run in any order.
class TestFileService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkNewName_data();
    void checkNewName();
    void charactersRefusedOnWindowsFileSystems_data();
    void charactersRefusedOnWindowsFileSystems();
    void renameFailureReason_data();
    void renameFailureReason();

    void listing_data();
    void listing();
    void listingKeepsEveryCharacter_data();
    void listingKeepsEveryCharacter();
    void listingFails_data();
    void listingFails();
    void listingUnreadableFolder();
    void listDrives();

    void lastModified_data();
    void lastModified();
    void lastModifiedOfMissingFile();

    void currentName_data();
    void currentName();
    void currentNameOfMissingFile();

    void rename_data();
    void rename();
    void renameRefusesName_data();
    void renameRefusesName();
    void renameNeverReplaces_data();
    void renameNeverReplaces();
    void renameOfMissingFile();
    void renameInMissingFolder();
    void renameInProtectedFolder();
    void nameThatIsNotUtf8();

private:
    // One service, used by every test.
    QtFileService m_files;
};

// An empty reason means the name is accepted; `ok` is a null QString.
void TestFileService::checkNewName_data()
{
    // What the rules of Linux and macOS say, and what the rules of Windows say, of each name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unixReason");
    QTest::addColumn<QString>("windowsReason");

    const QString ok;
    const auto both = [](const char *row, const QString &name, const QString &reason) {
        QTest::newRow(row) << name << reason << reason;
    };
    const auto windowsOnly = [&ok](const char *row, const QString &name, const QString &reason) {
        QTest::newRow(row) << name << ok << reason;
    };

    both("record", QStringLiteral("Harbour at dawn;2003-7-4;Bay;Boats coming in;boats.jpg"), ok);
    both("empty fields", QStringLiteral("IMG_0042;2004-5-6;;.JPG"), ok);
    both("accents", QStringLiteral("Ærø;2001-1-2;Malmö;;.jpg"), ok);
    // The emoji is two UTF-16 units forming a valid surrogate pair. Compare the lone surrogate
    // rows below, which are refused.
    both("surrogate pair", QStringLiteral("camera 📷.gif"), ok);
    both("starts with a dot", QStringLiteral(".jpg"), ok);
    // Only the part before the first dot is matched against device names, so a device name used as
    // an extension is accepted.
    both("device name as extension", QStringLiteral("photo.con"), ok);
    both("longer than a device name", QStringLiteral("CONSOLE.jpg"), ok);
    // Only COM and LPT followed by a single digit are device names, so COM10 is accepted (see
    // COM1, com9 and COM¹ below).
    both("COM10", QStringLiteral("COM10.jpg"), ok);
    // Blanks and dots inside a name are accepted; only a trailing blank or dot is refused, and
    // only by the Windows rules.
    both("inner blanks and dots", QStringLiteral(" a . b .jpg"), ok);
    // DEL (0x7F) is not counted as a control character; U+001F, below 0x20, is.
    both("DEL", QStringLiteral("a") + QChar(0x7f) + QStringLiteral(".jpg"), ok);
    // The limit is 255 bytes of UTF-8, not 255 characters; these three rows reach it with one-,
    // two- and four-byte letters.
    both("255 bytes", nameOfBytes(255), ok);
    both("255 bytes in two-byte letters", nameOfBytes(255, QStringLiteral("é")), ok);
    both("255 bytes in four-byte letters", nameOfBytes(255, QStringLiteral("📷")), ok);

    both("empty", QString(), QStringLiteral("the name is empty"));
    both("dot", QStringLiteral("."), QStringLiteral("the name \".\" stands for a folder"));
    both("dot dot", QStringLiteral(".."), QStringLiteral("the name \"..\" stands for a folder"));
    both("slash", QStringLiteral("a/b.jpg"), QStringLiteral("the name contains \"/\""));
    // A path that climbs to the parent is refused for its slash, before any question of "..".
    both("parent path", QStringLiteral("../x.jpg"), QStringLiteral("the name contains \"/\""));
    const QString control = QStringLiteral("the name contains a control character");
    // An embedded NUL is refused as a control character, which also keeps the name from being cut
    // short at the NUL.
    both("NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b.jpg"), control);
    both("tab", QStringLiteral("a\tb.jpg"), control);
    both("newline", QStringLiteral("a\nb.jpg"), control);
    both("U+001F", QStringLiteral("a") + QChar(0x1f) + QStringLiteral(".jpg"), control);
    const QString tooLong = QStringLiteral("the name is longer than 255 bytes");
    both("256 bytes", nameOfBytes(256), tooLong);
    both("256 bytes in 130 characters", nameOfBytes(256, QStringLiteral("é")), tooLong);
    const QString broken =
        QStringLiteral("the name contains a broken character (a lone surrogate)");
    both("lone high surrogate", QStringLiteral("a") + QChar(0xd83d) + QStringLiteral(".jpg"),
         broken);
    both("lone low surrogate", QStringLiteral("a") + QChar(0xdcf7) + QStringLiteral(".jpg"),
         broken);
    // Both halves are present but in the wrong order, so neither one pairs and the name counts as
    // broken.
    both("surrogates reversed",
         QStringLiteral("a") + QChar(0xdcf7) + QChar(0xd83d) + QStringLiteral(".jpg"), broken);
    both("high surrogate at the end", QStringLiteral("a.jpg") + QChar(0xd83d), broken);

    // Ordinary characters on Linux and macOS, which Windows refuses.
    windowsOnly("backslash", QStringLiteral("a\\b.jpg"),
                QStringLiteral("the name contains \"\\\""));
    // Adds one row for each character Windows refuses, named by the character itself, with the
    // character placed between "a" and "b.jpg".
    for (const QChar c : QStringView(u"<>:\"|?*"))
        QTest::addRow("%c", c.toLatin1())
            << (QStringLiteral("a") + c + QStringLiteral("b.jpg")) << ok
            << QStringLiteral("the name contains \"%1\"").arg(c);
    windowsOnly("question in a description", QStringLiteral("x;2001-1-2;;Who is this?.jpg"),
                QStringLiteral("the name contains \"?\""));
    windowsOnly("colons in a description", QStringLiteral("x;2001-1-2;;Time: 10:30.jpg"),
                QStringLiteral("the name contains \":\""));
    windowsOnly("angle brackets in a location", QStringLiteral("x;2001-1-2;<Select below>;.jpg"),
                QStringLiteral("the name contains \"<\""));
    windowsOnly("ends with a blank", QStringLiteral("a.jpg "),
                QStringLiteral("the name ends with a blank"));
    windowsOnly("ends with a dot", QStringLiteral("a.jpg."),
                QStringLiteral("the name ends with a dot"));
    // The reason quotes the device part as written, keeping its letter case and dropping any
    // trailing blank: "con.jpg" gives "con", and "prn .jpg" gives "prn".
    const auto device = [](const char *device) {
        return QStringLiteral("the name \"%1\" is reserved by Windows for a device")
            .arg(QString::fromUtf8(device));
    };
    windowsOnly("CON", QStringLiteral("CON"), device("CON"));
    windowsOnly("con.jpg", QStringLiteral("con.jpg"), device("con"));
    windowsOnly("Nul.tar.gz", QStringLiteral("Nul.tar.gz"), device("Nul"));
    windowsOnly("prn blank .jpg", QStringLiteral("prn .jpg"), device("prn"));
    windowsOnly("aux", QStringLiteral("aux.gif"), device("aux"));
    windowsOnly("COM1", QStringLiteral("COM1.jpg"), device("COM1"));
    windowsOnly("com9", QStringLiteral("com9.bmp"), device("com9"));
    windowsOnly("Lpt1", QStringLiteral("Lpt1"), device("Lpt1"));
    windowsOnly("LPT9", QStringLiteral("LPT9.tif"), device("LPT9"));
    windowsOnly("COM superscript", QStringLiteral("COM¹.jpg"), device("COM¹"));
}

// Every row is checked against both rule sets on every platform. CheckNewName must then agree with
// the rules of the platform the test runs on.
void TestFileService::checkNewName()
{
    QFETCH(QString, name);
    QFETCH(QString, unixReason);
    QFETCH(QString, windowsReason);

    // ok() must be true exactly when the expected reason is empty, and the error text must match
    // it exactly.
    const Status forUnix = CheckNewNameForUnix(name);
    QCOMPARE(forUnix.ok(), unixReason.isEmpty());
    QCOMPARE(forUnix.error(), unixReason);
    const Status forWindows = CheckNewNameForWindows(name);
    QCOMPARE(forWindows.ok(), windowsReason.isEmpty());
    QCOMPARE(forWindows.error(), windowsReason);

    // The program itself follows the rules of the system it runs on.
#if defined(Q_OS_WIN)
    const QString &reason = windowsReason;
#else
    const QString &reason = unixReason;
#endif
    const Status checked = CheckNewName(name);
    QCOMPARE(checked.ok(), reason.isEmpty());
    QCOMPARE(checked.error(), reason);
}

// Each refused character appears once, in the order it first occurs: "Time: 10:30 <here>?.jpg"
// gives ":<>?", although ":" occurs twice. Control characters are listed too. Blank and dot are
// not, since a trailing blank or dot falls under other rules.
void TestFileService::charactersRefusedOnWindowsFileSystems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused");

    QTest::newRow("none") << QStringLiteral("Harbour;2003-7-4;Bay;;.jpg") << QString();
    QTest::newRow("question") << QStringLiteral("Who is this?.jpg") << QStringLiteral("?");
    QTest::newRow("each once, in order")
        << QStringLiteral("Time: 10:30 <here>?.jpg") << QStringLiteral(":<>?");
    QTest::newRow("all of them") << QStringLiteral("<>:\"|?*\\.jpg")
                                 << QStringLiteral("<>:\"|?*\\");
    QTest::newRow("control character")
        << (QStringLiteral("a") + QChar(0x1f) + QStringLiteral(".jpg")) << QString(QChar(0x1f));
    QTest::newRow("blank and dot are taken") << QStringLiteral("a . b .jpg") << QString();
}

void TestFileService::charactersRefusedOnWindowsFileSystems()
{
    QFETCH(QString, name);
    QFETCH(QString, refused);

    QCOMPARE(CharactersRefusedOnWindowsFileSystems(name), refused);
}

// Maps an errno value, the new name, and whether the folder's file system takes only Windows names
// to the reason given. EINVAL and EILSEQ both lead to a list of the refused characters, separated
// by blanks, with a control character written as U+ and four hex digits. The list appears only
// when the flag is set and the name holds such a character; otherwise the general reason is given.
// EEXIST gives the "already exists" reason whatever the flag. The QSKIP here skips the whole test
// on Windows.
void TestFileService::renameFailureReason_data()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows refuses these names before renaming");
#else
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("windowsNamesOnly");
    QTest::addColumn<QString>("reason");

    const QString notAccepted = QStringLiteral("the file system does not accept the name");
    QTest::newRow("FAT card, question and colon")
        << int(EINVAL) << QStringLiteral("Who is this? 10:30.jpg") << true
        << QStringLiteral("the folder's file system does not take these characters in a name: "
                          "? :");
    QTest::newRow("FAT card, every character")
        << int(EINVAL) << QStringLiteral("<a>:\"b\"|c?*\\.jpg") << true
        << QStringLiteral("the folder's file system does not take these characters in a name: "
                          "< > : \" | ? * \\");
    QTest::newRow("FAT card, control character")
        << int(EILSEQ) << (QStringLiteral("a") + QChar(0x7) + QStringLiteral(".jpg")) << true
        << QStringLiteral("the folder's file system does not take these characters in a name: "
                          "U+0007");
    QTest::newRow("FAT card, no such character")
        << int(EINVAL) << QStringLiteral("a.jpg") << true << notAccepted;
    QTest::newRow("another file system")
        << int(EINVAL) << QStringLiteral("Who is this?.jpg") << false << notAccepted;
    QTest::newRow("name taken") << int(EEXIST) << QStringLiteral("Who is this?.jpg") << true
                                << QStringLiteral(
                                       "a file named \"Who is this?.jpg\" already exists");
#endif
}

// The body is compiled only where the data function added columns and rows.
void TestFileService::renameFailureReason()
{
#if !defined(Q_OS_WIN)
    QFETCH(int, error);
    QFETCH(QString, newName);
    QFETCH(bool, windowsNamesOnly);
    QFETCH(QString, reason);

    QCOMPARE(QtFileService::renameFailureReason(error, newName, windowsNamesOnly), reason);
#endif
}

// Only the entries in `expected` may be listed. The files listed include a hidden ".jpg", a
// non-picture text file and a link to a file; the folders listed include a hidden folder and a
// link to a folder. A dangling link and a pipe are in neither list.
void TestFileService::listing_data()
{
    QTest::addColumn<bool>("folders");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("files") << false << QStringList{QStringLiteral("a.jpg"),
                                                   QStringLiteral("Ærø;2001-1-2;Malmö;;.jpg"),
                                                   QStringLiteral("camera 📷.gif"),
                                                   QStringLiteral(".jpg"),
                                                   QStringLiteral("notes.txt"),
                                                   QStringLiteral("link to a.jpg")};
    QTest::newRow("folders") << true
                             << QStringList{QStringLiteral("sub"), QStringLiteral("Übersicht"),
                                            QStringLiteral(".hidden"),
                                            QStringLiteral("link to sub")};
}

void TestFileService::listing()
{
    QFETCH(bool, folders);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    for (const QString &name :
         {QStringLiteral("a.jpg"), QStringLiteral("Ærø;2001-1-2;Malmö;;.jpg"),
          QStringLiteral("camera 📷.gif"), QStringLiteral(".jpg"), QStringLiteral("notes.txt")})
        QVERIFY(writeFile(pathOf(root, name), "picture"));
    for (const QString &name :
         {QStringLiteral("sub"), QStringLiteral("Übersicht"), QStringLiteral(".hidden")})
        QVERIFY(QDir(root).mkdir(name));
    // A file inside a subfolder must not appear, so listing stays in the folder it is given.
    QVERIFY(writeFile(pathOf(root, QStringLiteral("sub/inside.jpg")), "not listed"));
    QVERIFY(QFile::link(pathOf(root, QStringLiteral("a.jpg")),
                        pathOf(root, QStringLiteral("link to a.jpg"))));
    QVERIFY(QFile::link(pathOf(root, QStringLiteral("sub")),
                        pathOf(root, QStringLiteral("link to sub"))));
    // A link to nothing is neither a file nor a folder.
    QVERIFY(QFile::link(pathOf(root, QStringLiteral("gone.jpg")),
                        pathOf(root, QStringLiteral("dangling.jpg"))));
#if defined(Q_OS_UNIX)
    // Nor is a pipe.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(pathOf(root, QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
#endif

    // Both lists are sorted before comparing, since the test fixes which names are listed, not
    // their order.
    const Result<QStringList> listed =
        folders ? m_files.listFolders(root) : m_files.listFiles(root);
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    QCOMPARE(sorted(*listed), sorted(expected));
}

void TestFileService::listingKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("name");

    // Names are read eight bytes at a time: a letter outside ASCII is found wherever it stands.
    QTest::newRow("one letter") << QStringLiteral("a");
    // These rows cover exactly one eight-byte chunk, and 17 bytes (two chunks and one byte over).
    // In "abcdefgé.jpg", the two bytes of "é" are bytes 8 and 9, so the letter straddles the first
    // chunk boundary.
    QTest::newRow("eight letters") << QStringLiteral("abcd.jpg");
    QTest::newRow("seventeen letters") << QStringLiteral("IMG_000000001.JPG");
    QTest::newRow("two-byte letter first") << QStringLiteral("Ärger;2001-1-2;;.jpg");
    QTest::newRow("two-byte letter in the eighth byte") << QStringLiteral("abcdefgé.jpg");
    QTest::newRow("two-byte letter last") << QStringLiteral("abcdefghijklmnop.jpé");
    QTest::newRow("three-byte letters") << QStringLiteral("日本の海;2003-7-4;;.jpg");
    // The four-byte letter fills bytes 17 to 20 and so starts the third chunk.
    QTest::newRow("four-byte letter after sixteen bytes")
        << QStringLiteral("abcdefghijklmnop😀.gif");
    QTest::newRow("blanks and separators") << QStringLiteral("Harbour at dawn;2003-7-4;Bay;;.tif");
}

// Besides the listed name matching exactly, currentName must succeed on it, which shows that the
// listed text reaches the file it came from.
void TestFileService::listingKeepsEveryCharacter()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), name), "picture"));
    const Result<QStringList> listed = m_files.listFiles(dir.path());
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    QCOMPARE(*listed, QStringList{name});
    QVERIFY(m_files.currentName(dir.path(), listed->first()).ok());
}

// The same message is expected whether the folder is missing, lies inside a missing folder, or is
// a file.
void TestFileService::listingFails_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder")
        << QStringLiteral("missing") << QStringLiteral("it does not exist");
    QTest::newRow("inside a missing folder")
        << QStringLiteral("missing/deeper") << QStringLiteral("it does not exist");
    QTest::newRow("a file") << QStringLiteral("a.jpg") << QStringLiteral("it is not a folder");
}

// listFiles and listFolders must fail with the same sentence for the same folder.
void TestFileService::listingFails()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), QStringLiteral("a.jpg")), "picture"));
    const QString folder = pathOf(dir.path(), relativePath);
    const QString message = QStringLiteral("The folder \"%1\" cannot be read: %2.")
                                .arg(QDir::toNativeSeparators(folder), reason);

    const Result<QStringList> files = m_files.listFiles(folder);
    QVERIFY(!files.ok());
    QCOMPARE(files.error(), message);
    const Result<QStringList> folders = m_files.listFolders(folder);
    QVERIFY(!folders.ok());
    QCOMPARE(folders.error(), message);
}

// The folder is made unreadable with mode 0, and the test is skipped for root, who can still read
// it.
void TestFileService::listingUnreadableFolder()
{
#if defined(Q_OS_UNIX)
    if (::geteuid() == 0)
        QSKIP("the administrator reads every folder");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = pathOf(dir.path(), QStringLiteral("locked"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0), 0);

    // Permissions are restored before any check can fail, because a failing QVERIFY returns at
    // once and QTemporaryDir could not then remove a folder it cannot enter.
    const Result<QStringList> files = m_files.listFiles(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QVERIFY(!files.ok());
    QCOMPARE(files.error(), QStringLiteral("The folder \"%1\" cannot be read: permission denied.")
                                .arg(QDir::toNativeSeparators(folder)));
#else
    QSKIP("folder permissions are set differently here");
#endif
}

// The drives must not be empty, must hold no duplicates, and must each be a folder. Outside
// Windows, "/" comes first and the home folder second, unless the home folder is "/" itself.
void TestFileService::listDrives()
{
    const Result<QStringList> drives = m_files.listDrives();
    QVERIFY2(drives.ok(), qPrintable(drives.error()));
    QVERIFY(!drives->isEmpty());
#if !defined(Q_OS_WIN)
    QCOMPARE(drives->first(), QStringLiteral("/"));
    QVERIFY(drives->contains(QDir::homePath()));
    if (QDir::homePath() != u"/")
        QCOMPARE(drives->at(1), QDir::homePath());
#endif
    QCOMPARE(QSet<QString>(drives->begin(), drives->end()).size(), drives->size());
    for (const QString &drive : *drives)
        QVERIFY2(QFileInfo(drive).isDir(), qPrintable(drive));
}

void TestFileService::lastModified_data()
{
    QTest::addColumn<QDateTime>("time");

    QTest::newRow("2004") << QDateTime(QDate(2004, 5, 6), QTime(10, 20, 30));
    QTest::newRow("new year's eve 1999") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59));
    // A time past 2038, the limit of a signed 32-bit seconds count, with 250 milliseconds that
    // must survive the round trip.
    QTest::newRow("after 2038") << QDateTime(QDate(2040, 2, 29), QTime(12, 0, 0, 250));
    // The only row given in UTC; the other rows are in local time. QDateTime compares the moments,
    // not how they are written.
    QTest::newRow("1970") << QDateTime(QDate(1970, 1, 2), QTime(0, 0, 1), Qt::UTC);
}

// setFileTime needs an open file. The file is closed before lastModified reads the time back.
void TestFileService::lastModified()
{
    QFETCH(QDateTime, time);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = pathOf(dir.path(), QStringLiteral("IMG_0042.JPG"));
    QVERIFY(writeFile(path, "picture"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();

    const Result<QDateTime> modified = m_files.lastModified(path);
    QVERIFY2(modified.ok(), qPrintable(modified.error()));
    QCOMPARE(*modified, time);
}

void TestFileService::lastModifiedOfMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = pathOf(dir.path(), QStringLiteral("gone.jpg"));

    const Result<QDateTime> modified = m_files.lastModified(path);
    QVERIFY(!modified.ok());
    QCOMPARE(modified.error(),
             QStringLiteral("The modification time of the file \"%1\" cannot be read: it was "
                            "deleted or renamed by another program.")
                 .arg(QDir::toNativeSeparators(path)));
}

void TestFileService::currentName_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QStringLiteral("IMG_0042.JPG");
    QTest::newRow("record") << QStringLiteral("Ærø;2001-1-2;Malmö;;boats.jpg");
    QTest::newRow("no letters") << QStringLiteral("2001;.jpg");
}

// currentName must give the stored spelling of the name. On a file system that tells letter case
// apart, the lower-case spelling is a second file. For "2001;.jpg", which has no letters, the
// lower-case spelling is the same name, so the second write just replaces the contents of the one
// file.
void TestFileService::currentName()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), name), "picture"));
    // Another spelling of the name, a different file on this file system.
    QVERIFY(writeFile(pathOf(dir.path(), name.toLower()), "other"));

    const Result<QString> current = m_files.currentName(dir.path(), name);
    QVERIFY2(current.ok(), qPrintable(current.error()));
    QCOMPARE(*current, name);
}

// Looking up a name that is not present must fail with the "deleted or renamed by another program"
// sentence, even though another file sits in the folder.
void TestFileService::currentNameOfMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), QStringLiteral("b.jpg")), "picture"));

    const Result<QString> current = m_files.currentName(dir.path(), QStringLiteral("a.jpg"));
    QVERIFY(!current.ok());
    QCOMPARE(current.error(),
             QStringLiteral("The file \"%1\" cannot be found: it was deleted or renamed by another "
                            "program.")
                 .arg(QDir::toNativeSeparators(pathOf(dir.path(), QStringLiteral("a.jpg")))));
}

// The rows include renames that change only letter case, including accented letters, and one that
// keeps the name unchanged, which must also succeed.
void TestFileService::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");

    QTest::newRow("record") << QStringLiteral("IMG_0042.JPG")
                            << QStringLiteral("IMG_0042;2004-5-6;;.JPG");
    QTest::newRow("fields") << QStringLiteral("Harbour;2003-7-4;;.jpg")
                            << QStringLiteral(
                                   "Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg");
    QTest::newRow("accents and emoji")
        << QStringLiteral("a.jpg") << QStringLiteral("Ærø 📷;2001-1-2;Malmö;;.jpg");
    QTest::newRow("letter case only")
        << QStringLiteral("img_0042.jpg") << QStringLiteral("IMG_0042.JPG");
    QTest::newRow("accented letter case only")
        << QStringLiteral("ærø.jpg") << QStringLiteral("ÆRØ.jpg");
    QTest::newRow("hidden name") << QStringLiteral(".jpg") << QStringLiteral(".jpg;2001-1-2;;.jpg");
    QTest::newRow("255 bytes") << QStringLiteral("a.jpg") << nameOfBytes(255);
    QTest::newRow("255 bytes of accents")
        << QStringLiteral("a.jpg") << nameOfBytes(255, QStringLiteral("é"));
    QTest::newRow("unchanged") << QStringLiteral("a.jpg") << QStringLiteral("a.jpg");
#if !defined(Q_OS_WIN)
    // Ordinary characters here, which Windows refuses.
    QTest::newRow("question mark")
        << QStringLiteral("a.jpg") << QStringLiteral("x;2001-1-2;;Who is this?.jpg");
    QTest::newRow("colons") << QStringLiteral("a.jpg")
                            << QStringLiteral("x;2001-1-2;;Time: 10:30.jpg");
    QTest::newRow("angle brackets")
        << QStringLiteral("a.jpg") << QStringLiteral("x;2001-1-2;<Select below>;.jpg");
    QTest::newRow("quote, bar, star and backslash")
        << QStringLiteral("a.jpg") << QStringLiteral("\"a\" | b* \\ c.jpg");
    // Names refused only by the Windows rules must be accepted and stored as given on Linux and
    // macOS.
    QTest::newRow("device name") << QStringLiteral("a.jpg") << QStringLiteral("con.jpg");
    QTest::newRow("trailing dot") << QStringLiteral("a.jpg") << QStringLiteral("b.jpg.");
#endif
}

// The contents end in a newline, a NUL and a 0xFF byte. QByteArrayLiteral keeps the embedded NUL,
// so the file can be checked byte for byte after the rename.
void TestFileService::rename()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray contents = QByteArrayLiteral("the picture's bytes\n\x00\xff");
    QVERIFY(writeFile(pathOf(dir.path(), name), contents));

    // After a successful rename, the folder must hold the new name and nothing else, so no
    // temporary file may be left behind.
    const Status renamed = m_files.rename(dir.path(), name, newName);
    QVERIFY2(renamed.ok(), qPrintable(renamed.error()));
    // The file under its new name only, and nothing left behind.
    QCOMPARE(entriesOf(dir.path()), QStringList{newName});
    QCOMPARE(readFile(pathOf(dir.path(), newName)), contents);
    const Result<QString> current = m_files.currentName(dir.path(), newName);
    QVERIFY2(current.ok(), qPrintable(current.error()));
    QCOMPARE(*current, newName);
}

// Each of these names must be refused before anything on disk is touched.
void TestFileService::renameRefusesName_data()
{
    QTest::addColumn<QString>("newName");

    QTest::newRow("slash") << QStringLiteral("sub/b.jpg");
    QTest::newRow("parent folder") << QStringLiteral("../x.jpg");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/x.jpg");
    QTest::newRow("NUL") << (QStringLiteral("x") + QChar(0) + QStringLiteral("y.jpg"));
    QTest::newRow("empty") << QString();
    QTest::newRow("dot dot") << QStringLiteral("..");
#if defined(Q_OS_WIN)
    QTest::newRow("question mark") << QStringLiteral("what?.jpg");
    QTest::newRow("device") << QStringLiteral("con.jpg");
    QTest::newRow("trailing dot") << QStringLiteral("b.jpg.");
#endif
    QTest::newRow("control character") << QStringLiteral("a\tb.jpg");
    QTest::newRow("256 bytes") << nameOfBytes(256);
    QTest::newRow("lone surrogate")
        << (QStringLiteral("b") + QChar(0xd83d) + QStringLiteral(".jpg"));
}

// A subfolder and a parent folder are set up so that names holding "sub/" or "../" would visibly
// move the file if they were not refused.
void TestFileService::renameRefusesName()
{
    QFETCH(QString, newName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = pathOf(dir.path(), QStringLiteral("pictures"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pictures")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
    QVERIFY(writeFile(pathOf(folder, QStringLiteral("a.jpg")), "picture"));
    const QStringList before = entriesOf(folder);
    const QStringList beforeAbove = entriesOf(dir.path());

    const Status renamed = m_files.rename(folder, QStringLiteral("a.jpg"), newName);
    QVERIFY(!renamed.ok());
    // The expected reason is taken from CheckNewName itself, so this test only fixes the sentence
    // around it and that nothing moved.
    QCOMPARE(renamed.error(), renameMessage(folder, QStringLiteral("a.jpg"), newName,
                                            CheckNewName(newName).error()));
    QCOMPARE(entriesOf(folder), before);
    QCOMPARE(entriesOf(dir.path()), beforeAbove);
    QCOMPARE(entriesOf(pathOf(folder, QStringLiteral("sub"))), QStringList());
    QCOMPARE(readFile(pathOf(folder, QStringLiteral("a.jpg"))), QByteArray("picture"));
}

// In the hard link rows, the new name is a second name for the same file. The rename must still
// refuse, even with a name that differs only in letter case.
void TestFileService::renameNeverReplaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("sameFile");

    QTest::newRow("another file") << QStringLiteral("a.jpg") << QStringLiteral("b.jpg") << false;
    QTest::newRow("another file, other letter case")
        << QStringLiteral("a.jpg") << QStringLiteral("A.jpg") << false;
    QTest::newRow("hard link") << QStringLiteral("a.jpg") << QStringLiteral("b.jpg") << true;
    QTest::newRow("hard link, other letter case")
        << QStringLiteral("a.jpg") << QStringLiteral("A.jpg") << true;
}

// The contents of both names are read before the rename and compared after it, so nothing may be
// replaced or truncated.
void TestFileService::renameNeverReplaces()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);
    QFETCH(bool, sameFile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = pathOf(dir.path(), name);
    const QString target = pathOf(dir.path(), newName);
    QVERIFY(writeFile(source, "the picture being saved"));
    if (sameFile) {
#if defined(Q_OS_UNIX)
        QCOMPARE(
            ::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()),
            0);
#else
        QSKIP("hard links are made differently here");
#endif
    } else {
        QVERIFY(writeFile(target, "another picture"));
    }
    // When the file system treats "a.jpg" and "A.jpg" as one name, only one entry exists and these
    // rows have nothing to test.
    if (entriesOf(dir.path()).size() != 2)
        QSKIP("this file system ignores letter case");
    const QByteArray sourceBytes = readFile(source);
    const QByteArray targetBytes = readFile(target);

    const Status renamed = m_files.rename(dir.path(), name, newName);
    QVERIFY(!renamed.ok());
    QCOMPARE(renamed.error(),
             renameMessage(dir.path(), name, newName,
                           QStringLiteral("a file named \"%1\" already exists").arg(newName)));
    QCOMPARE(entriesOf(dir.path()), sorted({name, newName}));
    QCOMPARE(readFile(source), sourceBytes);
    QCOMPARE(readFile(target), targetBytes);
}

// The source file is absent, so the rename fails and the file that is present is left as it was.
void TestFileService::renameOfMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), QStringLiteral("b.jpg")), "picture"));

    const Status renamed =
        m_files.rename(dir.path(), QStringLiteral("a.jpg"), QStringLiteral("c.jpg"));
    QVERIFY(!renamed.ok());
    QCOMPARE(renamed.error(),
             renameMessage(dir.path(), QStringLiteral("a.jpg"), QStringLiteral("c.jpg"),
                           QStringLiteral("it was deleted or renamed by another program")));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("b.jpg")});
}

// The folder is never created, and the rename must not create it either; the folder above stays
// empty.
void TestFileService::renameInMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = pathOf(dir.path(), QStringLiteral("gone"));

    const Status renamed = m_files.rename(folder, QStringLiteral("a.jpg"), QStringLiteral("c.jpg"));
    QVERIFY(!renamed.ok());
    QCOMPARE(renamed.error(),
             renameMessage(folder, QStringLiteral("a.jpg"), QStringLiteral("c.jpg"),
                           QStringLiteral("its folder was deleted or renamed by another program")));
    QCOMPARE(entriesOf(dir.path()), QStringList());
}

// The protection lasts until the end of the function. Objects are destroyed in reverse order, so
// the folder's rights come back before the QTemporaryDir removes the folder.
void TestFileService::renameInProtectedFolder()
{
#if defined(Q_OS_UNIX)
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    QVERIFY(writeFile(pathOf(folder, QStringLiteral("a.jpg")), "picture"));

    const ProtectedFolder protection(folder);
    if (!protection.isProtected())
        QSKIP("this user cannot be kept from renaming in a folder here");

    const Status renamed = m_files.rename(folder, QStringLiteral("a.jpg"), QStringLiteral("b.jpg"));
    QVERIFY(!renamed.ok());
    QCOMPARE(renamed.error(),
             renameMessage(folder, QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                           QStringLiteral("permission denied")));
    QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("a.jpg")});
    QCOMPARE(readFile(pathOf(folder, QStringLiteral("a.jpg"))), QByteArray("picture"));
#else
    QSKIP("folder permissions are set differently here");
#endif
}

// Creates a file whose name is a single Latin-1 byte that is not valid UTF-8. The listed name must
// be marked as holding stray bytes and must encode back to those exact bytes.
void TestFileService::nameThatIsNotUtf8()
{
#if defined(Q_OS_UNIX)
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Written by a system that used Latin-1: the single byte E9 is "é" there.
    const QByteArray bytes("caf\xe9.jpg");
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + bytes;
    // O_EXCL makes the test fail if a file by that name is already there, rather than reuse it.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "picture", 7), ssize_t(7));
    ::close(fd);

    const Result<QStringList> listed = m_files.listFiles(dir.path());
    QVERIFY(listed.ok());
    QCOMPARE(listed->size(), 1);
    const QString name = listed->first();
    QVERIFY(HoldsStrayBytes(name));
    QCOMPARE(EncodeNativeName(name), bytes);

    // Every operation reaches the file by its very bytes.
    QVERIFY(m_files.lastModified(pathOf(dir.path(), name)).ok());
    QCOMPARE(m_files.currentName(dir.path(), name).value(), name);
    // The file can be renamed from the stray-byte name to a valid one. Renaming back to the
    // stray-byte name must fail, and the file stays under its valid name.
    QVERIFY(m_files.rename(dir.path(), name, QStringLiteral("café.jpg")).ok());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("café.jpg")});
    QCOMPARE(readFile(pathOf(dir.path(), QStringLiteral("café.jpg"))), QByteArray("picture"));

    // A name that would not be text again is never given.
    QVERIFY(!m_files.rename(dir.path(), QStringLiteral("café.jpg"), name).ok());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("café.jpg")});
#else
    QSKIP("file names are text on this system");
#endif
}

// QTEST_GUILESS_MAIN: these tests need no windows, only files.
QTEST_GUILESS_MAIN(TestFileService)
#include "tst_fileservice.moc"
