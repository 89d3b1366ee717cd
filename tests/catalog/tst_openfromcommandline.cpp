// Opening what the command line names: a folder, a picture in its folder, or something that cannot
// be opened, after which the window shows the folder it remembered.

#include "catalogfixture.h"

#include "combobox.h"
#include "nativename.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Each test opens the catalog window on the remembered folder, then hands it one command-line path
// and checks where the list, the folder box and the remembered folder end up, plus any reported
// message.
class tst_OpenFromCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Removing the root deletes every shared folder and picture at once, after the last test.
    void cleanupTestCase();
    void init();
    void cleanup();

    void opens_data();
    void opens();
    void whatCannotBeOpenedLeavesTheRememberedFolder_data();
    void whatCannotBeOpenedLeavesTheRememberedFolder();
    void aFolderThatCannotBeReadIsReported();
    void namesThatAreNotUtf8Open();

private:
    // Gives the cleaned absolute path of a name under the temporary root, so expected paths
    // compare equal to the window's.
    QString folder(const QString &relative) const;

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<CatalogFixture> m_fixture;
    // The working directory before the tests, put back in cleanup because init moves into trips.
    QString m_startFolder;
    // Set in init and remembered before the window opens, so the window starts there and falls
    // back to it after a failure.
    QString m_remembered;
};

// The folders are only read, so every test shares them.
void tst_OpenFromCommandLine::initTestCase()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_startFolder = QDir::currentPath();
    const QDateTime when(QDate(2004, 5, 6), QTime(12, 0));
    // The last entry is a folder whose name ends like a picture, for the row checking that a
    // folder is never taken for a picture.
    for (const char *relative : {"remembered", "trips", "trips/Mountain.jpg"})
        QVERIFY(QDir().mkpath(folder(QString::fromLatin1(relative))));
    QVERIFY(writePictures(folder(u"remembered"_s), {u"kept.jpg"_s}, when));
    // One name holds fields split by semicolons, one is a camera name, and one has empty fields.
    QVERIFY(writePictures(folder(u"trips"_s),
                          {u"Harbour;2003-7-4;Bay;Boats coming in;boats.jpg"_s, u"IMG_0042.JPG"_s,
                           u"Garden;1999-12-31;;.gif"_s},
                          when));
    QVERIFY(writePictures(folder(u"trips/Mountain.jpg"_s), {u"summit.tif"_s}, when));
}

void tst_OpenFromCommandLine::cleanupTestCase()
{
    m_root.reset();
}

void tst_OpenFromCommandLine::init()
{
    // Relative rows such as "." and "IMG_0042.JPG" resolve against this directory.
    QVERIFY(QDir::setCurrent(folder(u"trips"_s)));
    m_fixture = std::make_unique<CatalogFixture>();
    m_remembered = folder(u"remembered"_s);
    m_fixture->remember(m_remembered);
}

void tst_OpenFromCommandLine::cleanup()
{
    m_fixture.reset();
    QDir::setCurrent(m_startFolder);
}

QString tst_OpenFromCommandLine::folder(const QString &relative) const
{
    return QDir::cleanPath(m_root->filePath(relative));
}

void tst_OpenFromCommandLine::opens_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("title");

    const QString trips = folder(u"trips"_s);
    // A folder opens with no selection; a trailing separator or "." must end at the same cleaned
    // path.
    QTest::newRow("folder") << trips << trips << QString() << QString();
    QTest::newRow("folder with a separator at the end")
        << trips + u'/' << trips << QString() << QString();
    QTest::newRow("relative folder") << u"."_s << trips << QString() << QString();
    // The title expected is the first semicolon field, Harbour; a name with no field separator
    // keeps its whole stem, IMG_0042.
    QTest::newRow("picture") << trips + u"/Harbour;2003-7-4;Bay;Boats coming in;boats.jpg"_s
                             << trips << u"Harbour;2003-7-4;Bay;Boats coming in;boats.jpg"_s
                             << u"Harbour"_s;
    QTest::newRow("relative picture")
        << u"IMG_0042.JPG"_s << trips << u"IMG_0042.JPG"_s << u"IMG_0042"_s;
    QTest::newRow("folder named like a picture")
        << trips + u"/Mountain.jpg"_s << trips + u"/Mountain.jpg"_s << QString() << QString();
}

void tst_OpenFromCommandLine::opens()
{
    QFETCH(QString, path);
    QFETCH(QString, listed);
    QFETCH(QString, selected);
    QFETCH(QString, title);

    tarvik &window = m_fixture->open();
    QCOMPARE(window.File1->Path(), m_remembered);

    // A path that opens raises no message and moves the list, the folder box and the remembered
    // folder to it together.
    window.openFromCommandLine(path);
    QCOMPARE(m_fixture->reporter.messages, QStringList());
    QCOMPARE(window.File1->Path(), listed);
    QCOMPARE(window.directory->text(), listed);
    QCOMPARE(m_fixture->remembered(), listed);
    // Rows that open a folder expect an empty string from the list at its current index.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), selected);
    if (!selected.isEmpty())
        QCOMPARE(window.filename->text(), title);
}

void tst_OpenFromCommandLine::whatCannotBeOpenedLeavesTheRememberedFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    const QString missingFolder = folder(u"nowhere"_s);
    QTest::newRow("folder that does not exist")
        << missingFolder
        << u"The folder \"%1\" cannot be read: it does not exist."_s.arg(missingFolder);
    const QString missingPicture = folder(u"trips/gone.jpg"_s);
    QTest::newRow("picture that does not exist")
        << missingPicture
        << u"The picture \"%1\" cannot be opened: there is no such file."_s.arg(missingPicture);
    // When the folder itself is missing, the message names the folder and not the picture.
    const QString pictureInMissingFolder = folder(u"nowhere/gone.jpg"_s);
    QTest::newRow("picture in a folder that does not exist")
        << pictureInMissingFolder
        << u"The folder \"%1\" cannot be read: it does not exist."_s.arg(folder(u"nowhere"_s));
    // IMG_0042.JPG is a file, so a path continuing below it is reported whole as not a folder.
    const QString notAFolder = folder(u"trips/IMG_0042.JPG/more"_s);
    QTest::newRow("path through a file")
        << notAFolder << u"The folder \"%1\" cannot be read: it is not a folder."_s.arg(notAFolder);
}

void tst_OpenFromCommandLine::whatCannotBeOpenedLeavesTheRememberedFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, message);

    tarvik &window = m_fixture->open();
    window.openFromCommandLine(path);
    // Exactly one message, and the window still lists only kept.jpg from the remembered folder.
    QCOMPARE(m_fixture->reporter.messages, QStringList{message});
    QCOMPARE(window.File1->Path(), m_remembered);
    QCOMPARE(window.directory->text(), m_remembered);
    QCOMPARE(m_fixture->remembered(), m_remembered);
    QCOMPARE(listed(*window.File1), QStringList{u"kept.jpg"_s});
}

void tst_OpenFromCommandLine::aFolderThatCannotBeReadIsReported()
{
    tarvik &window = m_fixture->open();
    const QString trips = folder(u"trips"_s);
    // Listing fails only for trips, so reading the remembered folder at start still works and the
    // failure comes from the switch.
    m_fixture->files.failing.insert(SwitchableFileService::ListFiles);
    m_fixture->files.failingFolder = trips;

    window.openFromCommandLine(trips);
    QCOMPARE(m_fixture->reporter.messages, QStringList{u"listing failed: "_s + trips});
    QCOMPARE(window.File1->Path(), m_remembered);
    QCOMPARE(window.directory->text(), m_remembered);
    QCOMPARE(m_fixture->remembered(), m_remembered);
}

void tst_OpenFromCommandLine::namesThatAreNotUtf8Open()
{
#if defined(Q_OS_UNIX)
    // "Zürich" written by a system that used Latin-1: ü is the single byte FC, in the folder's
    // name and the picture's, as a shell passes them on.
    const QByteArray folderBytes = QFile::encodeName(folder(u"trips"_s)) + "/Z\xfcrich";
    // The location field also carries the byte FC, to test how a name that is not UTF-8 is shown.
    const QByteArray pictureBytes = folderBytes + "/Lake;2001-7-1;Z\xfcrich;calm;water.jpg";
    QByteArray picture;
    {
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(TestPictures::filled(QSize(120, 90), Qt::blue).save(&buffer, "JPEG"));
    }
    // POSIX calls take the raw bytes as they are, and O_EXCL makes the create fail if the picture
    // already exists.
    QCOMPARE(::mkdir(folderBytes.constData(), 0755), 0);
    const int fd = ::open(pictureBytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, picture.constData(), size_t(picture.size())), ssize_t(picture.size()));
    ::close(fd);
    // Runs even when a check fails, so trips again holds only the shared folders and pictures.
    const auto removeAgain = qScopeGuard([&] {
        ::unlink(pictureBytes.constData());
        ::rmdir(folderBytes.constData());
    });

    tarvik &window = m_fixture->open();
    // The window gets the decoded name, as it would from a shell, and must still reach the folder
    // and the file.
    window.openFromCommandLine(DecodeNativeName(pictureBytes));
    QCOMPARE(m_fixture->reporter.messages, QStringList());
    QCOMPARE(window.File1->Path(), DecodeNativeName(folderBytes));
    QCOMPARE(m_fixture->remembered(), DecodeNativeName(folderBytes));
    // The only picture in the folder, so index 0.
    QCOMPARE(window.File1->ListIndex(), 0);
    // The undecodable byte shows as U+FFFD in the location field while the file still opens.
    QCOMPARE(window.piclocation->Text(), u"Z\uFFFDrich"_s);
    // The size label proves the picture was read and decoded, not just listed.
    QCOMPARE(window.lblsize->text(), u"120 x 90"_s);
#else
    QSKIP("File names are text on this system.");
#endif
}

QTEST_MAIN(tst_OpenFromCommandLine)
#include "tst_openfromcommandline.moc"
