// A folder as it comes from a camera card and a phone: pictures stored on their side or mirrored
// and marked so, among files that cannot be shown. It is walked end to end with the Down key
// through the real window: every picture upright, every broken file saying why in the thumbnail
// box, no message stopping the walk, nothing renamed.

#include "catalogfixture.h"

#include "form2.h"
#include "imagebox.h"

#include <QLabel>
#include <QLineEdit>

namespace {

struct CardFile
{
    QString name;
    QByteArray bytes;
    // What the thumbnail box says in place, and the size label.
    QString message;
    QString size;
};

// Every picture is seen at 300 x 450, whichever way it is stored.
QList<CardFile> cardFiles()
{
    const QSize seen(300, 450);
    const auto oriented = [seen](int tag, const QByteArray &format) {
        const QImage stored = TestPictures::storedFor(TestPictures::orientationMark(seen), tag);
        return format == "tiff" ? TestPictures::tiffWithOrientation(stored, tag)
                                : TestPictures::jpegWithOrientation(stored, tag);
    };
    QList<CardFile> files;
    for (int tag = 1; tag <= 8; ++tag)
        files.append({u"IMG_000%1.JPG"_s.arg(tag), oriented(tag, "jpeg"), {}, u"300 x 450"_s});
    for (int tag : {3, 6})
        files.append({u"SCAN_000%1.TIF"_s.arg(tag), oriented(tag, "tiff"), {}, u"300 x 450"_s});

    const QByteArray whole = TestPictures::bytesOf(TestPictures::filled(seen, Qt::red), "jpeg");
    const QByteArray headers = TestPictures::jpegBeforeItsData(whole);
    const QString cannotShow = u"Cannot show this picture: %1."_s;
    files.append(
        {u"IMG_0101.JPG"_s, {}, cannotShow.arg(u"the file is empty"_s), u"picture size unknown"_s});
    files.append({u"IMG_0102.JPG"_s, headers,
                  cannotShow.arg(u"the file ends before the picture does"_s), u"300 x 450"_s});
    files.append({u"IMG_0103.JPG"_s,
                  QByteArray("\xFF\xD8") + TestPictures::exifBlock(6) + QByteArray("\xFF\xD9"),
                  cannotShow.arg(u"the file holds no picture data"_s), u"picture size unknown"_s});
    files.append({u"IMG_0104.JPG"_s, whole.left((headers.size() + whole.size()) / 2),
                  u"Shown in part: the file ends before the picture does."_s, u"300 x 450"_s});
    files.append({u"IMG_0105.JPG"_s,
                  TestPictures::bytesOf(TestPictures::filled(seen, Qt::red), "png"),
                  cannotShow.arg(u"the file is not a JPEG, GIF, BMP or TIFF picture"_s),
                  u"picture size unknown"_s});
    return files;
}

} // namespace

class tst_CameraFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void walkedEndToEndWithTheDownKey();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    QString m_startFolder;
};

void tst_CameraFolder::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_startFolder = QDir::currentPath();
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_CameraFolder::cleanup()
{
    m_fixture.reset();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

void tst_CameraFolder::walkedEndToEndWithTheDownKey()
{
    const QList<CardFile> files = cardFiles();
    for (const CardFile &file : files)
        QVERIFY(writeText(QDir(m_folder->path()).filePath(file.name), file.bytes));
    const QStringList before = namesIn(m_folder->path());
    m_fixture->remember(m_folder->path());
    tarvik &window = m_fixture->open();
    QCOMPARE(window.File1->ListCount(), int(files.size()));

    for (int row = 0; row < window.File1->ListCount(); ++row) {
        const QString name = window.File1->List(row);
        if (row == 0)
            QVERIFY(clickFile(*window.File1, name));
        else
            QTest::keyClick(window.File1, Qt::Key_Down);
        QCOMPARE(window.File1->ListIndex(), row);
        QCOMPARE(QApplication::focusWidget(), window.File1);
        QCOMPARE(window.filename->text(), name.chopped(4));
        const auto file = std::find_if(files.cbegin(), files.cend(),
                                       [&name](const CardFile &f) { return f.name == name; });
        QVERIFY(file != files.cend());
        // The thumbnail follows the record once decoded.
        QTRY_VERIFY(!window.thumbnailDecoding());
        QCOMPARE(window.Image1->message(), file->message);
        QCOMPARE(window.lblsize->text(), file->size);
        QVERIFY2(m_fixture->reporter.messages.isEmpty(),
                 qPrintable(m_fixture->reporter.messages.join(u'\n')));

        if (file->message.isEmpty()) {
            // Upright, in a portrait box.
            QVERIFY(window.Image1->Width() < window.Image1->Height());
            QCOMPARE(TestPictures::cornerColours(window.Image1->grab().toImage()),
                     u"red blue green white"_s);
        } else if (!window.Image1->Picture()) {
            // A click on what cannot be shown opens nothing and says nothing more.
            QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
            QVERIFY(!window.zoomView() || !window.zoomView()->isVisible());
            QCOMPARE(window.Image1->message(), file->message);
            QCOMPARE(QApplication::focusWidget(), window.File1);
            QVERIFY(m_fixture->reporter.messages.isEmpty());
        }
    }

    QCOMPARE(namesIn(m_folder->path()), before);
}

QTEST_MAIN(tst_CameraFolder)
#include "tst_camerafolder.moc"
