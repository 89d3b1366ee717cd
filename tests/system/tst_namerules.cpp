// Which names the file service takes for a rename, by the rules of Linux and macOS and by those
// of Windows, the reason it gives for a name a file system refused, and which file systems take
// only the names Windows allows as the mount table tells them.

#include "fileservicefixture.h"
#include "namecheck.h"
#include "qtfileservice.h"
#if !defined(Q_OS_WIN)
#include "qtfileservice_reasons_p.h"
#endif

#include <QTest>

#include <cerrno>

// Each row passes its input in directly: a name, an error number, or a mount table held in the
// test itself.
class TestNameRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkNewName_data();
    void checkNewName();
    void charactersRefusedOnWindowsFileSystems_data();
    void charactersRefusedOnWindowsFileSystems();
    void renameFailureReason_data();
    void renameFailureReason();
    void mountedFileSystemType_data();
    void mountedFileSystemType();
};

// Each row holds a name and the reason each rule set gives for it. A null reason means the name is
// taken, because checkNewName compares ok() with isEmpty() of the reason.
void TestNameRules::checkNewName_data()
{
    // What the rules of Linux and macOS say, and what the rules of Windows say, of each name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unixReason");
    QTest::addColumn<QString>("windowsReason");

    const QString ok;
    // Adds a row that both rule sets judge alike, taken or refused for the same reason.
    const auto both = [](const char *row, const QString &name, const QString &reason) {
        QTest::newRow(row) << name << reason << reason;
    };
    // Adds a row for a name that Linux and macOS take but Windows refuses with the given reason.
    const auto windowsOnly = [&ok](const char *row, const QString &name, const QString &reason) {
        QTest::newRow(row) << name << ok << reason;
    };

    // Semicolons separate the fields of a record name and are ordinary characters under both rule
    // sets.
    both("record", QStringLiteral("Harbour at dawn;2003-7-4;Bay;Boats coming in;boats.jpg"), ok);
    both("empty fields", QStringLiteral("IMG_0042;2004-5-6;;.JPG"), ok);
    both("accents", QStringLiteral("Ærø;2001-1-2;Malmö;;.jpg"), ok);
    both("surrogate pair", QStringLiteral("camera 📷.gif"), ok);
    both("starts with a dot", QStringLiteral(".jpg"), ok);
    // A Windows device name matches only the whole part before the first dot, so "con" as an
    // extension, "CONSOLE" and "COM10" are all taken.
    both("device name as extension", QStringLiteral("photo.con"), ok);
    both("longer than a device name", QStringLiteral("CONSOLE.jpg"), ok);
    both("COM10", QStringLiteral("COM10.jpg"), ok);
    // Blanks and dots inside a name pass; only a trailing blank or dot is refused, and only by
    // Windows.
    both("inner blanks and dots", QStringLiteral(" a . b .jpg"), ok);
    // DEL (0x7f) is not counted as a control character; the refused control rows below are NUL,
    // tab, newline and U+001F.
    both("DEL", QStringLiteral("a") + QChar(0x7f) + QStringLiteral(".jpg"), ok);
    // The limit is 255 bytes of UTF-8, whatever the letters, so names of one-, two- or four-byte
    // letters that reach exactly 255 bytes are still taken.
    both("255 bytes", nameOfBytes(255), ok);
    both("255 bytes in two-byte letters", nameOfBytes(255, QStringLiteral("é")), ok);
    both("255 bytes in four-byte letters", nameOfBytes(255, QStringLiteral("📷")), ok);

    both("empty", QString(), QStringLiteral("the name is empty"));
    both("dot", QStringLiteral("."), QStringLiteral("the name \".\" stands for a folder"));
    both("dot dot", QStringLiteral(".."), QStringLiteral("the name \"..\" stands for a folder"));
    both("slash", QStringLiteral("a/b.jpg"), QStringLiteral("the name contains \"/\""));
    both("parent path", QStringLiteral("../x.jpg"), QStringLiteral("the name contains \"/\""));
    const QString control = QStringLiteral("the name contains a control character");
    both("NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b.jpg"), control);
    both("tab", QStringLiteral("a\tb.jpg"), control);
    both("newline", QStringLiteral("a\nb.jpg"), control);
    both("U+001F", QStringLiteral("a") + QChar(0x1f) + QStringLiteral(".jpg"), control);
    const QString tooLong = QStringLiteral("the name is longer than 255 bytes");
    both("256 bytes", nameOfBytes(256), tooLong);
    // 130 characters come to 256 bytes because each é takes two bytes in UTF-8, so the limit
    // counts bytes, not characters.
    both("256 bytes in 130 characters", nameOfBytes(256, QStringLiteral("é")), tooLong);
    const QString broken =
        QStringLiteral("the name contains a broken character (a lone surrogate)");
    // A UTF-16 surrogate is valid only as a high one directly followed by a low one; each of these
    // four rows breaks that pairing once.
    both("lone high surrogate", QStringLiteral("a") + QChar(0xd83d) + QStringLiteral(".jpg"),
         broken);
    both("lone low surrogate", QStringLiteral("a") + QChar(0xdcf7) + QStringLiteral(".jpg"),
         broken);
    both("surrogates reversed",
         QStringLiteral("a") + QChar(0xdcf7) + QChar(0xd83d) + QStringLiteral(".jpg"), broken);
    both("high surrogate at the end", QStringLiteral("a.jpg") + QChar(0xd83d), broken);

    // Ordinary characters on Linux and macOS, which Windows refuses.
    windowsOnly("backslash", QStringLiteral("a\\b.jpg"),
                QStringLiteral("the name contains \"\\\""));
    // Adds one row per character, named by the character itself; toLatin1() is enough since all
    // seven are ASCII.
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
    const auto device = [](const char *device) {
        return QStringLiteral("the name \"%1\" is reserved by Windows for a device")
            .arg(QString::fromUtf8(device));
    };
    windowsOnly("CON", QStringLiteral("CON"), device("CON"));
    // Matching ignores case and takes the part before the first dot, so "Nul.tar.gz" is refused as
    // "Nul", not as "Nul.tar".
    windowsOnly("con.jpg", QStringLiteral("con.jpg"), device("con"));
    windowsOnly("Nul.tar.gz", QStringLiteral("Nul.tar.gz"), device("Nul"));
    // A blank between the device name and the dot is dropped before matching, and the reason
    // quotes "prn" without it.
    windowsOnly("prn blank .jpg", QStringLiteral("prn .jpg"), device("prn"));
    windowsOnly("aux", QStringLiteral("aux.gif"), device("aux"));
    windowsOnly("COM1", QStringLiteral("COM1.jpg"), device("COM1"));
    windowsOnly("com9", QStringLiteral("com9.bmp"), device("com9"));
    windowsOnly("Lpt1", QStringLiteral("Lpt1"), device("Lpt1"));
    windowsOnly("LPT9", QStringLiteral("LPT9.tif"), device("LPT9"));
    // A superscript digit after COM counts like an ordinary one, while COM10 in the rows above
    // does not.
    windowsOnly("COM superscript", QStringLiteral("COM¹.jpg"), device("COM¹"));
}

// Checks both explicit rule sets on every platform, so the Windows rules are tested on Linux too,
// then checks that CheckNewName follows the host's rules.
void TestNameRules::checkNewName()
{
    QFETCH(QString, name);
    QFETCH(QString, unixReason);
    QFETCH(QString, windowsReason);

    const Status forUnix = CheckNewNameForUnix(name);
    // Both the verdict and the exact reason text must match; a taken name must give an empty
    // error.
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

// Each row gives a name and, as one string, the characters Windows refuses in it; an empty string
// means none are refused.
void TestNameRules::charactersRefusedOnWindowsFileSystems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused");

    QTest::newRow("none") << QStringLiteral("Harbour;2003-7-4;Bay;;.jpg") << QString();
    QTest::newRow("question") << QStringLiteral("Who is this?.jpg") << QStringLiteral("?");
    // Each refused character appears once, in the order it first occurs, though the colon occurs
    // twice in the name.
    QTest::newRow("each once, in order")
        << QStringLiteral("Time: 10:30 <here>?.jpg") << QStringLiteral(":<>?");
    QTest::newRow("all of them") << QStringLiteral("<>:\"|?*\\.jpg")
                                 << QStringLiteral("<>:\"|?*\\");
    // A control character is listed raw among the refused ones, not as a U+ code.
    QTest::newRow("control character")
        << (QStringLiteral("a") + QChar(0x1f) + QStringLiteral(".jpg")) << QString(QChar(0x1f));
    QTest::newRow("blank and dot are taken") << QStringLiteral("a . b .jpg") << QString();
}

void TestNameRules::charactersRefusedOnWindowsFileSystems()
{
    QFETCH(QString, name);
    QFETCH(QString, refused);

    QCOMPARE(CharactersRefusedOnWindowsFileSystems(name), refused);
}

// Rows give the error number the rename failed with, the new name, whether the folder's file
// system takes only Windows names, and the expected reason. A skip in the data function skips
// every row of renameFailureReason.
void TestNameRules::renameFailureReason_data()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows refuses these names before renaming");
#else
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("windowsNamesOnly");
    QTest::addColumn<QString>("reason");

    const QString notAccepted = QStringLiteral("the file system does not accept the name");
    // On a Windows-only file system an invalid-argument error is explained by the refused
    // characters, in order of first occurrence and separated by blanks.
    QTest::newRow("FAT card, question and colon")
        << int(EINVAL) << QStringLiteral("Who is this? 10:30.jpg") << true
        << QStringLiteral("the folder's file system does not take these characters in a name: "
                          "? :");
    QTest::newRow("FAT card, every character")
        << int(EINVAL) << QStringLiteral("<a>:\"b\"|c?*\\.jpg") << true
        << QStringLiteral("the folder's file system does not take these characters in a name: "
                          "< > : \" | ? * \\");
    // An illegal-sequence error is treated the same way, and a control character is named by its
    // U+ code, here U+0007.
    QTest::newRow("FAT card, control character")
        << int(EILSEQ) << (QStringLiteral("a") + QChar(0x7) + QStringLiteral(".jpg")) << true
        << QStringLiteral("the folder's file system does not take these characters in a name: "
                          "U+0007");
    QTest::newRow("FAT card, no such character")
        << int(EINVAL) << QStringLiteral("a.jpg") << true << notAccepted;
    // Without a Windows-only file system the '?' is not blamed, and the general reason is given.
    QTest::newRow("another file system")
        << int(EINVAL) << QStringLiteral("Who is this?.jpg") << false << notAccepted;
    // An existing name is reported as such, whatever characters it holds.
    QTest::newRow("name taken") << int(EEXIST) << QStringLiteral("Who is this?.jpg") << true
                                << QStringLiteral(
                                       "a file named \"Who is this?.jpg\" already exists");
#endif
}

void TestNameRules::renameFailureReason()
{
#if !defined(Q_OS_WIN)
    QFETCH(int, error);
    QFETCH(QString, newName);
    QFETCH(bool, windowsNamesOnly);
    QFETCH(QString, reason);

    QCOMPARE(QtFileService::renameFailureReason(error, newName, windowsNamesOnly), reason);
#endif
}

// Each row names a path, the file system type found for it in the mount table held in
// mountedFileSystemType, and whether that type takes only Windows names.
void TestNameRules::mountedFileSystemType_data()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows has no mount table");
#else
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("windowsNamesOnly");

    QTest::newRow("root") << QStringLiteral("/home/me/pictures") << QStringLiteral("ext4") << false;
    QTest::newRow("FAT card") << QStringLiteral("/media/card/DCIM")
                              << QStringLiteral("fuse.fusefat") << true;
    QTest::newRow("mount point itself")
        << QStringLiteral("/media/card") << QStringLiteral("fuse.fusefat") << true;
    // A deeper mount wins for paths under it: /media/card/inner lies on /media/card yet is tmpfs.
    QTest::newRow("mount within a mount")
        << QStringLiteral("/media/card/inner/a") << QStringLiteral("tmpfs") << false;
    // Mount points match whole path components, so /media/cardboard is not under /media/card and
    // falls to the root.
    QTest::newRow("name that starts like a mount point")
        << QStringLiteral("/media/cardboard") << QStringLiteral("ext4") << false;
    QTest::newRow("blank in the mount point, block device")
        << QStringLiteral("/media/my disk/DCIM") << QStringLiteral("fuseblk") << true;
    QTest::newRow("SSH share") << QStringLiteral("/home/me/server/photos")
                               << QStringLiteral("fuse.sshfs") << false;
    // When the type field is plain fuse, the driver comes from the source field and is joined to
    // it: fuse with source ntfs-3g gives fuse.ntfs-3g.
    QTest::newRow("driver named by the source")
        << QStringLiteral("/media/old") << QStringLiteral("fuse.ntfs-3g") << true;
    // A source of the form sshfs#host gives its part before the '#', here fuse.sshfs.
    QTest::newRow("SSH share of old")
        << QStringLiteral("/home/me/old server") << QStringLiteral("fuse.sshfs") << false;
    // Two mounts share /mnt/usb, and the later line in the table, the exFAT one, is the one found.
    QTest::newRow("later mount at the same point")
        << QStringLiteral("/mnt/usb/x") << QStringLiteral("fuse.exfat") << true;
#endif
}

void TestNameRules::mountedFileSystemType()
{
#if !defined(Q_OS_WIN)
    QFETCH(QString, path);
    QFETCH(QString, type);
    QFETCH(bool, windowsNamesOnly);

    // Lines follow the Linux mountinfo layout: mount id, parent id, device, root, mount point and
    // options, then optional fields up to a lone '-', then the type, the source and the superblock
    // options. Blanks in mount points are escaped as \040.
    const QByteArray mountInfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
        "30 22 0:41 / /media/card rw,nosuid,nodev shared:5 - fuse.fusefat fusefat rw,user_id=0\n"
        "31 30 0:42 / /media/card/inner rw shared:6 - tmpfs tmpfs rw\n"
        "32 22 8:17 / /media/my\\040disk rw,relatime - fuseblk /dev/sdb1 rw,allow_other\n"
        "33 22 0:43 / /home/me/server rw - fuse.sshfs me@host:/srv/photos rw,user_id=1000\n"
        "34 22 0:44 / /media/old rw - fuse ntfs-3g rw\n"
        "35 22 0:45 / /mnt/usb rw - fuse.sshfs me@host: rw\n"
        "36 22 0:46 / /mnt/usb rw master:3 - fuse.exfat /dev/sdc1 rw\n"
        "37 22 0:47 / /home/me/old\\040server rw - fuse sshfs#me@host: rw\n";
    const QByteArray found =
        FileServiceReasons::mountedFileSystemType(mountInfo, QFile::encodeName(path));
    QCOMPARE(QString::fromUtf8(found), type);
    // The type found alone decides the answer: fusefat, fuseblk, ntfs-3g and exfat types give
    // true; ext4, tmpfs and sshfs give false.
    QCOMPARE(FileServiceReasons::isWindowsFuseType(found), windowsNamesOnly);
#endif
}

QTEST_GUILESS_MAIN(TestNameRules)
#include "tst_namerules.moc"
