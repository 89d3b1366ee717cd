/*
 * Checks that the picture loader opens JPEG, GIF, BMP and TIFF files by their content and makes a
 * thumbnail that fits a bound. It also checks that the loader renders at other sizes even after
 * the file is renamed or deleted, and refuses files that are not pictures, or that claim huge
 * sizes, with a reason that names the file. Whole pictures come from TestPictures, while BMP, GIF
 * and TIFF bytes are built here so that headers and pages are exactly controlled. Results are
 * judged by their size and the colour at their centre.
 */
#include "qtpictureloader.h"
#include "testpictures.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestPictures::filled;
using TestPictures::save;

// The thresholds leave room for the small colour shifts of lossy JPEG and of scaling.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

// Samples the middle pixel; for a 100 x 75 thumbnail that is (50, 37).
QRgb centre(const QImage &image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

// Writes the bytes as given, with no image encoder, so the file holds exactly what the test built.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A BMP header that claims a picture of `width` x `height` at 24 bits, with no pixels after it.
QByteArray bmpHeader(quint32 width, quint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // BMP, GIF and the "II" TIFF below all store numbers little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54) << quint16(0) << quint16(0) << quint32(54); // file header
    // The header alone claims width x height pixels; 16384 x 16384 is 268,435,456.
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0) << quint32(0)
        << quint32(2835) << quint32(2835) << quint32(0) << quint32(0);
    return bytes;
}

// A GIF whose logical screen and first image claim `width` x `height`, with an empty image.
QByteArray gifHeader(quint16 width, quint16 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("GIF89a", 6);
    out << width << height << quint8(0x80) << quint8(0) << quint8(0); // 2-colour global table
    out << quint8(0) << quint8(0) << quint8(0) << quint8(255) << quint8(255) << quint8(255);
    // The image descriptor repeats the size, so the first image claims it as well as the logical
    // screen.
    out << quint8(0x2C) << quint16(0) << quint16(0) << width << height << quint8(0);
    // An empty data block and the trailer end the file, so there are no pixels to decode.
    out << quint8(2) << quint8(0) << quint8(0x3B);
    return bytes;
}

// An uncompressed RGB TIFF with one page for each picture, in order.
QByteArray multiPageTiff(const QList<QImage> &pages)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The 8-byte header is followed at once by the first page's directory, at offset 8.
    out.writeRawData("II", 2);
    out << quint16(42) << quint32(8);

    // Must equal the ten entries written for each page below, because bitsAt is computed from it.
    constexpr quint16 entries = 10;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const QImage &page = pages[index];
        const quint32 ifd = quint32(bytes.size());
        // A directory takes 2 bytes for its count, 12 per entry and 4 for the next offset,
        // followed by the three bits-per-sample values and then the pixels. For the first page:
        // ifd 8, bitsAt 8 + 2 + 120 + 4 = 134, pixelsAt 140; an 800 x 600 page has 1,440,000 pixel
        // bytes, so the next directory starts at 1,440,140.
        const quint32 bitsAt = ifd + 2 + entries * 12 + 4;
        const quint32 pixelsAt = bitsAt + 6;
        const quint32 pixelBytes = quint32(page.width() * page.height() * 3);
        // A next offset of zero ends the chain after the last page.
        const quint32 next = index + 1 < pages.size() ? pixelsAt + pixelBytes : 0;
        // Each entry holds a single value; a 16-bit value fills the first half of the 4-byte field
        // and is padded with zero.
        auto entry = [&out](quint16 tag, quint16 type, quint32 value) {
            out << tag << type << quint32(1);
            if (type == 3)
                out << quint16(value) << quint16(0);
            else
                out << value;
        };
        out << entries;
        entry(256, 4, quint32(page.width()));
        entry(257, 4, quint32(page.height()));
        // Three 16-bit values do not fit the 4-byte field, so this entry points to them at bitsAt.
        out << quint16(258) << quint16(3) << quint32(3) << bitsAt; // bits per sample
        entry(259, 3, 1);                                          // no compression
        entry(262, 3, 2);                                          // RGB
        entry(273, 4, pixelsAt);                                   // strip offset
        entry(277, 3, 3);                                          // samples per pixel
        entry(278, 4, quint32(page.height()));                     // rows per strip
        entry(279, 4, pixelBytes);                                 // strip byte count
        entry(284, 3, 1);                                          // chunky
        out << next;
        out << quint16(8) << quint16(8) << quint16(8);
        // Each page is one uncompressed strip of RGB rows starting at pixelsAt, so the next page's
        // directory follows its last byte.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                out << quint8(qRed(pixel)) << quint8(qGreen(pixel)) << quint8(qBlue(pixel));
            }
    }
    return bytes;
}

} // namespace

class tst_PictureLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function, since every test writes into the folder.
    void init() { QVERIFY(m_dir.isValid()); }

    void loadsEachFormat_data();
    void loadsEachFormat();
    void contentDecidesTheFormat();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();
    void survivesTruncatedJpeg();
    void refusesHugeHeaderBeforeDecoding_data();
    void refusesHugeHeaderBeforeDecoding();
    void decodesLargeJpegAtThumbnailSize();
    void rendersAfterRenameAndDelete();
    void choosesTiffPageForBound_data();
    void choosesTiffPageForBound();
    void ignoresTiffPageOfAnotherShape();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // One folder serves all test functions, so the missing-file row relies on gone.jpg being a
    // name no test writes.
    QTemporaryDir m_dir;
    QtPictureLoader m_loader;
};

void tst_PictureLoader::loadsEachFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("jpg") << "photo.jpg" << QByteArray("jpeg");
    QTest::newRow("JPG") << "PHOTO.JPG" << QByteArray("jpeg");
    QTest::newRow("gif") << "photo.gif" << QByteArray("gif");
    QTest::newRow("GIF") << "PHOTO.GIF" << QByteArray("gif");
    QTest::newRow("bmp") << "photo.bmp" << QByteArray("bmp");
    QTest::newRow("BMP") << "PHOTO.BMP" << QByteArray("bmp");
    QTest::newRow("tif") << "photo.tif" << QByteArray("tiff");
    QTest::newRow("TIF") << "PHOTO.TIF" << QByteArray("tiff");
}

void tst_PictureLoader::loadsEachFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QVERIFY(save(filled(QSize(320, 240), Qt::red), path(name), format));

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(100, 100));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(320, 240));
    // The thumbnail fits the 100 x 100 bound and keeps the shape: scaling 320 x 240 by 100/320
    // gives 100 x 75.
    QCOMPARE((*picture)->thumbnail().size(), QSize(100, 75));
    QVERIFY(isRed(centre((*picture)->thumbnail())));

    const Result<QImage> rendered = (*picture)->render(QSize(160, 200));
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    // render fits its own bound the same way: 160/320 = 0.5 is the tighter scale, giving 160 x
    // 120.
    QCOMPARE(rendered->size(), QSize(160, 120));
    QVERIFY(isRed(centre(*rendered)));
}

void tst_PictureLoader::contentDecidesTheFormat()
{
    // GIF bytes under a .jpg name, so the loader must go by the content, not the extension.
    QVERIFY(save(filled(QSize(64, 48), Qt::blue), path("really a gif.jpg"), "gif"));

    const Result<PictureRef> picture = m_loader.load(path("really a gif.jpg"), QSize(201, 201));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(64, 48));
    QVERIFY(isBlue(centre((*picture)->thumbnail())));
}

void tst_PictureLoader::refusesWhatIsNoPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("writeAs"); // an image format, "text", "empty" or "none"
    QTest::addColumn<QString>("reason");

    // PNG, icon, WebP and text files all get this same reason, even under a supported extension.
    const QString notPicture = QStringLiteral("is not a JPEG, GIF, BMP or TIFF picture");
    QTest::newRow("PNG named .jpg") << "png.jpg" << QByteArray("png") << notPicture;
    QTest::newRow("icon named .bmp") << "icon.bmp" << QByteArray("ico") << notPicture;
    QTest::newRow("WebP named .gif") << "webp.gif" << QByteArray("webp") << notPicture;
    QTest::newRow("text named .jpg") << "notes.jpg" << QByteArray("text") << notPicture;
    QTest::newRow("empty file") << "empty.tif" << QByteArray("empty") << "the file is empty";
    QTest::newRow("missing file") << "gone.jpg" << QByteArray("none") << "Cannot open";
}

void tst_PictureLoader::refusesWhatIsNoPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, writeAs);
    QFETCH(QString, reason);
    // "none" writes nothing, so the file is missing and the load fails to open it.
    if (writeAs == "text")
        writeBytes(path(name), "Title;2003-7-4;Tallinn;not a picture at all\n");
    else if (writeAs == "empty")
        writeBytes(path(name), {});
    else if (writeAs != "none")
        QVERIFY(filled(QSize(32, 32), Qt::green).save(path(name), writeAs.constData()));

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(201, 201));

    QVERIFY(!picture.ok());
    // Every refusal names the file as well as giving the reason.
    QVERIFY2(picture.error().contains(name), qPrintable(picture.error()));
    QVERIFY2(picture.error().contains(reason), qPrintable(picture.error()));
}

void tst_PictureLoader::survivesTruncatedJpeg()
{
    // Varied pixels spread compressed data through the whole file, so cutting it in half keeps the
    // header but only part of the picture.
    QImage noise(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    QVERIFY(noise.save(path("whole.jpg"), "jpeg"));
    QFile whole(path("whole.jpg"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    writeBytes(path("cut.jpg"), bytes.left(bytes.size() / 2));

    const Result<PictureRef> picture = m_loader.load(path("cut.jpg"), QSize(201, 201));

    // The decoder may show what it could read, or give up; either way it says what happened.
    if (picture.ok()) {
        QCOMPARE((*picture)->size(), QSize(640, 480));
        const QImage thumbnail = (*picture)->thumbnail();
        QVERIFY(!thumbnail.isNull());
        QVERIFY(thumbnail.width() <= 201 && thumbnail.height() <= 201);
    } else {
        QVERIFY2(picture.error().contains(QStringLiteral("cut.jpg")), qPrintable(picture.error()));
    }
}

void tst_PictureLoader::refusesHugeHeaderBeforeDecoding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("claimed");

    // Qt's BMP reader itself rejects headers beyond 16384 x 16384.
    QTest::newRow("BMP") << "huge.bmp" << bmpHeader(16384, 16384) << "16384 x 16384";
    // 65535 is the largest value a 16-bit GIF field holds; 65535 x 65535 is 4,294,836,225 pixels.
    QTest::newRow("GIF") << "huge.gif" << gifHeader(65535, 65535) << "65535 x 65535";
}

void tst_PictureLoader::refusesHugeHeaderBeforeDecoding()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, claimed);
    // The file holds only the header, so the loader must refuse it from the claimed size alone.
    writeBytes(path(name), bytes);

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(201, 201));

    QVERIFY(!picture.ok());
    QVERIFY2(picture.error().contains(name), qPrintable(picture.error()));
    QVERIFY2(picture.error().contains(QStringLiteral("too large (%1 pixels)").arg(claimed)),
             qPrintable(picture.error()));
}

void tst_PictureLoader::decodesLargeJpegAtThumbnailSize()
{
    // 6000 x 4000 is 24,000,000 pixels, yet the load must succeed and give a small thumbnail.
    QVERIFY(filled(QSize(6000, 4000), Qt::red).save(path("large.jpg"), "jpeg"));

    const Result<PictureRef> picture = m_loader.load(path("large.jpg"), QSize(201, 201));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(6000, 4000));
    // 201/6000 scales 4000 to 134, so the width sets the fit.
    QCOMPARE((*picture)->thumbnail().size(), QSize(201, 134));
    QVERIFY(isRed(centre((*picture)->thumbnail())));
}

void tst_PictureLoader::rendersAfterRenameAndDelete()
{
    QVERIFY(filled(QSize(400, 300), Qt::blue).save(path("Old;2003-7-4.jpg"), "jpeg"));
    const Result<PictureRef> picture = m_loader.load(path("Old;2003-7-4.jpg"), QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));

    // Once loaded, the picture no longer needs its path: it renders under the new name and after
    // the file is gone.
    QVERIFY(QFile::rename(path("Old;2003-7-4.jpg"), path("New;2003-7-4;Tartu.jpg")));
    Result<QImage> rendered = (*picture)->render(QSize(200, 200));
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QCOMPARE(rendered->size(), QSize(200, 150));
    QVERIFY(isBlue(centre(*rendered)));

    QVERIFY(QFile::remove(path("New;2003-7-4;Tartu.jpg")));
    // A 1000 x 1000 bound gives 400 x 300, because a picture is not enlarged past its own size.
    rendered = (*picture)->render(QSize(1000, 1000));
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QCOMPARE(rendered->size(), QSize(400, 300));
    QVERIFY(isBlue(centre(*rendered)));
    QCOMPARE((*picture)->size(), QSize(400, 300));
}

void tst_PictureLoader::choosesTiffPageForBound_data()
{
    QTest::addColumn<QSize>("bound");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<bool>("fromSmallPage");

    // The full page is 800 x 600 and red, the second one 200 x 150 and blue.
    QTest::newRow("small page covers the bound") << QSize(100, 100) << QSize(100, 75) << true;
    // A 200 x 200 bound fits the full page to 200 x 150, exactly the small page's size, so the
    // small page serves.
    QTest::newRow("small page exactly the fit") << QSize(200, 200) << QSize(200, 150) << true;
    // The fit is 400 x 300, larger than the 200 x 150 page, so the full red page is scaled down
    // instead.
    QTest::newRow("small page too small") << QSize(400, 400) << QSize(400, 300) << false;
    QTest::newRow("bound larger than the picture") << QSize(2000, 2000) << QSize(800, 600) << false;
}

void tst_PictureLoader::choosesTiffPageForBound()
{
    QFETCH(QSize, bound);
    QFETCH(QSize, expectedSize);
    QFETCH(bool, fromSmallPage);
    writeBytes(path("pages.tif"), multiPageTiff({filled(QSize(800, 600), Qt::red),
                                                 filled(QSize(200, 150), Qt::blue)}));

    const Result<PictureRef> picture = m_loader.load(path("pages.tif"), bound);

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(800, 600));
    const QImage thumbnail = (*picture)->thumbnail();
    QCOMPARE(thumbnail.size(), expectedSize);
    // The colour shows which page was used: blue for the small page, red for the full one.
    QCOMPARE(isBlue(centre(thumbnail)), fromSmallPage);
    QCOMPARE(isRed(centre(thumbnail)), !fromSmallPage);

    const Result<QImage> rendered = (*picture)->render(bound);
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QCOMPARE(rendered->size(), expectedSize);
    QCOMPARE(isBlue(centre(*rendered)), fromSmallPage);
}

void tst_PictureLoader::ignoresTiffPageOfAnotherShape()
{
    // The second page is 150 x 200, upright against the wide 800 x 600 page. Though it is large
    // enough for a 100 x 75 thumbnail, it is passed over and the thumbnail comes out red.
    writeBytes(path("document.tif"), multiPageTiff({filled(QSize(800, 600), Qt::red),
                                                    filled(QSize(150, 200), Qt::blue)}));

    const Result<PictureRef> picture = m_loader.load(path("document.tif"), QSize(100, 100));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->thumbnail().size(), QSize(100, 75));
    QVERIFY(isRed(centre((*picture)->thumbnail())));
}

QTEST_GUILESS_MAIN(tst_PictureLoader)
#include "tst_pictureloader.moc"
