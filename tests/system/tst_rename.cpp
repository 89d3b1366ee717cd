// Renaming through the file service: the new name on disk and nothing left behind, a change of
// letter case alone, names refused before the system is asked, and an existing file never
// replaced.

#include "fileservicefixture.h"
#include "namecheck.h"
#include "nativename.h"
#include "protectedfolder.h"
#include "qtfileservice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

// Exercises `rename`, `currentName`, `listFiles` and `lastModified` of QtFileService on real
// folders. Each function works in its own temporary folder and checks both the Status and what is
// left on disk.
class TestRename : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    // One service serves every test function; nothing in the tests depends on state kept between
    // calls.
    QtFileService m_files;
};

void TestRename::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");

    // New names hold semicolon-separated fields, including empty ones, as in the other rows.
    QTest::newRow("record") << QStringLiteral("IMG_0042.JPG")
                            << QStringLiteral("IMG_0042;2004-5-6;;.JPG");
    QTest::newRow("fields") << QStringLiteral("Harbour;2003-7-4;;.jpg")
                            << QStringLiteral(
                                   "Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg");
    QTest::newRow("accents and emoji")
        << QStringLiteral("a.jpg") << QStringLiteral("Ærø 📷;2001-1-2;Malmö;;.jpg");
    // Only the letter case changes; the checks below require the listing to show the new spelling
    // alone.
    QTest::newRow("letter case only")
        << QStringLiteral("img_0042.jpg") << QStringLiteral("IMG_0042.JPG");
    QTest::newRow("accented letter case only")
        << QStringLiteral("ærø.jpg") << QStringLiteral("ÆRØ.jpg");
    QTest::newRow("hidden name") << QStringLiteral(".jpg") << QStringLiteral(".jpg;2001-1-2;;.jpg");
    // The byte count is the limit for one name; the refusal rows use 256 bytes.
    QTest::newRow("255 bytes") << QStringLiteral("a.jpg") << nameOfBytes(255);
    QTest::newRow("255 bytes of accents")
        << QStringLiteral("a.jpg") << nameOfBytes(255, QStringLiteral("é"));
    // Renaming a file to its own name must succeed and leave it in place.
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
    QTest::newRow("device name") << QStringLiteral("a.jpg") << QStringLiteral("con.jpg");
    QTest::newRow("trailing dot") << QStringLiteral("a.jpg") << QStringLiteral("b.jpg.");
#endif
}

void TestRename::rename()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The contents include a zero byte and 0xFF, so the comparison after the rename checks that
    // every byte is unchanged.
    const QByteArray contents = QByteArrayLiteral("the picture's bytes\n\x00\xff");
    QVERIFY(writeFile(pathOf(dir.path(), name), contents));

    const Status renamed = m_files.rename(dir.path(), name, newName);
    QVERIFY2(renamed.ok(), qPrintable(renamed.error()));
    // The file under its new name only, and nothing left behind.
    QCOMPARE(entriesOf(dir.path()), QStringList{newName});
    QCOMPARE(readFile(pathOf(dir.path(), newName)), contents);
    // `currentName` gives the name as it is stored on disk, so in the letter-case rows it must
    // show the new case.
    const Result<QString> current = m_files.currentName(dir.path(), newName);
    QVERIFY2(current.ok(), qPrintable(current.error()));
    QCOMPARE(*current, newName);
}

void TestRename::renameRefusesName_data()
{
    QTest::addColumn<QString>("newName");

    QTest::newRow("slash") << QStringLiteral("sub/b.jpg");
    QTest::newRow("parent folder") << QStringLiteral("../x.jpg");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/x.jpg");
    // Names holding a zero character, a path separator, or a parent or absolute path are refused,
    // as are empty names and "..".
    QTest::newRow("NUL") << (QStringLiteral("x") + QChar(0) + QStringLiteral("y.jpg"));
    QTest::newRow("empty") << QString();
    QTest::newRow("dot dot") << QStringLiteral("..");
#if defined(Q_OS_WIN)
    QTest::newRow("question mark") << QStringLiteral("what?.jpg");
    QTest::newRow("device") << QStringLiteral("con.jpg");
    QTest::newRow("trailing dot") << QStringLiteral("b.jpg.");
#endif
    QTest::newRow("control character") << QStringLiteral("a\tb.jpg");
    // One byte over the limit that the rename rows reach.
    QTest::newRow("256 bytes") << nameOfBytes(256);
    // A high surrogate with no low surrogate after it cannot be encoded as a file name.
    QTest::newRow("lone surrogate")
        << (QStringLiteral("b") + QChar(0xd83d) + QStringLiteral(".jpg"));
}

void TestRename::renameRefusesName()
{
    QFETCH(QString, newName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The rename runs inside "pictures", which has a sibling level above it and a subfolder "sub".
    // A slash, ".." or absolute name wrongly carried out would leave a file in one of those
    // places, and the checks below look in all three.
    const QString folder = pathOf(dir.path(), QStringLiteral("pictures"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pictures")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
    QVERIFY(writeFile(pathOf(folder, QStringLiteral("a.jpg")), "picture"));
    const QStringList before = entriesOf(folder);
    const QStringList beforeAbove = entriesOf(dir.path());

    const Status renamed = m_files.rename(folder, QStringLiteral("a.jpg"), newName);
    QVERIFY(!renamed.ok());
    // The expected reason is taken from `CheckNewName` itself, so `rename` must refuse with
    // exactly that check's error.
    QCOMPARE(renamed.error(), renameMessage(folder, QStringLiteral("a.jpg"), newName,
                                            CheckNewName(newName).error()));
    QCOMPARE(entriesOf(folder), before);
    QCOMPARE(entriesOf(dir.path()), beforeAbove);
    QCOMPARE(entriesOf(pathOf(folder, QStringLiteral("sub"))), QStringList());
    QCOMPARE(readFile(pathOf(folder, QStringLiteral("a.jpg"))), QByteArray("picture"));
}

void TestRename::renameNeverReplaces_data()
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

void TestRename::renameNeverReplaces()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);
    QFETCH(bool, sameFile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = pathOf(dir.path(), name);
    const QString target = pathOf(dir.path(), newName);
    QVERIFY(writeFile(source, "the picture being saved"));
    // With `sameFile` the new name is a hard link to the same file, which `rename` must still
    // refuse to replace.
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
    // If the folder lists fewer than two entries, the two names are one entry on this file system
    // and the case cannot be set up.
    if (entriesOf(dir.path()).size() != 2)
        QSKIP("this file system ignores letter case");
    // The bytes under both names are read before the rename, to show afterwards that neither file
    // was touched.
    const QByteArray sourceBytes = readFile(source);
    const QByteArray targetBytes = readFile(target);

    const Status renamed = m_files.rename(dir.path(), name, newName);
    QVERIFY(!renamed.ok());
    QCOMPARE(renamed.error(),
             renameMessage(dir.path(), name, newName,
                           QStringLiteral("a file named \"%1\" already exists").arg(newName)));
    // Both names remain, in the order `sorted` gives.
    QCOMPARE(entriesOf(dir.path()), sorted({name, newName}));
    QCOMPARE(readFile(source), sourceBytes);
    QCOMPARE(readFile(target), targetBytes);
}

void TestRename::renameOfMissingFile()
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
    // The missing file leaves the other file and its name untouched.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("b.jpg")});
}

void TestRename::renameInMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This folder is never created.
    const QString folder = pathOf(dir.path(), QStringLiteral("gone"));

    const Status renamed = m_files.rename(folder, QStringLiteral("a.jpg"), QStringLiteral("c.jpg"));
    QVERIFY(!renamed.ok());
    QCOMPARE(renamed.error(),
             renameMessage(folder, QStringLiteral("a.jpg"), QStringLiteral("c.jpg"),
                           QStringLiteral("its folder was deleted or renamed by another program")));
    // The rename must not create the missing folder or anything else.
    QCOMPARE(entriesOf(dir.path()), QStringList());
}

void TestRename::renameInProtectedFolder()
{
#if defined(Q_OS_UNIX)
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    QVERIFY(writeFile(pathOf(folder, QStringLiteral("a.jpg")), "picture"));

    // When the protection cannot take effect for this user, the test is skipped rather than
    // failed.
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

void TestRename::nameThatIsNotUtf8()
{
#if defined(Q_OS_UNIX)
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Written by a system that used Latin-1: the single byte E9 is "é" there.
    const QByteArray bytes("caf\xe9.jpg");
    // The path is built from raw bytes and created with `open`, so the name reaches the disk
    // exactly as given. `O_EXCL` makes creation fail if the entry already exists.
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + bytes;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "picture", 7), ssize_t(7));
    ::close(fd);

    const Result<QStringList> listed = m_files.listFiles(dir.path());
    QVERIFY(listed.ok());
    QCOMPARE(listed->size(), 1);
    const QString name = listed->first();
    // The listed name keeps the byte that is not valid UTF-8, and `EncodeNativeName` turns it back
    // into the very bytes on disk.
    QVERIFY(HoldsStrayBytes(name));
    QCOMPARE(EncodeNativeName(name), bytes);

    // Every operation reaches the file by its very bytes.
    QVERIFY(m_files.lastModified(pathOf(dir.path(), name)).ok());
    QCOMPARE(m_files.currentName(dir.path(), name).value(), name);
    // The rename goes from the stray-byte name to a proper UTF-8 name.
    QVERIFY(m_files.rename(dir.path(), name, QStringLiteral("café.jpg")).ok());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("café.jpg")});
    QCOMPARE(readFile(pathOf(dir.path(), QStringLiteral("café.jpg"))), QByteArray("picture"));

    // A name that would not be text again is never given.
    QVERIFY(!m_files.rename(dir.path(), QStringLiteral("café.jpg"), name).ok());
    // After the refused rename back, the valid name is still the only entry.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("café.jpg")});
#else
    QSKIP("file names are text on this system");
#endif
}

QTEST_GUILESS_MAIN(TestRename)
#include "tst_rename.moc"
