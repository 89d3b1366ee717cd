#pragma once

// Real pictures written at test time, in each of the four formats the program shows.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtEndian>

namespace TestPictures {

// `image` as a GIF; Qt reads GIFs but does not write them. The picture may hold at most 128
// colours. Each pixel is written as one 8-bit code, with a clear code before every 100 of them so
// that the code width never grows: valid LZW data that a decoder reads like any other.
inline QByteArray gifOf(const QImage &image)
{
    QList<QRgb> palette;
    QByteArray codes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if ((y * image.width() + x) % 100 == 0)
                codes.append(char(0x80)); // clear
            const QRgb pixel = image.pixel(x, y) | 0xFF000000;
            qsizetype index = palette.indexOf(pixel);
            if (index < 0) {
                if (palette.size() == 128)
                    return {};
                index = palette.size();
                palette.append(pixel);
            }
            codes.append(char(index));
        }
    codes.append(char(0x81)); // end of information
    palette.resize(128, 0);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("GIF89a", 6);
    out << quint16(image.width()) << quint16(image.height()) << quint8(0xF6) << quint8(0)
        << quint8(0);
    for (const QRgb colour : palette)
        out << quint8(qRed(colour)) << quint8(qGreen(colour)) << quint8(qBlue(colour));
    out << quint8(0x2C) << quint16(0) << quint16(0) << quint16(image.width())
        << quint16(image.height()) << quint8(0);
    out << quint8(7); // minimum code size: codes start 8 bits wide
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out << quint8(block.size());
        out.writeRawData(block.constData(), int(block.size()));
    }
    out << quint8(0) << quint8(0x3B);
    return bytes;
}

// Writes `image` to `path` in `format` ("jpeg", "gif", "bmp", "tiff", ... any letter case).
inline bool save(const QImage &image, const QString &path, const QByteArray &format)
{
    if (format.toLower() != "gif")
        return image.save(path, format.constData());
    const QByteArray bytes = gifOf(image);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QImage filled(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The format a picture named `name` is written in, from its extension.
inline QByteArray formatFor(const QString &name)
{
    const QString suffix = name.right(4).toLower();
    return suffix == u".gif"   ? "gif"
           : suffix == u".bmp" ? "bmp"
           : suffix == u".tif" ? "tiff"
                               : "jpeg";
}

// `image` in `format`, as the bytes of a file.
inline QByteArray bytesOf(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, 95))
        return {};
    return bytes;
}

// A JPEG's bytes up to the end of its first start-of-scan header: all but the picture's data.
inline QByteArray jpegBeforeItsData(const QByteArray &jpeg)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    if (scan < 0 || scan + 4 > jpeg.size())
        return {};
    return jpeg.left(scan + 2 + qFromBigEndian<quint16>(jpeg.constData() + scan + 2));
}

// A picture whose every turn and mirror image looks different: white, with a red block in its
// top left corner, a blue one in its top right corner and a green one in its bottom left corner,
// each a third of its width and height.
inline QImage orientationMark(QSize size)
{
    QImage image = filled(size, Qt::white);
    QPainter painter(&image);
    const int width = size.width() / 3;
    const int height = size.height() / 3;
    painter.fillRect(0, 0, width, height, Qt::red);
    painter.fillRect(size.width() - width, 0, width, height, Qt::blue);
    painter.fillRect(0, size.height() - height, width, height, Qt::green);
    return image;
}

// The colours in the middle of the corner blocks of `image`, top left, top right, bottom left,
// bottom right: "red blue green white" for the orientation mark seen upright.
inline QString cornerColours(const QImage &image)
{
    const auto name = [](QRgb pixel) {
        const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        if (r > 200 && g > 200 && b > 200)
            return QStringLiteral("white");
        if (r > 180 && g < 90 && b < 90)
            return QStringLiteral("red");
        if (g > 180 && r < 90 && b < 90)
            return QStringLiteral("green");
        if (b > 180 && r < 90 && g < 90)
            return QStringLiteral("blue");
        return QStringLiteral("#%1").arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    };
    const int left = image.width() / 6;
    const int right = image.width() - 1 - image.width() / 6;
    const int top = image.height() / 6;
    const int bottom = image.height() - 1 - image.height() / 6;
    return QStringList{name(image.pixel(left, top)), name(image.pixel(right, top)),
                       name(image.pixel(left, bottom)), name(image.pixel(right, bottom))}
        .join(u' ');
}

// The pixels a camera stores for the picture `seen` when it marks them with the orientation tag
// `tag` (1 to 8). As the tag is defined, the stored rows and columns run from the seen picture's
// 1 top and left, 2 top and right, 3 bottom and right, 4 bottom and left; and, for a picture
// stored on its side, 5 left and top, 6 right and top, 7 right and bottom, 8 left and bottom.
inline QImage storedFor(const QImage &seen, int tag)
{
    const int w = seen.width();
    const int h = seen.height();
    QImage stored(tag >= 5 ? seen.size().transposed() : seen.size(), QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x) {
            const QPoint at = tag == 2   ? QPoint(w - 1 - x, y)
                              : tag == 3 ? QPoint(w - 1 - x, h - 1 - y)
                              : tag == 4 ? QPoint(x, h - 1 - y)
                              : tag == 5 ? QPoint(y, x)
                              : tag == 6 ? QPoint(w - 1 - y, x)
                              : tag == 7 ? QPoint(w - 1 - y, h - 1 - x)
                              : tag == 8 ? QPoint(y, h - 1 - x)
                                         : QPoint(x, y);
            stored.setPixel(x, y, seen.pixel(at));
        }
    return stored;
}

// A camera's information block (APP1, EXIF) holding only the orientation tag `tag`.
inline QByteArray exifBlock(int tag)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly); // big-endian, as the block says ("MM")
    out << quint8(0xFF) << quint8(0xE1) << quint16(2 + 6 + 8 + 2 + 12 + 4);
    out.writeRawData("Exif\0\0", 6);
    out.writeRawData("MM\0*", 4);
    out << quint32(8) << quint16(1); // one field
    out << quint16(0x0112) << quint16(3) << quint32(1) << quint16(tag) << quint16(0);
    out << quint32(0); // no further directory
    return bytes;
}

// `stored` as a JPEG marked with the orientation tag `tag`, its information block right after
// the start marker, where cameras write it.
inline QByteArray jpegWithOrientation(const QImage &stored, int tag)
{
    const QByteArray jpeg = bytesOf(stored, "jpeg");
    return jpeg.isEmpty() ? jpeg : jpeg.left(2) + exifBlock(tag) + jpeg.mid(2);
}

// `stored` as a TIFF whose Orientation field holds `tag`. Qt's writer writes the field for the
// transformation it is given; the value is then set to the tag itself, so that the file holds
// exactly the tag asked for.
inline QByteArray tiffWithOrientation(const QImage &stored, int tag)
{
    QByteArray tiff;
    QBuffer buffer(&tiff);
    QImageWriter writer(&buffer, "tiff");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(stored))
        return {};
    const bool bigEndian = tiff.startsWith("MM");
    const auto read16 = [&](qsizetype at) {
        return bigEndian ? qFromBigEndian<quint16>(tiff.constData() + at)
                         : qFromLittleEndian<quint16>(tiff.constData() + at);
    };
    const qsizetype directory = bigEndian ? qFromBigEndian<quint32>(tiff.constData() + 4)
                                          : qFromLittleEndian<quint32>(tiff.constData() + 4);
    for (int i = 0; i < read16(directory); ++i) {
        const qsizetype entry = directory + 2 + i * 12;
        if (read16(entry) != 274)
            continue;
        if (bigEndian)
            qToBigEndian<quint16>(quint16(tag), tiff.data() + entry + 8);
        else
            qToLittleEndian<quint16>(quint16(tag), tiff.data() + entry + 8);
        return tiff;
    }
    return {};
}

// Writes the orientation mark seen at `seen` to `path` as stored under `tag`, in `format`
// ("jpeg" or "tiff").
inline bool writeOriented(const QString &path, QSize seen, int tag, const QByteArray &format)
{
    const QImage stored = storedFor(orientationMark(seen), tag);
    const QByteArray bytes =
        format == "tiff" ? tiffWithOrientation(stored, tag) : jpegWithOrientation(stored, tag);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The columns "format" and "tag" of a test table, with a row for each orientation tag in each
// format that has one.
inline void addOrientationRows()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("tag");
    for (const char *format : {"jpeg", "tiff"})
        for (int tag = 1; tag <= 8; ++tag)
            QTest::addRow("%s, orientation %d", format, tag) << QByteArray(format) << tag;
}

} // namespace TestPictures
