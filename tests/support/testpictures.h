#pragma once

// Real pictures written at test time, in each of the four formats the program shows.

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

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

} // namespace TestPictures
