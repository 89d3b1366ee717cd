/*
 * Tests how a picture is fitted and captioned as a thumbnail, how ShowThumbnail loads it with a
 * QtPictureLoader into an ImageBox and writes its size to a QLabel, and how an ImageBox takes
 * clicks, drags and fractional placements. Before each test init builds a fresh window holding the
 * box, placed at thumbnailBox, and the caption label; cleanup deletes the window and with it both
 * children. Pictures are written as JPEG files into a temporary folder kept for the whole run;
 * writePicture and writeBytes return an empty path when writing fails, which the tests check. The
 * fitting rows give worked numbers for a 201-pixel square box at (8, 56).
 */
#include "caughtdrag.h"
#include "imagebox.h"
#include "qtpictureloader.h"
#include "testpictures.h"
#include "thumbnail.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Needed so ImagePlacement can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(ImagePlacement)

namespace {

QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

ImagePlacement placementOf(const ImageBox &image)
{
    // The box's four float values as an ImagePlacement, so a test can compare a whole placement at
    // once.
    return {image.Left(), image.Top(), image.Width(), image.Height()};
}

using DraggedImageBox = CaughtDrag<ImageBox>;

} // namespace

class tst_Thumbnail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fitThumbnail_data();
    void fitThumbnail();
    void formatPictureSize_data();
    void formatPictureSize();
    void showThumbnail_data();
    void showThumbnail();
    void secondPictureReplacesFirst();
    void failedLoadSaysWhyInPlace_data();
    void failedLoadSaysWhyInPlace();
    void pictureShownInPartSaysWhatIsMissing();
    void showsThePictureUpright_data();
    void showsThePictureUpright();
    void imageBoxClick();
    void imageBoxDragOffersThePicturesFile_data();
    void imageBoxDragOffersThePicturesFile();
    void imageBoxDragThroughTheWindowSystem();
    void imageBoxFractionsAndNaturalSize();

private:
    QString writePicture(const QString &name, QSize size, QColor color = Qt::darkGreen);
    QString writeBytes(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    QtPictureLoader m_loader;
    // Owns m_image and m_size; both are deleted with it in cleanup.
    QWidget *m_window = nullptr;
    ImageBox *m_image = nullptr;
    QLabel *m_size = nullptr;
};

void tst_Thumbnail::init()
{
    QVERIFY(m_dir.isValid());
    m_window = new QWidget;
    m_window->resize(600, 400);
    m_image = new ImageBox(m_window);
    m_image->place(thumbnailBox);
    m_size = new QLabel(QStringLiteral("picture size"), m_window);
    m_window->show();
}

void tst_Thumbnail::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

QString tst_Thumbnail::writePicture(const QString &name, QSize size, QColor color)
{
    const QString path = m_dir.filePath(name);
    // An empty path on failure; callers check for it.
    if (!filled(size, color).save(path, "jpeg"))
        return {};
    return path;
}

QString tst_Thumbnail::writeBytes(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // A short write counts as failure, as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void tst_Thumbnail::fitThumbnail_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<ImagePlacement>("expected");

    // Square pictures, however small, fill the whole box, and so does a picture with a zero side.
    const ImagePlacement wholeBox{8, 56, 201, 201};
    QTest::newRow("square") << QSize(640, 640) << wholeBox;
    QTest::newRow("tiny square") << QSize(1, 1) << wholeBox;
    // 4000 x 3000 takes the full width 201; height 201 * 3000 / 4000 = 150.75, centred: top 56 +
    // (201 - 150.75) / 2 = 81.125.
    QTest::newRow("4000 x 3000") << QSize(4000, 3000) << ImagePlacement{8, 81.125f, 201, 150.75f};
    // The portrait form of the row above: width 150.75, left 8 + 25.125 = 33.125.
    QTest::newRow("3000 x 4000") << QSize(3000, 4000) << ImagePlacement{33.125f, 56, 150.75f, 201};
    // A picture smaller than the box is enlarged: height 100.5, top 56 + 50.25 = 106.25.
    QTest::newRow("2 x 1") << QSize(2, 1) << ImagePlacement{8, 106.25f, 201, 100.5f};
    QTest::newRow("no width") << QSize(0, 300) << wholeBox;
    QTest::newRow("no height") << QSize(300, 0) << wholeBox;
    QTest::newRow("no size") << QSize(0, 0) << wholeBox;
    // 201 x 3 / 1000 has no exact binary form: the double result is kept in single precision.
    QTest::newRow("1000 x 3") << QSize(1000, 3)
                              << ImagePlacement{8, float(56 + (201 - double(float(0.603))) / 2),
                                                201, float(0.603)};
}

void tst_Thumbnail::fitThumbnail()
{
    QFETCH(QSize, pictureSize);
    QFETCH(ImagePlacement, expected);

    const ImagePlacement placement = FitThumbnail(pictureSize);

    QCOMPARE(placement.Left, expected.Left);
    QCOMPARE(placement.Top, expected.Top);
    QCOMPARE(placement.Width, expected.Width);
    QCOMPARE(placement.Height, expected.Height);
}

void tst_Thumbnail::formatPictureSize_data()
{
    QTest::addColumn<QSizeF>("naturalSize");
    QTest::addColumn<QString>("expected");

    // The caption uses the system locale's decimal point, so the expected text is built with it.
    const QString point = QLocale::system().decimalPoint();
    QTest::newRow("640 x 480") << QSizeF(640, 480) << "640 x 480";
    QTest::newRow("1024 x 768") << QSizeF(1024, 768) << "1024 x 768";
    // 12000 is written without a group separator.
    QTest::newRow("no group separator") << QSizeF(12000, 9000) << "12000 x 9000";
    QTest::newRow("fraction") << QSizeF(150.75f, 201)
                              << QStringLiteral("150") + point + QStringLiteral("75 x 201");
    // A float third is written with seven digits after the point.
    QTest::newRow("seven digits") << QSizeF(float(1.0 / 3), 2)
                                  << QStringLiteral("0") + point + QStringLiteral("3333333 x 2");
}

void tst_Thumbnail::formatPictureSize()
{
    QFETCH(QSizeF, naturalSize);
    QFETCH(QString, expected);

    QCOMPARE(FormatPictureSize(naturalSize), expected);
}

void tst_Thumbnail::showThumbnail_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<ImagePlacement>("expected");
    QTest::addColumn<QRect>("pixels");

    // The fitted floats and the pixel rect the widget gets: 81.125 rounds to 81 and 150.75 to 151.
    QTest::newRow("landscape") << QSize(640, 480) << "640 x 480"
                               << ImagePlacement{8, 81.125f, 201, 150.75f}
                               << QRect(8, 81, 201, 151);
    QTest::newRow("portrait") << QSize(480, 640) << "480 x 640"
                              << ImagePlacement{33.125f, 56, 150.75f, 201}
                              << QRect(33, 56, 151, 201);
    QTest::newRow("square") << QSize(300, 300) << "300 x 300" << ImagePlacement{8, 56, 201, 201}
                            << QRect(8, 56, 201, 201);
    // A 40 x 20 picture is stretched to the box width: 201 x 100.5 at top 106.25, in pixels 106
    // and 101.
    QTest::newRow("smaller than the box")
        << QSize(40, 20) << "40 x 20" << ImagePlacement{8, 106.25f, 201, 100.5f}
        << QRect(8, 106, 201, 101);
}

void tst_Thumbnail::showThumbnail()
{
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(ImagePlacement, expected);
    QFETCH(QRect, pixels);
    const QString path = writePicture(QStringLiteral("Title;2003-7-4;Tallinn.jpg"), size);
    QVERIFY(!path.isEmpty());

    ShowThumbnail(m_loader, path, *m_image, *m_size);

    QCOMPARE(m_size->text(), caption);
    QCOMPARE(placementOf(*m_image), expected);
    QCOMPARE(m_image->geometry(), pixels);
    // The picture is stretched to the placement, not drawn at its own size.
    QVERIFY(m_image->Stretch());
    QVERIFY(m_image->isVisible());
    QVERIFY(m_image->message().isEmpty());
    QVERIFY(m_image->Picture());
    // The picture keeps its full size while its thumbnail fits within the 201-pixel box.
    QCOMPARE(m_image->Picture()->size(), size);
    const QSize thumbnail = m_image->Picture()->thumbnail().size();
    QVERIFY(thumbnail.width() <= 201 && thumbnail.height() <= 201);
}

void tst_Thumbnail::secondPictureReplacesFirst()
{
    const QString first = writePicture(QStringLiteral("first.jpg"), QSize(480, 640), Qt::red);
    const QString second = writePicture(QStringLiteral("second.jpg"), QSize(800, 200), Qt::blue);
    ShowThumbnail(m_loader, first, *m_image, *m_size);
    // Held by the test, as another view would hold it, while the box moves on to the second
    // picture.
    const PictureRef firstPicture = m_image->Picture();

    ShowThumbnail(m_loader, second, *m_image, *m_size);

    QVERIFY(m_image->message().isEmpty());
    QCOMPARE(m_size->text(), QStringLiteral("800 x 200"));
    // 800 x 200: height 201 / 4 = 50.25, top 56 + (201 - 50.25) / 2 = 131.375.
    QCOMPARE(placementOf(*m_image), (ImagePlacement{8, 131.375f, 201, 50.25f}));
    QVERIFY(m_image->Picture() != firstPicture);
    QCOMPARE(m_image->Picture()->size(), QSize(800, 200));
    // A picture still held elsewhere, as the zoom view does, stays whole.
    QCOMPARE(firstPicture->size(), QSize(480, 640));
}

void tst_Thumbnail::failedLoadSaysWhyInPlace_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");

    // A whole JPEG, from which the truncated row below keeps only the part before its picture
    // data.
    const QByteArray jpeg = TestPictures::bytesOf(filled(QSize(640, 480), Qt::red), "jpeg");
    QTest::newRow("not a picture")
        << QByteArray("not a picture at all")
        << "Cannot show this picture: the file is not a JPEG, GIF, BMP or TIFF picture."
        << "picture size unknown";
    QTest::newRow("empty") << QByteArray() << "Cannot show this picture: the file is empty."
                           << "picture size unknown";
    // The header was read: the size is known.
    QTest::newRow("cut before its picture data")
        << TestPictures::jpegBeforeItsData(jpeg)
        << "Cannot show this picture: the file ends before the picture does."
        << "640 x 480";
}

void tst_Thumbnail::failedLoadSaysWhyInPlace()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    // A good picture is shown first, so each row checks that a failure replaces it: no picture,
    // the whole box, the message in it.
    const QString good = writePicture(QStringLiteral("good.jpg"), QSize(640, 480));
    ShowThumbnail(m_loader, good, *m_image, *m_size);
    QVERIFY(m_image->message().isEmpty());
    const QString broken = writeBytes(QStringLiteral("Broken;2003-7-4.jpg"), bytes);
    QVERIFY(!broken.isEmpty());

    ShowThumbnail(m_loader, broken, *m_image, *m_size);

    QCOMPARE(m_image->message(), message);
    QVERIFY(!m_image->Picture());
    QCOMPARE(placementOf(*m_image), (ImagePlacement{8, 56, 201, 201}));
    QVERIFY(m_image->isVisible());
    QCOMPARE(m_size->text(), caption);

    // The next good picture clears the message again.
    ShowThumbnail(m_loader, good, *m_image, *m_size);
    QVERIFY(m_image->message().isEmpty());
    QCOMPARE(m_size->text(), QStringLiteral("640 x 480"));
}

void tst_Thumbnail::pictureShownInPartSaysWhatIsMissing()
{
    const QByteArray jpeg = TestPictures::bytesOf(filled(QSize(640, 480), Qt::red), "jpeg");
    // The length of the part before the picture data; the file below keeps that and half of what
    // follows, e.g. 600 of 2000 bytes gives 600 + 700 = 1300.
    const qsizetype dataStarts = TestPictures::jpegBeforeItsData(jpeg).size();
    const QString path = writeBytes(QStringLiteral("cut.jpg"),
                                    jpeg.left(dataStarts + (jpeg.size() - dataStarts) / 2));
    QVERIFY(!path.isEmpty());

    ShowThumbnail(m_loader, path, *m_image, *m_size);

    QVERIFY(m_image->Picture());
    QCOMPARE(m_image->message(),
             QStringLiteral("Shown in part: the file ends before the picture does."));
    QCOMPARE(m_size->text(), QStringLiteral("640 x 480"));
    QCOMPARE(placementOf(*m_image), FitThumbnail(QSize(640, 480)));
    // The part that is there is drawn, the note over its foot.
    const QImage drawn = m_image->grab().toImage();
    // A pixel near the top middle is the picture's red, so the decoded upper part is drawn.
    const QRgb top = drawn.pixel(drawn.width() / 2, 5);
    QVERIFY(qRed(top) > 200 && qGreen(top) < 60 && qBlue(top) < 60);
}

void tst_Thumbnail::showsThePictureUpright_data()
{
    // The rows come from TestPictures, with a format and a tag column.
    TestPictures::addOrientationRows();
}

// Whichever way it was stored, the picture is drawn upright, in a box of its upright shape, with
// its upright size.
void tst_Thumbnail::showsThePictureUpright()
{
    QFETCH(QByteArray, format);
    QFETCH(int, tag);
    const QString path = m_dir.filePath(QStringLiteral("turned.") + QString::fromLatin1(format));
    // A 300 x 450 picture stored turned as the row's tag says.
    QVERIFY(TestPictures::writeOriented(path, QSize(300, 450), tag, format));

    ShowThumbnail(m_loader, path, *m_image, *m_size);

    QVERIFY(m_image->message().isEmpty());
    QCOMPARE(m_size->text(), QStringLiteral("300 x 450"));
    // Upright, 300 x 450 fills the box height: width 201 * 300 / 450 = 134, left 8 + (201 - 134) /
    // 2 = 41.5.
    QCOMPARE(placementOf(*m_image), (ImagePlacement{41.5f, 56, 134, 201}));
    QCOMPARE(TestPictures::cornerColours(m_image->grab().toImage()),
             QStringLiteral("red blue green white"));
}

void tst_Thumbnail::imageBoxClick()
{
    QSignalSpy clicks(m_image, &ImageBox::Click);

    // Only the left button raises Click; the box never takes the focus.
    QTest::mouseClick(m_image, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(clicks.count(), 1);

    QTest::mouseClick(m_image, Qt::RightButton, {}, QPoint(100, 100));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(m_image->focusPolicy(), Qt::NoFocus);
}

void tst_Thumbnail::imageBoxDragOffersThePicturesFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Qt::MouseButton>("button");
    // Pixels moved with the button down, beyond the application's start-drag distance.
    QTest::addColumn<int>("beyondDistance");
    // What other programs are given, as text/uri-list; empty when nothing is dragged.
    QTest::addColumn<QByteArray>("uris");
    QTest::addColumn<int>("clicks");

    const QString record = QStringLiteral("/photos/Anna;2001-5-4;Rome;Trip;family;sea.jpg");
    // A move of exactly the start-drag distance already counts as a drag.
    QTest::newRow("dragged at the distance")
        << record << Qt::LeftButton << 0
        << QByteArray("file:///photos/Anna;2001-5-4;Rome;Trip;family;sea.jpg\r\n") << 0;
    // A space in the name is percent-encoded in the URI.
    QTest::newRow("dragged further") << QStringLiteral("/photos/IMG 0002.JPG") << Qt::LeftButton
                                     << 40 << QByteArray("file:///photos/IMG%200002.JPG\r\n") << 0;
    // A byte that is not UTF-8 text reaches the other program as that byte.
    QTest::newRow("a name that is not UTF-8")
        << QStringLiteral(u"/photos/caf\xDCE9.jpg") << Qt::LeftButton << 0
        << QByteArray("file:///photos/caf%E9.jpg\r\n") << 0;
    // One pixel short of the distance: no drag, and the release is a click.
    QTest::newRow("short of the distance: a click")
        << record << Qt::LeftButton << -1 << QByteArray() << 1;
    // With no file path there is nothing to offer, so even a long move ends as a click.
    QTest::newRow("no file told: a click")
        << QString() << Qt::LeftButton << 40 << QByteArray() << 1;
    // The right button neither drags nor clicks.
    QTest::newRow("the right button drags nothing")
        << record << Qt::RightButton << 40 << QByteArray() << 0;
}

void tst_Thumbnail::imageBoxDragOffersThePicturesFile()
{
    QFETCH(QString, path);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, beyondDistance);
    QFETCH(QByteArray, uris);
    QFETCH(int, clicks);

    // The test reads the drags count and the offered mime data from this box.
    DraggedImageBox image(m_window);
    image.place(thumbnailBox);
    image.setPicturePath(path);
    image.show();
    QSignalSpy clicked(&image, &ImageBox::Click);

    const QPoint pressed(50, 100);
    const QPoint moved = pressed + QPoint(QApplication::startDragDistance() + beyondDistance, 0);
    // The move stays inside the box, so press, move and release all reach it.
    QVERIFY(image.rect().contains(moved));
    QTest::mousePress(&image, button, {}, pressed);
    QTest::mouseMove(&image, moved);
    QTest::mouseRelease(&image, button, {}, moved);

    QCOMPARE(image.drags, uris.isEmpty() ? 0 : 1);
    if (!uris.isEmpty()) {
        QVERIFY(image.offered->hasUrls());
        QCOMPARE(image.offered->data(QStringLiteral("text/uri-list")), uris);
    }
    // A drag is no click; a click after it is one as ever.
    QCOMPARE(clicked.size(), clicks);
    // After any of the rows, a plain click is counted as one more.
    QTest::mouseClick(&image, Qt::LeftButton, {}, pressed);
    QCOMPARE(clicked.size(), clicks + 1);
}

// The drag itself, the picture under the pointer, which the offscreen platform ends at once as
// given up: no Click, and the box is ready for the next one.
void tst_Thumbnail::imageBoxDragThroughTheWindowSystem()
{
    const QString path = writePicture(QStringLiteral("Dragged;2001-5-4.jpg"), QSize(300, 200));
    QVERIFY(!path.isEmpty());
    ShowThumbnail(m_loader, path, *m_image, *m_size);
    // The thumbnail is loaded, so there is a picture to drag.
    QVERIFY(!m_image->image().isNull());
    m_image->setPicturePath(path);
    QCOMPARE(m_image->picturePath(), path);
    QSignalSpy clicked(m_image, &ImageBox::Click);

    const QPoint pressed = m_image->rect().center();
    QTest::mousePress(m_image, Qt::LeftButton, {}, pressed);
    QTest::mouseMove(m_image, pressed + QPoint(QApplication::startDragDistance(), 0));
    // Released back at the press point, yet the drag already started, so no Click follows.
    QTest::mouseRelease(m_image, Qt::LeftButton, {}, pressed);
    QCOMPARE(clicked.size(), 0);
    QTest::mouseClick(m_image, Qt::LeftButton, {}, pressed);
    QCOMPARE(clicked.size(), 1);
}

void tst_Thumbnail::imageBoxFractionsAndNaturalSize()
{
    ImageBox zoomed(m_window);
    const Result<PictureRef> picture =
        m_loader.load(writePicture(QStringLiteral("zoom.jpg"), QSize(640, 480)), QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));

    zoomed.setPicture(*picture);
    // setPicture sizes the box to the picture's own size, 640 x 480.
    QCOMPARE(zoomed.Width(), 640.0f);
    QCOMPARE(zoomed.Height(), 480.0f);
    QCOMPARE(zoomed.size(), QSize(640, 480));

    // Fractions are kept as given and rounded to the nearest pixel for the widget.
    zoomed.setStretch(true);
    zoomed.setLeft(51.2f);
    zoomed.setTop(15.36f);
    zoomed.setWidth(66.67f);
    zoomed.setHeight(50);
    QCOMPARE(zoomed.Top(), 15.36f);
    // Rounded to the nearest pixel: 51.2 to 51, 15.36 to 15, 66.67 to 67.
    QCOMPARE(zoomed.geometry(), QRect(51, 15, 67, 50));

    zoomed.place({7.5f, 0.49f, 100.5f, 20.25f});
    QCOMPARE(placementOf(zoomed), (ImagePlacement{7.5f, 0.49f, 100.5f, 20.25f}));
    // 7.5 rounds to 8, 0.49 to 0, 100.5 to 101 and 20.25 to 20.
    QCOMPARE(zoomed.geometry(), QRect(8, 0, 101, 20));
    // Placing the box keeps the same picture.
    QCOMPARE(zoomed.Picture(), *picture);
}

QTEST_MAIN(tst_Thumbnail)
#include "tst_thumbnail.moc"
