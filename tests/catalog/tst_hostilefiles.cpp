// What the folder and its files can do to the catalog window: vanish, carry names at the file
// system's limits, or hold no picture at all. Nothing is lost and the window goes on.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "imagebox.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

class tst_HostileFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void folderRemovedWhileListed();
    void namesAtTheLengthLimit_data();
    void namesAtTheLengthLimit();
    void brokenPicturesStillLoadAndSaveTheirRecords_data();
    void brokenPicturesStillLoadAndSaveTheirRecords();
    void nameThatIsNotUtf8IsShownButNotEdited();

private:
    // Path of the temporary folder made in init; it is only valid between init and cleanup.
    QString folder() const { return m_folder->path(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    // Each picture made by writePictures gets this time, and its day is the one the length test
    // expects in the composed name after a save.
    const QDateTime m_fileTime{QDate(2004, 5, 6), QTime(9, 15)};
};

void tst_HostileFiles::init()
{
    // Qt Test runs init before every test function and every data row, so each row starts in a new
    // empty folder.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_HostileFiles::cleanup()
{
    // The fixture is released before the temporary folder it was pointed at is deleted.
    m_fixture.reset();
    m_folder.reset();
}

// The listed folder is a subfolder, so removing it takes the whole folder away while the window
// still lists its two pictures.
void tst_HostileFiles::folderRemovedWhileListed()
{
    const QString listed = QDir(folder()).filePath(u"card"_s);
    QVERIFY(QDir().mkpath(listed));
    QVERIFY(writePictures(listed, {u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s}, m_fileTime));
    m_fixture->remember(listed);
    tarvik &window = m_fixture->open();
    // The first picture is opened while the folder still exists, so the second click is the first
    // thing that meets the missing folder.
    QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));

    // The memory card is pulled.
    QVERIFY(QDir(listed).removeRecursively());
    // Clicking a picture that is gone must not fail silently: every message reported must name
    // that picture.
    QVERIFY(clickFile(*window.File1, u"IMG_0002.JPG"_s));
    QVERIFY(!m_fixture->reporter.messages.isEmpty());
    for (const QString &message : std::as_const(m_fixture->reporter.messages))
        QVERIFY2(message.contains(u"IMG_0002.JPG"_s), qPrintable(message));

    // Old messages are cleared so the count below covers only what the save reports.
    m_fixture->reporter.messages.clear();
    QTest::mouseClick(window.update, Qt::LeftButton);
    // A save of the vanished picture gives exactly one message, again naming the picture.
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(u"IMG_0002.JPG"_s),
             qPrintable(m_fixture->reporter.messages.first()));
    // The save does not recreate the folder that was taken away.
    QVERIFY(!QFileInfo::exists(listed));
}

void tst_HostileFiles::namesAtTheLengthLimit_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("saved");

    // "IMG_0001;2004-5-6;;" and ".JPG" take 23 bytes.
    QTest::newRow("255 bytes") << QString(232, u'd') << true;
    QTest::newRow("256 bytes") << QString(233, u'd') << false;
    // Two bytes each in UTF-8.
    QTest::newRow("255 bytes of accents") << QString(116, u'é') << true;
    QTest::newRow("256 bytes of accents") << QString(115, u'é') + u"xxx"_s << false;
}

void tst_HostileFiles::namesAtTheLengthLimit()
{
    QFETCH(QString, description);
    QFETCH(bool, saved);

    QVERIFY(writePictures(folder(), {u"IMG_0001.JPG"_s}, m_fileTime));
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();
    QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
    window.picdescription->setText(description);
    QTest::mouseClick(window.update, Qt::LeftButton);

    const QString composed = u"IMG_0001;2004-5-6;;"_s + description + u".JPG"_s;
    // A saved description renames the file to the composed name; a refused one leaves the old name
    // as the folder's only entry.
    QCOMPARE(namesIn(folder()), QStringList{saved ? composed : u"IMG_0001.JPG"_s});
    // A refused name is reported once, naming the file, and the typed description stays in the
    // field so nothing typed is lost.
    QCOMPARE(m_fixture->reporter.messages.size(), saved ? 0 : 1);
    if (!saved) {
        QVERIFY(m_fixture->reporter.messages.first().contains(u"IMG_0001.JPG"_s));
        QCOMPARE(window.picdescription->text(), description);
    }
}

void tst_HostileFiles::brokenPicturesStillLoadAndSaveTheirRecords_data()
{
    QTest::addColumn<QByteArray>("contents");
    // What the thumbnail box says in place.
    QTest::addColumn<QString>("shown");

    // A cut-short JPEG is made by writing a whole picture to the system temp folder and keeping
    // only its first third in memory.
    QByteArray truncated;
    {
        const QString whole = QDir(QDir::tempPath()).filePath(u"tarvik-whole.jpg"_s);
        QVERIFY(writePicture(whole, QSize(300, 200)));
        QFile file(whole);
        QVERIFY(file.open(QIODevice::ReadOnly));
        truncated = file.read(file.size() / 3);
        // The whole file is deleted once its bytes are read; only the truncated copy goes into the
        // row.
        file.remove();
    }
    const QString notAPicture =
        u"Cannot show this picture: the file is not a JPEG, GIF, BMP or TIFF picture."_s;
    // Each row pairs the file's bytes with the exact message the thumbnail box must show in place
    // of the picture.
    QTest::newRow("empty") << QByteArray() << u"Cannot show this picture: the file is empty."_s;
    QTest::newRow("text") << QByteArray("these are not the pixels you are looking for")
                          << notAPicture;
    // A third of a small picture of one colour is all headers.
    QTest::newRow("JPEG cut short")
        << truncated << u"Cannot show this picture: the file ends before the picture does."_s;
    // A valid PNG saved under a .jpg name is expected to get the same message as plain text.
    QTest::newRow("PNG under a picture name") << [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TestPictures::filled(QSize(20, 20), Qt::red).save(&buffer, "PNG");
        return bytes;
    }() << notAPicture;
    // The header bytes are assembled by hand; the row expects the megapixel-limit message, not a
    // decode attempt.
    QTest::newRow("GIF claiming 65535 x 65535") << [] {
        QByteArray bytes("GIF89a");
        bytes.append("\xff\xff\xff\xff\x00\x00\x00", 7);
        bytes.append("\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b", 16);
        return bytes;
    }() << u"Cannot show this picture: the picture is larger than 250 megapixels."_s;
}

void tst_HostileFiles::brokenPicturesStillLoadAndSaveTheirRecords()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, shown);

    // The record is read from the name's fields, so location, description and date must load even
    // though the picture cannot be shown.
    const QString name = u"Attic;2005-6-7;Loft;dusty;box.jpg"_s;
    QVERIFY(writeText(QDir(folder()).filePath(name), contents));
    // A readable picture sits beside the broken one in the folder.
    QVERIFY(writePictures(folder(), {u"good.jpg"_s}, m_fileTime));
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();

    QVERIFY(clickFile(*window.File1, name));
    QCOMPARE(window.piclocation->Text(), u"Loft"_s);
    QCOMPARE(window.picdescription->text(), u"dusty"_s);
    QCOMPARE(window.dtpick->date(), QDate(2005, 6, 7));
    QTRY_COMPARE(window.Image1->message(), shown);
    // A broken picture is shown as a message in the box, not reported as an error.
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u" too"_s);
    // Typing " too" after the description and saving renames the file.
    QTest::mouseClick(window.update, Qt::LeftButton);
    QVERIFY(namesIn(folder()).contains(u"Attic;2005-6-7;Loft;dusty too;box.jpg"_s));
    // The bytes are as they were: renaming never writes a picture.
    QFile saved(QDir(folder()).filePath(u"Attic;2005-6-7;Loft;dusty too;box.jpg"_s));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The renamed file must hold exactly the bytes written, including the empty and truncated
    // ones.
    QCOMPARE(saved.readAll(), contents);
}

void tst_HostileFiles::nameThatIsNotUtf8IsShownButNotEdited()
{
#if defined(Q_OS_UNIX)
    // "Zürich" written by a system that used Latin-1: ü is the single byte FC.
    const QByteArray latin1 = QByteArray("Lake;2001-7-1;Z\xfcrich;calm;water.jpg");
    QByteArray picture;
    {
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(TestPictures::filled(QSize(120, 90), Qt::blue).save(&buffer, "JPEG"));
    }
    // The path is built as raw bytes because the name is not valid UTF-8 and cannot round-trip
    // through QString.
    const QByteArray path = QFile::encodeName(folder()) + '/' + latin1;
    // O_EXCL makes the call fail if a file of that name already exists, so the test always writes
    // a new file.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, picture.constData(), size_t(picture.size())), ssize_t(picture.size()));
    ::close(fd);
    QVERIFY(writePictures(folder(), {u"plain.jpg"_s}, m_fileTime));
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();

    // Listed, readable, and shown.
    const QString shownName = u"Lake;2001-7-1;Z\uFFFDrich;calm;water.jpg"_s;
    // Both the Latin-1 file and the plain one are listed.
    QCOMPARE(window.File1->ListCount(), 2);
    // The Latin-1 file is expected in the first row.
    const QModelIndex entry = window.File1->model()->index(0, 0);
    // The byte that is not UTF-8 shows as the replacement character U+FFFD.
    QCOMPARE(entry.data().toString(), shownName);
    window.File1->setListIndex(0);
    // The picture still decodes, so its size is shown.
    QCOMPARE(window.lblsize->text(), u"120 x 90"_s);
    QCOMPARE(window.piclocation->Text(), u"Z\uFFFDrich"_s);
    QCOMPARE(window.picdescription->text(), u"calm"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    // Saving it is refused, and the file keeps its very bytes.
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u" lake"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    // The save is refused once, and the message names the file as shown.
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(shownName),
             qPrintable(m_fixture->reporter.messages.first()));
    struct stat info;
    // The file still exists under its original bytes, so it was not renamed.
    QCOMPARE(::stat(path.constData(), &info), 0);
    QCOMPARE(m_fixture->files.listFiles(folder())->size(), 2);
    // The refused edit stays pending in the window.
    QCOMPARE(window.isChanged(), true);
#else
    // Only Unix systems store names as bytes; elsewhere the case cannot arise.
    QSKIP("file names are text on this system");
#endif
}

QTEST_MAIN(tst_HostileFiles)
#include "tst_hostilefiles.moc"
