/*
 * Checks the strip-by-strip TIFF decoder DecodeScaledTiff and how QtPictureLoader uses it. TIFFs
 * are written with libtiff from a TiffKind, which fixes photometric type, depth, alpha,
 * compression, predictor, strips or tiles, byte order, fill order and orientation; writeTiff asks
 * a callback for each stored row, and storeRow packs a row of an ARGB32 picture in that kind.
 * decodesAsQtDoes compares the decoder's scaled image with Qt's reader decoding the same pixels
 * from an uncompressed one-strip copy and scaling smoothly. The other tests go through the loader:
 * kinds left to Qt, a scan too large to decode whole, orientation tags, damaged strips and a file
 * cut after loading.
 */
#include "qtpictureloader.h"
#include "scaledtiff.h"
#include "testpictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include <tiffio.h>

namespace {

// How a TIFF is written: the kinds of page scanners and cameras write.
struct TiffKind
{
    // The defaults give 8-bit RGB, uncompressed, one strip, little-endian, top-left, bits filled
    // from the high end; each row of test data overrides only what it exercises.
    quint16 photometric = PHOTOMETRIC_RGB;
    int bits = 8;
    int samples = 3;
    // EXTRASAMPLE_ASSOCALPHA or EXTRASAMPLE_UNASSALPHA for a fourth sample, alpha.
    quint16 alpha = 0;
    quint16 compression = COMPRESSION_NONE;
    quint16 predictor = PREDICTOR_NONE;
    // Rows in a strip; all of them when 0.
    int rowsPerStrip = 0;
    // Tiles of this width and length instead of strips, when not 0.
    int tileWidth = 0;
    int tileLength = 0;
    // Picks libtiff's "wb" open mode instead of "wl"; the rows handed over stay in host order.
    bool bigEndian = false;
    // Written to the tag only; writeTiff does not turn the rows, so callers pass pixels already
    // stored for the tag.
    int orientation = ORIENTATION_TOPLEFT;
    // Written to the tag only; storeRow always packs the first pixel into the high bits of its
    // byte.
    quint16 fillOrder = FILLORDER_MSB2LSB;
};

// The colours of a palette of 2^bits entries: black, white, red, green, blue, then a spread.
std::vector<QRgb> paletteFor(int bits)
{
    // With 1 bit the resize keeps only black and white; from index 5 the formula spreads colours,
    // e.g. entry 5 is (185, 199, 243). There are exactly 2^bits entries, as many as a TIFF colour
    // map must hold.
    std::vector<QRgb> colours{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0),
                              qRgb(0, 0, 255)};
    colours.resize(size_t(1) << bits, 0);
    for (size_t i = 5; i < colours.size(); ++i)
        colours[i] = qRgb(int(i * 37 % 256), int(i * 91 % 256), int(i * 151 % 256));
    return colours;
}

// Index of the closest palette colour by squared RGB distance, alpha ignored; the strict
// comparison keeps the lowest index on a tie, so pure black, white, red, green and blue map to 0
// to 4.
int nearest(const std::vector<QRgb> &palette, QRgb pixel)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int r = qRed(palette[i]) - qRed(pixel);
        const int g = qGreen(palette[i]) - qGreen(pixel);
        const int b = qBlue(palette[i]) - qBlue(pixel);
        if (r * r + g * g + b * b < bestDistance) {
            bestDistance = r * r + g * g + b * b;
            best = int(i);
        }
    }
    return best;
}

// Stores row `y` of `seen` (non-premultiplied ARGB32) as `kind` asks into `row`.
void storeRow(const QImage &seen, int y, const TiffKind &kind, const std::vector<QRgb> &palette,
              uchar *row)
{
    // The low byte varies on its own, so that bytes read in the wrong order show.
    const auto put16 = [row](size_t index, int value8) {
        // The high byte is the 8-bit value and the low byte index * 71 % 256: index 2 with value
        // 200 gives 200 * 256 + 142 = 51342, copied in host byte order.
        const quint16 value = quint16(value8 << 8 | int(index * 71 % 256));
        std::memcpy(row + index * 2, &value, 2);
    };
    for (int x = 0; x < seen.width(); ++x) {
        const QRgb pixel = seen.pixel(x, y);
        const size_t at = size_t(x);
        const int grey = qGray(pixel);
        const bool white = kind.photometric == PHOTOMETRIC_MINISWHITE;
        // Palette and 1-bit rows are packed, with bits ORed in, so the row must start zeroed.
        // Pixel x starts at bit x * bits from the high end of its byte: with 4 bits pixel 3 takes
        // the low nibble of byte 1; with 1 bit pixel 10 takes bit 5 of byte 1.
        if (kind.photometric == PHOTOMETRIC_PALETTE || kind.bits == 1) {
            const int value = kind.photometric == PHOTOMETRIC_PALETTE ? nearest(palette, pixel)
                                                                      : (grey >= 128) != white;
            const size_t bit = at * size_t(kind.bits);
            row[bit / 8] |= uchar(value << (8 - kind.bits - int(bit % 8)));
        } else if (kind.samples == 1) {
            // MINISWHITE stores 255 - grey, so white becomes 0.
            const int value = white ? 255 - grey : grey;
            if (kind.bits == 8)
                row[at] = uchar(value);
            else
                put16(at, value);
        } else {
            const int alpha = qAlpha(pixel);
            const bool premultiply = kind.alpha == EXTRASAMPLE_ASSOCALPHA;
            // Associated alpha premultiplies, rounded to nearest: 200 at alpha 128 becomes (25600
            // + 127) / 255 = 100.
            const auto colour = [&](int value) {
                return premultiply ? (value * alpha + 127) / 255 : value;
            };
            const int values[4] = {colour(qRed(pixel)), colour(qGreen(pixel)), colour(qBlue(pixel)),
                                   alpha};
            // Only the first kind.samples values are stored, so three samples drop the alpha.
            for (int c = 0; c < kind.samples; ++c) {
                const size_t index = at * size_t(kind.samples) + size_t(c);
                if (kind.bits == 8)
                    row[index] = uchar(values[c]);
                else
                    put16(index, values[c]);
            }
        }
    }
}

// Writes a picture of `size` whose stored rows `rowAt` gives to `path` with libtiff, as `kind`
// asks; the rows are asked for one at a time, so that large pictures take little memory.
bool writeTiff(const QString &path, QSize size, const TiffKind &kind,
               const std::function<void(int, uchar *)> &rowAt)
{
    // TIFFOpen takes the name in the local 8-bit encoding; the mode letter after "w" picks big- or
    // little-endian.
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), kind.bigEndian ? "wb" : "wl");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, quint32(size.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, quint32(size.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, quint16(kind.bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, quint16(kind.samples));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, quint16(kind.orientation));
    TIFFSetField(tiff, TIFFTAG_FILLORDER, kind.fillOrder);
    // ZIPQUALITY 1 asks zlib for its fastest level.
    if (kind.compression == COMPRESSION_ADOBE_DEFLATE)
        TIFFSetField(tiff, TIFFTAG_ZIPQUALITY, 1);
    if (kind.predictor != PREDICTOR_NONE)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, kind.predictor);
    if (kind.alpha != 0) {
        // One extra sample, the fourth, marked with the kind's alpha type.
        const quint16 extra[] = {kind.alpha};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (kind.photometric == PHOTOMETRIC_PALETTE) {
        std::vector<quint16> red;
        std::vector<quint16> green;
        std::vector<quint16> blue;
        for (const QRgb colour : paletteFor(kind.bits)) {
            // Colour map entries are 16-bit, so 8-bit components are multiplied by 257 and 255
            // becomes 65535.
            red.push_back(quint16(qRed(colour) * 257));
            green.push_back(quint16(qGreen(colour) * 257));
            blue.push_back(quint16(qBlue(colour) * 257));
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    const bool tiled = kind.tileWidth > 0;
    // A band is the rows written together: a tile's length, the strip's rows, or the whole height
    // as one strip.
    const int band = tiled                   ? kind.tileLength
                     : kind.rowsPerStrip > 0 ? kind.rowsPerStrip
                                             : size.height();
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, quint32(kind.tileWidth));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, quint32(kind.tileLength));
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, quint32(band));
    }
    // Bytes per stored row, rounded up from bits: 301 pixels at 1 bit take (301 + 7) / 8 = 38.
    const size_t rowBytes = (size_t(size.width()) * size_t(kind.samples * kind.bits) + 7) / 8;
    std::vector<uchar> rows(rowBytes * size_t(band));
    bool written = true;
    for (int top = 0; written && top < size.height(); top += band) {
        const int count = qMin(band, size.height() - top);
        // Cleared before each band because storeRow ORs packed bits in; rows past the end of a
        // short last band stay zero.
        std::fill(rows.begin(), rows.end(), 0);
        for (int y = 0; y < count; ++y)
            rowAt(top + y, rows.data() + rowBytes * size_t(y));
        if (!tiled) {
            // The strip number is top / band, and the last strip gets only count rows: 203 rows at
            // 9 a strip make 22 full strips and a last one of 5.
            written = TIFFWriteEncodedStrip(tiff, quint32(top / band), rows.data(),
                                            tmsize_t(rowBytes * size_t(count))) >= 0;
            continue;
        }
        // libtiff's byte sizes of one tile row and of a whole tile, both padded to the full tile
        // width.
        const size_t tileRowBytes = size_t(TIFFTileRowSize(tiff));
        std::vector<uchar> tile(size_t(TIFFTileSize(tiff)));
        for (int left = 0; written && left < size.width(); left += kind.tileWidth) {
            std::fill(tile.begin(), tile.end(), 0);
            // Tile column left / tileWidth starts that many tile rows of bytes into the stored
            // row; TIFF tile widths are multiples of 16, so every tile starts on a byte.
            const size_t at = size_t(left / kind.tileWidth) * tileRowBytes;
            for (int y = 0; y < count; ++y)
                std::memcpy(tile.data() + tileRowBytes * size_t(y),
                            rows.data() + rowBytes * size_t(y) + at,
                            qMin(tileRowBytes, rowBytes - at));
            written =
                TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, quint32(left), quint32(top), 0, 0),
                                     tile.data(), tmsize_t(tile.size())) >= 0;
        }
    }
    // The directory is written after every strip or tile, so it ends the file; TIFFClose runs even
    // when a write failed.
    written = written && TIFFWriteDirectory(tiff);
    TIFFClose(tiff);
    return written;
}

bool writeTiff(const QString &path, const QImage &seen, const TiffKind &kind)
{
    // Non-premultiplied ARGB32 is the form storeRow reads; the palette is built once and the row
    // callback captures both by reference for the length of this call.
    const QImage picture = seen.convertToFormat(QImage::Format_ARGB32);
    const std::vector<QRgb> palette = paletteFor(kind.bits);
    return writeTiff(path, picture.size(), kind,
                     [&](int y, uchar *row) { storeRow(picture, y, kind, palette, row); });
}

// A picture that shows where every row and column went: smooth gradients, sharp blocks, and its
// first and last rows and columns each in a colour of their own; with `alpha`, its transparency
// falls from left to right and a block is fully transparent.
QImage testPicture(QSize size, bool alpha)
{
    // Red rises left to right, green top to bottom, and blue wraps as (7x + 3y) % 256, so a
    // shifted or blurred row shows; alpha, when asked, falls from 255 at the left to 64 at the
    // right. qMax keeps the divisors at least 1 for one-pixel sides.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / qMax(1, size.width() - 1),
                                 y * 255 / qMax(1, size.height() - 1), (x * 7 + y * 3) % 256,
                                 alpha ? 255 - x * 191 / qMax(1, size.width() - 1) : 255));
    QPainter painter(&image);
    // Source mode replaces pixels, alpha included, so the transparent block really clears and the
    // white block stays opaque over the fading alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // At 301 x 203 the white block is 100 x 67 at (60, 50).
    painter.fillRect(size.width() / 5, size.height() / 4, size.width() / 3, size.height() / 3,
                     Qt::white);
    if (alpha)
        painter.fillRect(size.width() / 2, size.height() / 2, size.width() / 4, size.height() / 4,
                         Qt::transparent);
    painter.fillRect(0, 0, size.width(), 1, Qt::red);
    painter.fillRect(0, size.height() - 1, size.width(), 1, Qt::blue);
    // The columns are painted after the rows, so the corners take green on the left and black on
    // the right.
    painter.fillRect(0, 0, 1, size.height(), Qt::green);
    painter.fillRect(size.width() - 1, 0, 1, size.height(), Qt::black);
    return image;
}

// The mean difference of the channels of two pictures of the same size, compared premultiplied.
double meanDifference(const QImage &a, const QImage &b)
{
    // Premultiplying first makes colour under full transparency count as zero in both pictures.
    // The second picture is read over the first one's size, so the sizes must match; the result is
    // per channel, on a 0 to 255 scale.
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            total += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                     qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
        }
    return total / (4.0 * left.width() * left.height());
}

} // namespace

// Lets TiffKind serve as a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(TiffKind)

class tst_ScaledTiff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and stops it at once if the temporary directory could not be
    // made.
    void init() { QVERIFY(m_dir.isValid()); }

    void decodesAsQtDoes_data();
    void decodesAsQtDoes();
    void leavesOtherKindsToQt_data();
    void leavesOtherKindsToQt();
    void showsATiffTooLargeToDecodeWhole();
    void turnsTheScaledPictureUpright_data();
    void turnsTheScaledPictureUpright();
    void tellsWhyADamagedTiffCannotBeShown();
    void tellsWhenATiffWasCutAfterLoading();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QtPictureLoader m_loader;
};

void tst_ScaledTiff::decodesAsQtDoes_data()
{
    QTest::addColumn<TiffKind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("target");

    // The 12 kinds times 4 compressions make 48 rows, all with 7 rows a strip and 301 x 203 scaled
    // to 97 x 65, neither side an exact fraction of the other.
    const struct
    {
        const char *name;
        TiffKind kind;
    } kinds[] = {
        {"RGB", {}},
        {"RGBA", {.samples = 4, .alpha = EXTRASAMPLE_ASSOCALPHA}},
        {"RGBA, alpha not multiplied in", {.samples = 4, .alpha = EXTRASAMPLE_UNASSALPHA}},
        {"RGB, 16 bits", {.bits = 16}},
        {"RGBA, 16 bits", {.bits = 16, .samples = 4, .alpha = EXTRASAMPLE_UNASSALPHA}},
        {"grey", {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1}},
        {"grey, white as zero", {.photometric = PHOTOMETRIC_MINISWHITE, .samples = 1}},
        {"grey, 16 bits", {.photometric = PHOTOMETRIC_MINISBLACK, .bits = 16, .samples = 1}},
        {"palette", {.photometric = PHOTOMETRIC_PALETTE, .samples = 1}},
        {"palette, 4 bits", {.photometric = PHOTOMETRIC_PALETTE, .bits = 4, .samples = 1}},
        {"bilevel", {.photometric = PHOTOMETRIC_MINISBLACK, .bits = 1, .samples = 1}},
        {"bilevel, white as zero",
         {.photometric = PHOTOMETRIC_MINISWHITE, .bits = 1, .samples = 1}},
    };
    const struct
    {
        const char *name;
        quint16 compression;
        quint16 predictor;
    } compressions[] = {
        {"uncompressed", COMPRESSION_NONE, PREDICTOR_NONE},
        {"LZW", COMPRESSION_LZW, PREDICTOR_NONE},
        {"Deflate", COMPRESSION_ADOBE_DEFLATE, PREDICTOR_NONE},
        {"PackBits", COMPRESSION_PACKBITS, PREDICTOR_NONE},
    };
    for (const auto &kind : kinds) {
        for (const auto &compression : compressions) {
            TiffKind row = kind.kind;
            row.compression = compression.compression;
            row.rowsPerStrip = 7;
            QTest::addRow("%s, %s", kind.name, compression.name)
                << row << QSize(301, 203) << QSize(97, 65);
        }
    }

    // The horizontal predictor, both byte orders, every way of cutting a page into strips and
    // tiles, and sizes that meet the edges of the scaling.
    const TiffKind lzw{.compression = COMPRESSION_LZW, .predictor = PREDICTOR_HORIZONTAL};
    // Copies a kind, applies the change and returns the copy, leaving lzw and bilevel as they are
    // for later rows.
    const auto with = [](TiffKind kind, auto change) {
        change(kind);
        return kind;
    };
    QTest::newRow("LZW with predictor, a row a strip")
        << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 1; }) << QSize(301, 203) << QSize(97, 65);
    QTest::newRow("Deflate with predictor, 16 bits, big-endian") << with(lzw, [](TiffKind &k) {
        k.compression = COMPRESSION_ADOBE_DEFLATE;
        k.bits = 16;
        k.bigEndian = true;
        k.rowsPerStrip = 5;
    }) << QSize(301, 203) << QSize(97, 65);
    QTest::newRow("grey, 16 bits, big-endian, uncompressed")
        << TiffKind{.photometric = PHOTOMETRIC_MINISBLACK,
                    .bits = 16,
                    .samples = 1,
                    .bigEndian = true}
        << QSize(301, 203) << QSize(97, 65);
    QTest::newRow("one strip") << lzw << QSize(301, 203) << QSize(97, 65);
    // One strip of 1500 x 1000 RGB holds 4,500,000 bytes.
    QTest::newRow("one strip larger than a strip read whole")
        << lzw << QSize(1500, 1000) << QSize(201, 134);
    QTest::newRow("one uncompressed strip larger than a strip read whole")
        << TiffKind{} << QSize(1500, 1000) << QSize(201, 134);
    // 700-row strips of 2000 RGB pixels hold 4,200,000 bytes each, and 1000 rows leave a second
    // strip of 300.
    QTest::newRow("uncompressed strips larger than a strip read whole")
        << TiffKind{.rowsPerStrip = 700} << QSize(2000, 1000) << QSize(201, 100);
    // 1050 rows of 2000 16-bit grey pixels are again 4,200,000 bytes a strip, and 1100 rows leave
    // a last strip of 50.
    QTest::newRow("uncompressed strips larger than a strip read whole, 16 bits, big-endian")
        << TiffKind{.photometric = PHOTOMETRIC_MINISBLACK,
                    .bits = 16,
                    .samples = 1,
                    .rowsPerStrip = 1050,
                    .bigEndian = true}
        << QSize(2000, 1100) << QSize(201, 110);
    QTest::newRow("uncompressed strips larger than a strip read whole, bits in reverse order")
        << TiffKind{.rowsPerStrip = 700, .fillOrder = FILLORDER_LSB2MSB} << QSize(2000, 1000)
        << QSize(201, 100);
    QTest::newRow("tiles") << with(lzw, [](TiffKind &k) {
        k.tileWidth = 32;
        k.tileLength = 48;
    }) << QSize(301, 203) << QSize(97, 65);
    QTest::newRow("tiles, bilevel") << TiffKind{.photometric = PHOTOMETRIC_MINISWHITE,
                                                .bits = 1,
                                                .samples = 1,
                                                .compression = COMPRESSION_PACKBITS,
                                                .tileWidth = 16,
                                                .tileLength = 16}
                                    << QSize(301, 203) << QSize(97, 65);
    QTest::newRow("tiles, palette, 4 bits") << TiffKind{.photometric = PHOTOMETRIC_PALETTE,
                                                        .bits = 4,
                                                        .samples = 1,
                                                        .compression = COMPRESSION_ADOBE_DEFLATE,
                                                        .tileWidth = 16,
                                                        .tileLength = 32}
                                            << QSize(301, 203) << QSize(97, 65);
    // One 512 x 512 tile covers the whole 301 x 203 picture, mostly padding.
    QTest::newRow("tiles larger than the picture") << with(lzw, [](TiffKind &k) {
        k.tileWidth = 512;
        k.tileLength = 512;
    }) << QSize(301, 203) << QSize(97, 65);
    QTest::newRow("unscaled") << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 3; })
                              << QSize(301, 203) << QSize(301, 203);
    // 300 x 200 to 150 x 100 is an exact factor of two.
    QTest::newRow("halved") << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 3; }) << QSize(300, 200)
                            << QSize(150, 100);
    QTest::newRow("scaled by a little")
        << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 3; }) << QSize(301, 203) << QSize(299, 201);
    QTest::newRow("1 x N") << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 7; }) << QSize(1, 500)
                           << QSize(1, 201);
    QTest::newRow("N x 1") << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 7; }) << QSize(500, 1)
                           << QSize(201, 1);
    // 3 rows at 2 a strip leave a last strip of 1 row, and the 3 rows scale to 1.
    QTest::newRow("4001 x 3") << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 2; })
                              << QSize(4001, 3) << QSize(201, 1);
    QTest::newRow("3 x 4001") << with(lzw, [](TiffKind &k) { k.rowsPerStrip = 2; })
                              << QSize(3, 4001) << QSize(1, 201);
    const TiffKind bilevel{
        .photometric = PHOTOMETRIC_MINISWHITE, .bits = 1, .samples = 1, .rowsPerStrip = 9};
    QTest::newRow("bilevel, bits in reverse order")
        << with(bilevel, [](TiffKind &k) { k.fillOrder = FILLORDER_LSB2MSB; }) << QSize(301, 203)
        << QSize(97, 65);
    // CCITT fax codings take only bilevel data, so each reuses the 1-bit white-as-zero kind.
    for (const quint16 fax : {COMPRESSION_CCITTRLE, COMPRESSION_CCITTFAX3, COMPRESSION_CCITTFAX4}) {
        QTest::addRow("bilevel, fax coding %d", fax)
            << with(bilevel, [fax](TiffKind &k) { k.compression = fax; }) << QSize(301, 203)
            << QSize(97, 65);
    }
    QTest::newRow("4001 x 3, bilevel") << TiffKind{.photometric = PHOTOMETRIC_MINISBLACK,
                                                   .bits = 1,
                                                   .samples = 1,
                                                   .rowsPerStrip = 2}
                                       << QSize(4001, 3) << QSize(201, 1);
    // In testPicture every divisor becomes 1, so the gradients stay defined for a single pixel.
    QTest::newRow("1 x 1") << TiffKind{} << QSize(1, 1) << QSize(1, 1);
    QTest::newRow("to a single pixel") << lzw << QSize(301, 203) << QSize(1, 1);
}

// Each kind decoded strip by strip and scaled comes out as Qt's reader decodes the whole page and
// scales it smoothly. Qt's reader is given the same pixels in one uncompressed strip: it cannot
// read tiles larger than the picture, which the strip decoder reads.
void tst_ScaledTiff::decodesAsQtDoes()
{
    QFETCH(TiffKind, kind);
    QFETCH(QSize, size);
    QFETCH(QSize, target);
    // The picture has transparency only when the kind stores alpha.
    const QImage picture = testPicture(size, kind.alpha != 0);
    QVERIFY(writeTiff(path("page.tif"), picture, kind));
    // The same pixels uncompressed in one strip, as Qt's reader reads every kind.
    const TiffKind plain{.photometric = kind.photometric,
                         .bits = kind.bits,
                         .samples = kind.samples,
                         .alpha = kind.alpha};
    QVERIFY(writeTiff(path("plain.tif"), picture, plain));

    QFile file(path("page.tif"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // followed must be true for every kind here; if the image is null, failure is printed as the
    // reason.
    const ScaledTiff scaled = DecodeScaledTiff(file, 0, size, target);

    QVERIFY(scaled.followed);
    QVERIFY2(!scaled.image.isNull(), qPrintable(scaled.failure));
    QCOMPARE(scaled.image.size(), target);
    QImageReader reader(path("plain.tif"), "tiff");
    // Automatic turning is off: every file here is top-left and the comparison is of stored
    // pixels.
    reader.setAutoTransform(false);
    const QImage whole = reader.read();
    QVERIFY2(!whole.isNull(), qPrintable(reader.errorString()));
    // Both sides are compared premultiplied, and the smooth scale ignores aspect because each row
    // gives its exact target.
    const QImage expected = whole.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = meanDifference(scaled.image, expected);
    // The mean over all channels and pixels must stay below 2 on the 0 to 255 scale.
    QVERIFY2(difference < 2.0, qPrintable(QString::number(difference)));
}

void tst_ScaledTiff::leavesOtherKindsToQt_data()
{
    QTest::addColumn<TiffKind>("kind");

    QTest::newRow("CMYK") << TiffKind{.photometric = PHOTOMETRIC_SEPARATED, .samples = 4};
    QTest::newRow("grey, 4 bits") << TiffKind{
        .photometric = PHOTOMETRIC_MINISBLACK, .bits = 4, .samples = 1};
    QTest::newRow("RGB and two further samples") << TiffKind{.samples = 5};
}

// What the strip decoder does not follow it leaves untouched: the loader then decodes it with
// Qt's reader as before.
void tst_ScaledTiff::leavesOtherKindsToQt()
{
    QFETCH(TiffKind, kind);
    const QSize size(60, 40);
    // Rows are filled with the byte 0x40 directly, their length rounded from bits as writeTiff
    // does, so kinds storeRow does not pack can still be written.
    QVERIFY(writeTiff(path("other.tif"), size, kind, [&](int, uchar *row) {
        std::memset(row, 0x40, (size_t(size.width()) * size_t(kind.samples * kind.bits) + 7) / 8);
    }));

    QFile file(path("other.tif"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ScaledTiff scaled = DecodeScaledTiff(file, 0, size, QSize(30, 20));
    // Not followed means no image comes back, and the loader still shows the file through Qt's
    // reader.
    QVERIFY(!scaled.followed);
    QVERIFY(scaled.image.isNull());

    const Result<PictureRef> picture = m_loader.load(path("other.tif"), QSize(30, 30));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    // 60 x 40 in 30 x 30 gives 30 x 20.
    QCOMPARE((*picture)->thumbnail().size(), QSize(30, 20));
}

// A 16-bit scan of 74 megapixels: Qt's reader would need 588 MB to decode it whole, more than a
// decoding may take, and refuses it; decoded a strip at a time it is shown, turned upright.
void tst_ScaledTiff::showsATiffTooLargeToDecodeWhole()
{
    // 7000 x 10500 is 73,500,000 pixels as seen; stored lying down for orientation 6 it is 10500 x
    // 7000.
    const QSize seen(7000, 10500);
    const TiffKind kind{.bits = 16,
                        .compression = COMPRESSION_ADOBE_DEFLATE,
                        .rowsPerStrip = 16,
                        .orientation = ORIENTATION_RIGHTTOP};
    // The orientation mark, stored lying down (tag 6), drawn row by row.
    const QImage mark = TestPictures::storedFor(TestPictures::orientationMark(QSize(60, 90)), 6);
    const QSize stored = seen.transposed();
    QVERIFY(writeTiff(path("scan.tif"), stored, kind, [&](int y, uchar *row) {
        // Each stored row samples the small mark by nearest neighbour, scaled up to the stored
        // size, and writes three 16-bit samples, six bytes a pixel.
        const int markY = y * mark.height() / stored.height();
        for (int x = 0; x < stored.width(); ++x) {
            const QRgb pixel = mark.pixel(x * mark.width() / stored.width(), markY);
            const quint16 values[3] = {quint16(qRed(pixel) * 257), quint16(qGreen(pixel) * 257),
                                       quint16(qBlue(pixel) * 257)};
            std::memcpy(row + size_t(x) * 6, values, 6);
        }
    }));
    QImageReader reader(path("scan.tif"), "tiff");
    // The loader's own allocation limit, so Qt's reader here refuses the page as it would inside
    // the loader.
    reader.setAllocationLimit(QtPictureLoader::allocationLimitMB);
    // Qt's reader reports the stored size, not the turned one.
    QCOMPARE(reader.size(), stored);
    QVERIFY(reader.read().isNull());

    const Result<PictureRef> picture = m_loader.load(path("scan.tif"), QSize(201, 201));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), seen);
    QVERIFY((*picture)->problem().isEmpty());
    // 10500 seen rows fitted into 201 x 201 give 7000 * 201 / 10500 = 134 columns.
    QCOMPARE((*picture)->thumbnail().size(), QSize(134, 201));
    QCOMPARE(TestPictures::cornerColours((*picture)->thumbnail()),
             QStringLiteral("red blue green white"));
    const Result<QImage> zoomed = (*picture)->render(QSize(1000, 1000));
    QVERIFY2(zoomed.ok(), qPrintable(zoomed.error()));
    // The zoom fits the seen size into 1000 x 1000 and must still come out upright.
    QCOMPARE(zoomed->size(), seen.scaled(QSize(1000, 1000), Qt::KeepAspectRatio));
    QCOMPARE(TestPictures::cornerColours(*zoomed), QStringLiteral("red blue green white"));
}

void tst_ScaledTiff::turnsTheScaledPictureUpright_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<TiffKind>("kind");
    // Tags 1 to 8, each as LZW RGB strips of 3 rows and as 8-bit palette PackBits tiles of 16 x
    // 16, 16 rows in all.
    for (int tag = 1; tag <= 8; ++tag) {
        QTest::addRow("orientation %d, strips", tag)
            << tag
            << TiffKind{.compression = COMPRESSION_LZW, .rowsPerStrip = 3, .orientation = tag};
        QTest::addRow("orientation %d, tiles", tag) << tag
                                                    << TiffKind{.photometric = PHOTOMETRIC_PALETTE,
                                                                .samples = 1,
                                                                .compression = COMPRESSION_PACKBITS,
                                                                .tileWidth = 16,
                                                                .tileLength = 16,
                                                                .orientation = tag};
    }
}

// The mark is seen upright at 120 x 180 whichever way it was stored, in the thumbnail and the
// zoom.
void tst_ScaledTiff::turnsTheScaledPictureUpright()
{
    QFETCH(int, tag);
    QFETCH(TiffKind, kind);
    // storedFor gives the mark as it must be stored under this tag to be seen upright, and the
    // same tag goes into the file.
    const QImage stored =
        TestPictures::storedFor(TestPictures::orientationMark(QSize(120, 180)), tag);
    QVERIFY(writeTiff(path("turned.tif"), stored, kind));

    const Result<PictureRef> picture = m_loader.load(path("turned.tif"), QSize(60, 60));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(120, 180));
    // 120 x 180 in 60 x 60 gives 40 x 60, and in 90 x 90 below, 60 x 90.
    QCOMPARE((*picture)->thumbnail().size(), QSize(40, 60));
    QCOMPARE(TestPictures::cornerColours((*picture)->thumbnail()),
             QStringLiteral("red blue green white"));
    const Result<QImage> rendered = (*picture)->render(QSize(90, 90));
    QVERIFY2(rendered.ok(), qPrintable(rendered.error()));
    QCOMPARE(rendered->size(), QSize(60, 90));
    QCOMPARE(TestPictures::cornerColours(*rendered), QStringLiteral("red blue green white"));
}

// A TIFF damaged in its strips is not shown in part, with no rows of garbage: the reason is told
// as for any other picture.
void tst_ScaledTiff::tellsWhyADamagedTiffCannotBeShown()
{
    QVERIFY(writeTiff(path("source.tif"), testPicture(QSize(300, 200), false),
                      TiffKind{.compression = COMPRESSION_LZW, .rowsPerStrip = 8}));
    QFile file(path("source.tif"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // libtiff writes the strips first, from the header on, and the directory after them.
    QVERIFY(file.seek(file.size() / 4));
    // A quarter of the bytes, starting a quarter in, become 0xFF inside the LZW strips while the
    // directory at the end stays readable, so the size is still known.
    QCOMPARE(file.write(QByteArray(int(file.size() / 4), '\xFF')), file.size() / 4);
    file.close();
    const QString damaged = QStringLiteral("the picture data is damaged");

    const Result<PictureRef> picture = m_loader.load(path("source.tif"), QSize(201, 201));

    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->size(), QSize(300, 200));
    QCOMPARE((*picture)->problem(), damaged);
    // No thumbnail at all, with no rows of garbage, and render gives the same reason.
    QVERIFY((*picture)->thumbnail().isNull());
    const Result<QImage> rendered = (*picture)->render(QSize(100, 100));
    QVERIFY(!rendered.ok());
    QCOMPARE(rendered.error(), damaged);
}

// A TIFF cut short after it was shown, by a copy or a scanner still writing it, is not decoded
// again in part: the zoom tells that the file ends early.
void tst_ScaledTiff::tellsWhenATiffWasCutAfterLoading()
{
    QVERIFY(writeTiff(path("scan.tif"), testPicture(QSize(300, 200), false),
                      TiffKind{.compression = COMPRESSION_LZW, .rowsPerStrip = 8}));
    const Result<PictureRef> picture = m_loader.load(path("scan.tif"), QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    QCOMPARE((*picture)->thumbnail().size(), QSize(201, 134));

    QFile file(path("scan.tif"));
    // Halving the file after the load removes the directory at its end and the later strips.
    QVERIFY(file.resize(file.size() / 2));
    // Even a bound smaller than the 201 x 134 thumbnail must make render read the file again, and
    // so meet the cut.
    const Result<QImage> rendered = (*picture)->render(QSize(100, 100));

    QVERIFY(!rendered.ok());
    QCOMPARE(rendered.error(), QStringLiteral("the file ends before the picture does"));
}

// Runs every slot without a GUI application; the .moc include supplies the meta-object that
// Q_OBJECT needs in a .cpp file.
QTEST_GUILESS_MAIN(tst_ScaledTiff)
#include "tst_scaledtiff.moc"
