// Reading a folder through the file service: its files and sub-folders, the drives, a file's
// modification time and the name a file is stored under.

#include "fileservicefixture.h"
#include "qtfileservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

// Tests the file service's read-only queries against real files made in a fresh temporary folder.
// The queries are listing a folder's files and sub-folders, listing the drives, reading a
// modification time and finding the exact name a file is stored under. Each data function fills a
// table, and its paired test runs once per row, fetching the columns by name. Every test calls the
// one m_files member but builds its own folder, so no files carry over between tests. Failure
// cases compare the whole error message, with the path written in native separators.
class TestListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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

private:
    QtFileService m_files;
};

void TestListing::listing_data()
{
    QTest::addColumn<bool>("folders");
    QTest::addColumn<QStringList>("expected");

    // The link to a.jpg counts as a file, and names starting with a dot or holding semicolons or
    // an emoji come back unchanged; the dangling link, the pipe and every folder stay out.
    QTest::newRow("files") << false << QStringList{QStringLiteral("a.jpg"),
                                                   QStringLiteral("Ærø;2001-1-2;Malmö;;.jpg"),
                                                   QStringLiteral("camera 📷.gif"),
                                                   QStringLiteral(".jpg"),
                                                   QStringLiteral("notes.txt"),
                                                   QStringLiteral("link to a.jpg")};
    // A hidden folder and a link to a folder both count as folders, while files and the links to
    // files stay out.
    QTest::newRow("folders") << true
                             << QStringList{QStringLiteral("sub"), QStringLiteral("Übersicht"),
                                            QStringLiteral(".hidden"),
                                            QStringLiteral("link to sub")};
}

void TestListing::listing()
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
    // This file must appear in neither row, so only the folder's own entries may be listed, not
    // those of its sub-folders.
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

    // Both rows build the same folder, so the only difference between them is which call is made.
    const Result<QStringList> listed =
        folders ? m_files.listFolders(root) : m_files.listFiles(root);
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    // Both sides are sorted, so the order in which the service lists names is not checked.
    QCOMPARE(sorted(*listed), sorted(expected));
}

void TestListing::listingKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("name");

    // Names are read eight bytes at a time: a letter outside ASCII is found wherever it stands.
    QTest::newRow("one letter") << QStringLiteral("a");
    // Exactly one eight-byte block.
    QTest::newRow("eight letters") << QStringLiteral("abcd.jpg");
    // Two full blocks and one byte more.
    QTest::newRow("seventeen letters") << QStringLiteral("IMG_000000001.JPG");
    QTest::newRow("two-byte letter first") << QStringLiteral("Ärger;2001-1-2;;.jpg");
    // In UTF-8 "é" takes the eighth and ninth bytes, so it straddles the end of the first block.
    QTest::newRow("two-byte letter in the eighth byte") << QStringLiteral("abcdefgé.jpg");
    // "é" fills bytes twenty and twenty-one and ends the name, so no ASCII byte follows it.
    QTest::newRow("two-byte letter last") << QStringLiteral("abcdefghijklmnop.jpé");
    QTest::newRow("three-byte letters") << QStringLiteral("日本の海;2003-7-4;;.jpg");
    // The emoji's four UTF-8 bytes begin right after two full blocks.
    QTest::newRow("four-byte letter after sixteen bytes")
        << QStringLiteral("abcdefghijklmnop😀.gif");
    QTest::newRow("blanks and separators") << QStringLiteral("Harbour at dawn;2003-7-4;Bay;;.tif");
}

void TestListing::listingKeepsEveryCharacter()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), name), "picture"));
    const Result<QStringList> listed = m_files.listFiles(dir.path());
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    QCOMPARE(*listed, QStringList{name});
    // The listed name must also be accepted by currentName, so a name read from a listing can be
    // used to look the file up again.
    QVERIFY(m_files.currentName(dir.path(), listed->first()).ok());
}

void TestListing::listingFails_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder")
        << QStringLiteral("missing") << QStringLiteral("it does not exist");
    QTest::newRow("inside a missing folder")
        << QStringLiteral("missing/deeper") << QStringLiteral("it does not exist");
    // The test writes a.jpg first, so this path exists but is not a folder.
    QTest::newRow("a file") << QStringLiteral("a.jpg") << QStringLiteral("it is not a folder");
}

void TestListing::listingFails()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), QStringLiteral("a.jpg")), "picture"));
    const QString folder = pathOf(dir.path(), relativePath);
    // listFiles and listFolders must both fail with this same message.
    const QString message = QStringLiteral("The folder \"%1\" cannot be read: %2.")
                                .arg(QDir::toNativeSeparators(folder), reason);

    const Result<QStringList> files = m_files.listFiles(folder);
    QVERIFY(!files.ok());
    QCOMPARE(files.error(), message);
    const Result<QStringList> folders = m_files.listFolders(folder);
    QVERIFY(!folders.ok());
    QCOMPARE(folders.error(), message);
}

void TestListing::listingUnreadableFolder()
{
#if defined(Q_OS_UNIX)
    // The administrator ignores permission bits, so mode 0 would not stop the listing.
    if (::geteuid() == 0)
        QSKIP("the administrator reads every folder");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = pathOf(dir.path(), QStringLiteral("locked"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    // Mode 0 removes read and search permission for the owner too.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0), 0);

    const Result<QStringList> files = m_files.listFiles(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The mode is put back before any check, because a failing check returns from the test at once
    // and the temporary folder would be left locked.
    QVERIFY(!files.ok());
    QCOMPARE(files.error(), QStringLiteral("The folder \"%1\" cannot be read: permission denied.")
                                .arg(QDir::toNativeSeparators(folder)));
#else
    QSKIP("folder permissions are set differently here");
#endif
}

void TestListing::listDrives()
{
    const Result<QStringList> drives = m_files.listDrives();
    QVERIFY2(drives.ok(), qPrintable(drives.error()));
    QVERIFY(!drives->isEmpty());
#if !defined(Q_OS_WIN)
    // The root comes first, and the home folder follows it unless home is the root itself.
    QCOMPARE(drives->first(), QStringLiteral("/"));
    QVERIFY(drives->contains(QDir::homePath()));
    if (QDir::homePath() != u"/")
        QCOMPARE(drives->at(1), QDir::homePath());
#endif
    // The list holds no duplicates: putting it in a set must not make it shorter.
    QCOMPARE(QSet<QString>(drives->begin(), drives->end()).size(), drives->size());
    // Each entry must name an existing folder.
    for (const QString &drive : *drives)
        QVERIFY2(QFileInfo(drive).isDir(), qPrintable(drive));
}

void TestListing::lastModified_data()
{
    QTest::addColumn<QDateTime>("time");

    QTest::newRow("2004") << QDateTime(QDate(2004, 5, 6), QTime(10, 20, 30));
    QTest::newRow("new year's eve 1999") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59));
    // 2040 lies past the range of signed 32-bit seconds, and the 250 milliseconds check that
    // sub-second precision survives.
    QTest::newRow("after 2038") << QDateTime(QDate(2040, 2, 29), QTime(12, 0, 0, 250));
    // Given in UTC while the other rows use local time. QDateTime equality compares instants, so
    // this one must read back as 86401 seconds after the epoch.
    QTest::newRow("1970") << QDateTime(QDate(1970, 1, 2), QTime(0, 0, 1), Qt::UTC);
}

void TestListing::lastModified()
{
    QFETCH(QDateTime, time);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = pathOf(dir.path(), QStringLiteral("IMG_0042.JPG"));
    QVERIFY(writeFile(path, "picture"));
    QFile file(path);
    // The file is opened because setFileTime needs an open file.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();

    const Result<QDateTime> modified = m_files.lastModified(path);
    QVERIFY2(modified.ok(), qPrintable(modified.error()));
    QCOMPARE(*modified, time);
}

void TestListing::lastModifiedOfMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = pathOf(dir.path(), QStringLiteral("gone.jpg"));

    const Result<QDateTime> modified = m_files.lastModified(path);
    QVERIFY(!modified.ok());
    // The message names the full path in native separators.
    QCOMPARE(modified.error(),
             QStringLiteral("The modification time of the file \"%1\" cannot be read: it was "
                            "deleted or renamed by another program.")
                 .arg(QDir::toNativeSeparators(path)));
}

void TestListing::currentName_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QStringLiteral("IMG_0042.JPG");
    QTest::newRow("record") << QStringLiteral("Ærø;2001-1-2;Malmö;;boats.jpg");
    // Lowercasing leaves this name unchanged, so the second write lands on the same file and only
    // one spelling exists.
    QTest::newRow("no letters") << QStringLiteral("2001;.jpg");
}

void TestListing::currentName()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(pathOf(dir.path(), name), "picture"));
    // Another spelling of the name, a different file on this file system.
    QVERIFY(writeFile(pathOf(dir.path(), name.toLower()), "other"));

    // With a lowercase twin present, the service must return the spelling that matches exactly,
    // not just any name equal when case is ignored.
    const Result<QString> current = m_files.currentName(dir.path(), name);
    QVERIFY2(current.ok(), qPrintable(current.error()));
    QCOMPARE(*current, name);
}

void TestListing::currentNameOfMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // b.jpg keeps the folder from being empty, so the failure comes only from a.jpg being absent.
    QVERIFY(writeFile(pathOf(dir.path(), QStringLiteral("b.jpg")), "picture"));

    const Result<QString> current = m_files.currentName(dir.path(), QStringLiteral("a.jpg"));
    QVERIFY(!current.ok());
    QCOMPARE(current.error(),
             QStringLiteral("The file \"%1\" cannot be found: it was deleted or renamed by another "
                            "program.")
                 .arg(QDir::toNativeSeparators(pathOf(dir.path(), QStringLiteral("a.jpg")))));
}

// Builds main around a QCoreApplication with no GUI; the moc include that follows supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
