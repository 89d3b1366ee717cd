/*
 * Drives QtPictureLoader through files written into a temporary directory and checks what each
 * load reports: the full size, a thumbnail fitted to the bound given to load, a render fitted to a
 * later bound, and a reason when a file cannot be shown whole or at all. Files come from Qt's
 * writers through the TestPictures helpers, or are built byte by byte here where a header must
 * claim what no writer produces: a huge BMP or GIF, or a TIFF laid out with its directory before
 * its pixels. Each test writes its file, calls load once, then reads size(), problem(),
 * thumbnail() and render() from the returned PictureRef. Every later check therefore rests on load
 * having succeeded first.
 */
#include "qtpictureloader.h"
#include "testpictures.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestPictures::cornerColours;
using TestPictures::filled;
using TestPictures::jpegBeforeItsData;
using TestPictures::save;

// The corner colours that cornerColours reports when the orientation mark is seen upright; each
// orientation check compares a thumbnail or a render with this string.
const QString upright = QStringLiteral("red blue green white");

// Loose thresholds so that JPEG's colour shifts still count: the named channel above 200 and the
// other two below 60. A grey or a mix of red and blue passes neither isRed nor isBlue, which the
// cut-JPEG check relies on.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

QRgb centre(const QImage &image)
{
    // Integer halving, e.g. (50, 37) in a 100 x 75 thumbnail, keeps the sample away from smoothed
    // edges.
    return image.pixel(image.width() / 2, image.height() / 2);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // Opening WriteOnly truncates any earlier file of that name, so an empty array leaves an empty
    // file, which the empty-file row needs.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A BMP header that claims a picture of `width` x `height` at 24 bits, with no pixels after it.
QByteArray bmpHeader(quint32 width, quint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // BMP stores its fields little-endian while QDataStream defaults to big-endian, so this must
    // be set before the first field.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // File size and pixel offset are both 54: the 14 bytes of this header plus the 40 of the info
    // header written next, so the file ends exactly where pixels would start.
    out << quint32(54) << quint16(0) << quint16(0) << quint32(54); // file header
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
    // GIF's logical screen descriptor: width, height, a flags byte whose top bit announces a
    // global colour table, then background index and aspect byte; the six bytes below are its two
    // entries.
    out << width << height << quint8(0x80) << quint8(0) << quint8(0); // 2-colour global table
    out << quint8(0) << quint8(0) << quint8(0) << quint8(255) << quint8(255) << quint8(255);
    // An image descriptor at 0, 0 that repeats the claimed size, then a code size, an empty
    // sub-block and the trailer byte, so no pixel is ever coded.
    out << quint8(0x2C) << quint16(0) << quint16(0) << width << height << quint8(0);
    out << quint8(2) << quint8(0) << quint8(0x3B);
    return bytes;
}

// An uncompressed RGB TIFF with one page for each picture, in order.
QByteArray multiPageTiff(const QList<QImage> &pages)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // "II" marks a little-endian TIFF, 42 is the format's magic number, and 8 points the first
    // directory straight after this eight-byte header.
    out.writeRawData("II", 2);
    out << quint16(42) << quint32(8);

    // Must equal the number of entries written below, ten, or a reader would take the next-page
    // offset from the wrong place.
    constexpr quint16 entries = 10;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const QImage &page = pages[index];
        // Each page is its directory, then three 8s for bits per sample, then its pixels, so
        // pixels always end the page. For a first page of 64 x 48 the directory is at 8, bitsAt is
        // 8 + 2 + 120 + 4 = 134, and the pixels start at 140 and take 9216 bytes.
        const quint32 ifd = quint32(bytes.size());
        const quint32 bitsAt = ifd + 2 + entries * 12 + 4;
        const quint32 pixelsAt = bitsAt + 6;
        const quint32 pixelBytes = quint32(page.width() * page.height() * 3);
        // The next page's directory begins where this page's pixels end; 0 on the last page ends
        // the chain.
        const quint32 next = index + 1 < pages.size() ? pixelsAt + pixelBytes : 0;
        // Writes one 12-byte entry with a count of 1. A SHORT (type 3) fills the first two bytes
        // of the four-byte value field and pads the rest, and a LONG (type 4) fills all four.
        auto entry = [&out](quint16 tag, quint16 type, quint32 value) {
            out << tag << type << quint32(1);
            if (type == 3)
                out << quint16(value) << quint16(0);
            else
                out << value;
        };
        out << entries;
        // Entries are written in ascending tag order, as TIFF readers expect.
        entry(256, 4, quint32(page.width()));
        entry(257, 4, quint32(page.height()));
        // Three 16-bit values need six bytes, more than the four-byte value field holds, so this
        // entry points at bitsAt, where they are written after the next-page offset.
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
        // Row by row, each pixel as red, green and blue bytes: the single uncompressed chunky
        // strip that the tags declare.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                out << quint8(qRed(pixel)) << quint8(qGreen(pixel)) << quint8(qBlue(pixel));
            }
    }
    return bytes;
}

// The top half red, the bottom half blue.
QImage redOverBlue(QSize size)
{
    // Red covers the top height / 2 rows; with an odd height the extra row stays blue.
    QImage image = filled(size, Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width(), size.height() / 2, Qt::red);
    return image;
}

} // namespace

// Every test function writes into m_dir and loads with the one m_loader; the directory lives as
// long as the object, so files stay between tests and each test uses names of its own or
// overwrites its file.
class tst_PictureLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and stops it at once if the temporary directory could not be
    // made.
    void init() { QVERIFY(m_dir.isValid()); }

    void loadsEachFormat_data();
    void loadsEachFormat();
    void contentDecidesTheFormat();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();
    void showsTheReadablePartOfACutJpeg();
    void tellsWhyAFileCannotBeShown_data();
    void tellsWhyAFileCannotBeShown();
    void refusesHugeHeaderBeforeDecoding_data();
    void refusesHugeHeaderBeforeDecoding();
    void decodesLargeJpegAtThumbnailSize();
    void rendersAfterRenameAndDelete();
    void choosesTiffPageForBound_data();
    void choosesTiffPageForBound();
    void ignoresTiffPageOfAnotherShape();
    void turnsThePictureUpright_data();
    void turnsThePictureUpright();
    void decodesTurnedJpegAtThumbnailSize();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QtPictureLoader m_loader;
};

void tst_PictureLoader::loadsEachFormat_data()
{
    // The format column tells Qt's writer what to produce; upper-case rows check that the
    // extension's case does not matter.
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
    // 320 x 240 fitted into 100 x 100 keeps 4:3 and becomes 100 x 75.
    QVERIFY(save(filled(QSize(320, 240), Qt::red), path(name), format));

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(100, 100));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(320, 240));
    QCOMPARE((*picture)->thumbnail().size(), QSize(100, 75));
    QVERIFY(isRed(centre((*picture)->thumbnail())));

    // 160 x 200 is limited by its width: 240 * 160 / 320 = 120, so 160 x 120.
    const Result<QImage> rendered = (*picture)->render(QSize(160, 200));
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QCOMPARE(rendered->size(), QSize(160, 120));
    QVERIFY(isRed(centre(*rendered)));
}

void tst_PictureLoader::contentDecidesTheFormat()
{
    // GIF bytes under a .jpg name; the 64 x 48 size and blue centre can only come from reading the
    // GIF itself.
    QVERIFY(save(filled(QSize(64, 48), Qt::blue), path("really a gif.jpg"), "gif"));

    // The bound is larger than the picture, so only the colour of the thumbnail is checked, not
    // its size.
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

    // One message for every content the loader does not read, whatever the extension promises.
    const QString notPicture = QStringLiteral("the file is not a JPEG, GIF, BMP or TIFF picture");
    QTest::newRow("PNG named .jpg") << "png.jpg" << QByteArray("png") << notPicture;
    QTest::newRow("icon named .bmp") << "icon.bmp" << QByteArray("ico") << notPicture;
    QTest::newRow("WebP named .gif") << "webp.gif" << QByteArray("webp") << notPicture;
    QTest::newRow("text named .jpg") << "notes.jpg" << QByteArray("text") << notPicture;
    QTest::newRow("empty file") << "empty.tif" << QByteArray("empty") << "the file is empty";
    // The end of the sentence is the system's own words.
    QTest::newRow("missing file") << "gone.jpg" << QByteArray("none")
                                  << "the file cannot be opened (no such file";
}

void tst_PictureLoader::refusesWhatIsNoPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, writeAs);
    QFETCH(QString, reason);
    // "none" writes nothing, so load meets a missing file; any value other than "text" and "empty"
    // is handed to Qt's writer as a format.
    if (writeAs == "text")
        writeBytes(path(name), "Title;2003-7-4;Tallinn;not a picture at all\n");
    else if (writeAs == "empty")
        writeBytes(path(name), {});
    else if (writeAs != "none")
        QVERIFY(filled(QSize(32, 32), Qt::green).save(path(name), writeAs.constData()));

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(201, 201));

    QVERIFY(!picture.ok());
    // Compared as a case-insensitive prefix, because the missing-file reason goes on in the
    // system's wording.
    QVERIFY2(picture.error().startsWith(reason, Qt::CaseInsensitive), qPrintable(picture.error()));
}

// As every viewer does: the rows that are there, the rest left plain, and a word that the file
// ends early.
void tst_PictureLoader::showsTheReadablePartOfACutJpeg()
{
    // 640 x 480 with the top 240 rows red and the rest blue; keeping a quarter of the bytes is
    // meant to leave the red top readable and cut off the blue.
    const QByteArray whole = TestPictures::bytesOf(redOverBlue(QSize(640, 480)), "jpeg");
    writeBytes(path("cut.jpg"), whole.left(whole.size() / 4));

    const Result<PictureRef> picture = m_loader.load(path("cut.jpg"), QSize(200, 200));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(640, 480));
    QCOMPARE((*picture)->problem(), QStringLiteral("the file ends before the picture does"));
    const QImage thumbnail = (*picture)->thumbnail();
    // 640 x 480 in 200 x 200 gives 200 x 150. Row 10 lies in the red part; row 140 would be blue
    // in the whole picture, so neither red nor blue there shows the plain filler.
    QCOMPARE(thumbnail.size(), QSize(200, 150));
    QVERIFY(isRed(thumbnail.pixel(100, 10)));
    const QRgb missing = thumbnail.pixel(100, 140);
    QVERIFY(!isBlue(missing) && !isRed(missing));

    // At full size, row 20 lies in the top half that survived the cut.
    const Result<QImage> rendered = (*picture)->render(QSize(640, 480));
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QVERIFY(isRed(rendered->pixel(320, 20)));
}

void tst_PictureLoader::tellsWhyAFileCannotBeShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The size the picture comes with when its header gives one; invalid when it fails.
    QTest::addColumn<QSize>("size");
    // Whether it is shown, in part or, without a reason, whole.
    QTest::addColumn<bool>("inPart");

    const QString endsEarly = QStringLiteral("the file ends before the picture does");
    const QString noData = QStringLiteral("the file holds no picture data");
    // Every row's bytes come from this one red-over-blue picture, so any part that is shown has
    // red at its top, which the check at the end reads.
    const QImage picture = redOverBlue(QSize(64, 48));
    const QByteArray jpeg = TestPictures::bytesOf(picture, "jpeg");
    const QByteArray gif = TestPictures::gifOf(picture);
    const QByteArray bmp = TestPictures::bytesOf(picture, "bmp");
    const QByteArray tiff = TestPictures::bytesOf(picture, "tiff");
    // One page from multiPageTiff keeps its directory first and its pixels last, so half its bytes
    // end inside the pixel data and the size is still known.
    const QByteArray tiffDataLast = multiPageTiff({picture});
    const QByteArray cameraBlock = TestPictures::exifBlock(1);

    QTest::newRow("JPEG of the camera's block only")
        << "info.jpg" << QByteArray("\xFF\xD8" + cameraBlock + "\xFF\xD9") << noData << QSize()
        << false;
    QTest::newRow("JPEG cut in the camera's block")
        << "info cut.jpg" << QByteArray("\xFF\xD8" + cameraBlock.left(12)) << endsEarly << QSize()
        << false;
    QTest::newRow("JPEG cut before its picture data")
        << "headers.jpg" << jpegBeforeItsData(jpeg) << endsEarly << QSize(64, 48) << false;
    QTest::newRow("JPEG cut in its picture data")
        << "half.jpg" << jpeg.left((jpegBeforeItsData(jpeg).size() + jpeg.size()) / 2) << endsEarly
        << QSize(64, 48) << true;
    // Padding or a maker's trailer after the end marker is no damage, however long.
    QTest::newRow("JPEG followed by a short trailer")
        << "trailer.jpg" << jpeg + QByteArray(1000, '\0') << QString() << QSize(64, 48) << true;
    QTest::newRow("JPEG followed by a long trailer")
        << "long trailer.jpg" << jpeg + QByteArray(100'000, '\xFF') << QString() << QSize(64, 48)
        << true;
    QTest::newRow("JPEG with its end marker and no frame")
        << "markers.jpg" << QByteArray("\xFF\xD8\xFF\xD9") << noData << QSize() << false;
    QTest::newRow("GIF cut in its colour table")
        << "table.gif" << gif.left(100) << endsEarly << QSize() << false;
    QTest::newRow("GIF cut in its picture data")
        << "half.gif" << gif.left(gif.size() / 2) << endsEarly << QSize(64, 48) << true;
    QTest::newRow("GIF without an image")
        << "none.gif" << QByteArray(gif.left(13 + 128 * 3) + "\x3B") << noData << QSize() << false;
    // BMP and both TIFF rows give a size yet inPart is false: a cut in their rows is expected to
    // yield no thumbnail, and render then returns the same reason.
    QTest::newRow("BMP cut in its rows")
        << "half.bmp" << bmp.left(bmp.size() / 2) << endsEarly << QSize(64, 48) << false;
    QTest::newRow("TIFF cut before its directory")
        << "half.tif" << tiff.left(tiff.size() / 2) << endsEarly << QSize() << false;
    QTest::newRow("TIFF cut in its strips")
        << "strips.tif" << tiffDataLast.left(tiffDataLast.size() / 2) << endsEarly << QSize(64, 48)
        << false;
}

void tst_PictureLoader::tellsWhyAFileCannotBeShown()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(QSize, size);
    QFETCH(bool, inPart);
    writeBytes(path(name), bytes);

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(201, 201));

    // An invalid expected size means load itself must fail with exactly this reason; nothing else
    // can be checked.
    if (!size.isValid()) {
        QVERIFY(!picture.ok());
        QCOMPARE(picture.error(), reason);
        return;
    }
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), size);
    // problem() must be empty for the trailer rows, where the picture is whole.
    QCOMPARE((*picture)->problem(), reason);
    QCOMPARE(!(*picture)->thumbnail().isNull(), inPart);
    const Result<QImage> rendered = (*picture)->render(QSize(100, 100));
    QCOMPARE(rendered.ok(), inPart);
    // Row 2 at the centre column lies in the red top that a partly decoded picture keeps.
    if (inPart)
        QVERIFY(isRed(rendered->pixel(rendered->width() / 2, 2)));
    else
        QCOMPARE(rendered.error(), reason);
}

void tst_PictureLoader::refusesHugeHeaderBeforeDecoding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("claimed");

    // Qt's BMP reader itself rejects headers beyond 16384 x 16384.
    QTest::newRow("BMP") << "huge.bmp" << bmpHeader(16384, 16384) << QSize(16384, 16384);
    // 65535 x 65535 is about 4.29 billion pixels and 16384 x 16384 is 268,435,456, both past the
    // 250 megapixels the expected problem names.
    QTest::newRow("GIF") << "huge.gif" << gifHeader(65535, 65535) << QSize(65535, 65535);
}

void tst_PictureLoader::refusesHugeHeaderBeforeDecoding()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, claimed);
    writeBytes(path(name), bytes);

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(201, 201));

    // The size is told, nothing is decoded.
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    // The header alone carries the size; since no pixel data follows, thumbnail and render must
    // both come back empty.
    QCOMPARE((*picture)->size(), claimed);
    QCOMPARE((*picture)->problem(), QStringLiteral("the picture is larger than 250 megapixels"));
    QVERIFY((*picture)->thumbnail().isNull());
    QVERIFY(!(*picture)->render(QSize(201, 201)).ok());
}

void tst_PictureLoader::decodesLargeJpegAtThumbnailSize()
{
    // 6000 x 4000 in 201 x 201 gives 201 x 134, since 4000 * 201 / 6000 = 134.
    QVERIFY(filled(QSize(6000, 4000), Qt::red).save(path("large.jpg"), "jpeg"));

    const Result<PictureRef> picture = m_loader.load(path("large.jpg"), QSize(201, 201));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(6000, 4000));
    QCOMPARE((*picture)->thumbnail().size(), QSize(201, 134));
    QVERIFY(isRed(centre((*picture)->thumbnail())));
}

void tst_PictureLoader::rendersAfterRenameAndDelete()
{
    QVERIFY(filled(QSize(400, 300), Qt::blue).save(path("Old;2003-7-4.jpg"), "jpeg"));
    const Result<PictureRef> picture = m_loader.load(path("Old;2003-7-4.jpg"), QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));

    // The file is renamed and later deleted after load, and every render must still succeed, so
    // the PictureRef must not need the file at its old path.
    QVERIFY(QFile::rename(path("Old;2003-7-4.jpg"), path("New;2003-7-4;Tartu.jpg")));
    Result<QImage> rendered = (*picture)->render(QSize(200, 200));
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QCOMPARE(rendered->size(), QSize(200, 150));
    QVERIFY(isBlue(centre(*rendered)));

    QVERIFY(QFile::remove(path("New;2003-7-4;Tartu.jpg")));
    // A 1000 x 1000 bound gives the picture's own 400 x 300: render does not enlarge.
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
    QTest::newRow("small page exactly the fit") << QSize(200, 200) << QSize(200, 150) << true;
    // 400 x 300 needs more than the 200 x 150 page holds, so the full page is scaled down; at 2000
    // x 2000 the full page stays 800 x 600.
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
    // size() always reports the full first page, whichever page the thumbnail came from.
    QCOMPARE((*picture)->size(), QSize(800, 600));
    const QImage thumbnail = (*picture)->thumbnail();
    QCOMPARE(thumbnail.size(), expectedSize);
    // A blue centre means the small page was used and a red one the full page; exactly one of
    // these must hold.
    QCOMPARE(isBlue(centre(thumbnail)), fromSmallPage);
    QCOMPARE(isRed(centre(thumbnail)), !fromSmallPage);

    const Result<QImage> rendered = (*picture)->render(bound);
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QCOMPARE(rendered->size(), expectedSize);
    QCOMPARE(isBlue(centre(*rendered)), fromSmallPage);
}

void tst_PictureLoader::ignoresTiffPageOfAnotherShape()
{
    // The second page is 150 x 200, upright where the first lies wide, so however small it is, the
    // thumbnail must still come from the red first page.
    writeBytes(path("document.tif"), multiPageTiff({filled(QSize(800, 600), Qt::red),
                                                    filled(QSize(150, 200), Qt::blue)}));

    const Result<PictureRef> picture = m_loader.load(path("document.tif"), QSize(100, 100));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->thumbnail().size(), QSize(100, 75));
    QVERIFY(isRed(centre((*picture)->thumbnail())));
}

void tst_PictureLoader::turnsThePictureUpright_data()
{
    // The rows carry a format and an orientation tag column, read below by QFETCH.
    TestPictures::addOrientationRows();
}

// The mark is seen upright at 120 x 180 whichever way it was stored.
void tst_PictureLoader::turnsThePictureUpright()
{
    QFETCH(QByteArray, format);
    QFETCH(int, tag);
    const QString name = QStringLiteral("turned.") + QString::fromLatin1(format);
    QVERIFY(TestPictures::writeOriented(path(name), QSize(120, 180), tag, format));

    const Result<PictureRef> picture = m_loader.load(path(name), QSize(60, 60));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(120, 180));
    QVERIFY((*picture)->problem().isEmpty());
    // 120 x 180 in 60 x 60 gives 40 x 60.
    QCOMPARE((*picture)->thumbnail().size(), QSize(40, 60));
    QCOMPARE(cornerColours((*picture)->thumbnail()), upright);
    for (const QSize bound : {QSize(90, 90), QSize(1000, 1000)}) {
        const Result<QImage> rendered = (*picture)->render(bound);
        QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
        // 90 x 90 gives 60 x 90; 1000 x 1000 fits past the picture's own size and boundedTo brings
        // it back to 120 x 180, as render never enlarges.
        QCOMPARE(rendered->size(),
                 QSize(120, 180).scaled(bound, Qt::KeepAspectRatio).boundedTo(QSize(120, 180)));
        QCOMPARE(cornerColours(*rendered), upright);
    }
}

// A phone's portrait picture, stored lying down, is decoded at the size of its thumbnail.
void tst_PictureLoader::decodesTurnedJpegAtThumbnailSize()
{
    // Tag 6 swaps the sides, so the stored 6000 x 4000 is reported as 4000 x 6000 and fitted into
    // 201 x 201 as 134 x 201.
    writeBytes(path("phone.jpg"),
               TestPictures::jpegWithOrientation(filled(QSize(6000, 4000), Qt::red), 6));

    const Result<PictureRef> picture = m_loader.load(path("phone.jpg"), QSize(201, 201));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(4000, 6000));
    QCOMPARE((*picture)->thumbnail().size(), QSize(134, 201));
    QVERIFY(isRed(centre((*picture)->thumbnail())));
}

// Runs every slot without a GUI application; the .moc include supplies the meta-object that
// Q_OBJECT needs in a .cpp file.
QTEST_GUILESS_MAIN(tst_PictureLoader)
#include "tst_pictureloader.moc"
