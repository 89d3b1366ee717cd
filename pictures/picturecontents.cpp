#include "picturecontents.h"

#include <QIODevice>
#include <QList>
#include <QtEndian>

#include <cstring>

namespace {

// The bytes of a file, read as a format's structure asks, a window at a time: of a large file
// only the parts looked at are read. Every read past the end is noticed by `has`; a file that
// shrinks while it is read gives zeros rather than failing.
class Bytes
{
public:
    explicit Bytes(QIODevice &device) : m_device(device), m_size(device.size()) {}

    qint64 size() const { return m_size; }
    bool has(qint64 at, qint64 count) const
    {
        return at >= 0 && count >= 0 && at <= m_size && count <= m_size - at;
    }
    // Reads in the byte order given; `has` must have been asked first.
    quint8 byte(qint64 at) { return quint8(*window(at, 1)); }
    quint16 u16(qint64 at, bool bigEndian)
    {
        const char *bytes = window(at, 2);
        return bigEndian ? qFromBigEndian<quint16>(bytes) : qFromLittleEndian<quint16>(bytes);
    }
    quint32 u32(qint64 at, bool bigEndian)
    {
        const char *bytes = window(at, 4);
        return bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
    }
    // The position of the last end marker (0xFF 0xD9) of a JPEG at or after `from` among the
    // file's last `windowSize` bytes, or -1.
    qint64 lastEndMarker(qint64 from)
    {
        const qint64 start = qMax(from, m_size - windowSize);
        if (start + 2 > m_size)
            return -1;
        const char *tail = window(start, m_size - start);
        for (qint64 at = m_size - 2; at >= start; --at) {
            if (quint8(tail[at - start]) == 0xFF && quint8(tail[at - start + 1]) == 0xD9)
                return at;
        }
        return -1;
    }
    // The position of the next 0xFF byte from `at`, or the size.
    qint64 nextFF(qint64 at)
    {
        while (at < m_size) {
            const qint64 count = qMin(windowSize, m_size - at);
            const char *bytes = window(at, count);
            if (const void *found = std::memchr(bytes, 0xFF, size_t(count)))
                return at + (static_cast<const char *>(found) - bytes);
            at += count;
        }
        return m_size;
    }

    // How much is read at once; also how far from its end a JPEG is searched for its end
    // marker, room for the padding or the trailer some cameras write after it.
    static constexpr qint64 windowSize = 64 * 1024;

private:
    // The `count` bytes at `at` (at most a window's worth), read when the window does not hold
    // them.
    const char *window(qint64 at, qint64 count)
    {
        if (at < m_start || at + count > m_start + m_window.size()) {
            m_start = at;
            m_window = m_device.seek(at) ? m_device.read(qMax(windowSize, count)) : QByteArray();
            if (m_window.size() < count)
                m_window.append(QByteArray(count - m_window.size(), '\0'));
        }
        return m_window.constData() + (at - m_start);
    }

    QIODevice &m_device;
    qint64 m_size;
    qint64 m_start = 0;
    QByteArray m_window;
};

PictureContents endsIn(bool data)
{
    return data ? PictureContents::EndsInData : PictureContents::EndsInHeader;
}

bool isFrameMarker(quint8 code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// From the start-of-scan header at `at` (its marker read), the position of the marker that ends
// the scan's data: a 0xFF that is neither a stuffed zero, nor a restart, nor a fill byte.
qint64 endOfScan(Bytes &bytes, qint64 at)
{
    for (at = bytes.nextFF(at); at + 1 < bytes.size(); at = bytes.nextFF(at)) {
        const quint8 next = bytes.byte(at + 1);
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
            at += 2;
        else if (next == 0xFF)
            ++at;
        else
            return at;
    }
    return bytes.size();
}

// A JPEG is a chain of marker segments from its start to its end marker; each scan's data runs
// to the next marker. A camera's information block (APP1) is one segment; the picture needs a
// frame header and at least one scan.
PictureContents jpegContents(Bytes &bytes)
{
    bool frame = false;
    bool scanData = false;
    qint64 at = 2; // after the start marker
    for (;;) {
        if (!bytes.has(at, 1))
            return endsIn(scanData);
        if (bytes.byte(at) != 0xFF)
            return PictureContents::Whole;
        while (bytes.has(at, 1) && bytes.byte(at) == 0xFF)
            ++at;
        if (!bytes.has(at, 1))
            return endsIn(scanData);
        const quint8 code = bytes.byte(at++);
        if (code == 0xD9)
            return frame && scanData ? PictureContents::Whole : PictureContents::NoPictureData;
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue; // markers without a length
        if (!bytes.has(at, 2))
            return endsIn(scanData);
        const quint16 length = bytes.u16(at, true);
        if (length < 2)
            return PictureContents::Whole;
        frame = frame || isFrameMarker(code);
        at += length;
        if (at > bytes.size())
            return endsIn(scanData);
        if (code == 0xDA) {
            // The end marker cannot occur inside scan data: one found among the last bytes of
            // the file, after this scan began, ends a complete picture. Only a file without one
            // there, most often a cut one, has its data walked, which reads all of it.
            if (bytes.lastEndMarker(at + 1) >= 0)
                return frame ? PictureContents::Whole : PictureContents::NoPictureData;
            const qint64 end = endOfScan(bytes, at);
            scanData = scanData || end > at;
            if (end >= bytes.size())
                return endsIn(scanData);
            at = end;
        }
    }
}

// From `at`, past a chain of GIF sub-blocks and its terminator; -1 when the file ends first.
qint64 pastSubBlocks(Bytes &bytes, qint64 at)
{
    for (;;) {
        if (!bytes.has(at, 1))
            return -1;
        const quint8 length = bytes.byte(at++);
        if (length == 0)
            return at;
        at += length;
    }
}

// A GIF is a header, a colour table, then extensions and images up to its trailer. Only the
// first image is shown: a file cut after it holds the whole picture.
PictureContents gifContents(Bytes &bytes)
{
    if (!bytes.has(0, 13))
        return PictureContents::EndsInHeader;
    const quint8 screenFlags = bytes.byte(10);
    qint64 at = 13;
    if (screenFlags & 0x80)
        at += 3 * (qint64(1) << ((screenFlags & 7) + 1));
    for (;;) {
        if (!bytes.has(at, 1))
            return PictureContents::EndsInHeader;
        const quint8 block = bytes.byte(at);
        if (block == 0x3B)
            return PictureContents::NoPictureData;
        if (block == 0x21) {
            at = pastSubBlocks(bytes, at + 2);
            if (at < 0)
                return PictureContents::EndsInHeader;
        } else if (block == 0x2C) {
            if (!bytes.has(at, 10))
                return PictureContents::EndsInHeader;
            const quint8 imageFlags = bytes.byte(at + 9);
            at += 10;
            if (imageFlags & 0x80)
                at += 3 * (qint64(1) << ((imageFlags & 7) + 1));
            const qint64 data = at + 1; // after the code size
            if (!bytes.has(data, 1))
                return PictureContents::EndsInHeader;
            return pastSubBlocks(bytes, data) < 0 ? endsIn(bytes.has(data + 1, 1))
                                                  : PictureContents::Whole;
        } else {
            return PictureContents::Whole;
        }
    }
}

// An uncompressed BMP holds its rows, each padded to four bytes, from the offset its header gives.
PictureContents bmpContents(Bytes &bytes)
{
    if (!bytes.has(0, 18))
        return PictureContents::EndsInHeader;
    const quint32 offset = bytes.u32(10, false);
    const quint32 headerSize = bytes.u32(14, false);
    if (!bytes.has(14, qMin<qint64>(headerSize, 40)))
        return PictureContents::EndsInHeader;
    qint64 width = 0;
    qint64 height = 0;
    quint16 bitCount = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = bytes.u16(18, false);
        height = bytes.u16(20, false);
        bitCount = bytes.u16(24, false);
    } else if (headerSize >= 40) {
        width = qint32(bytes.u32(18, false));
        height = qAbs(qint64(qint32(bytes.u32(22, false))));
        bitCount = bytes.u16(28, false);
        compression = bytes.u32(30, false);
    } else {
        return PictureContents::Whole;
    }
    // Run-length compressed rows have no size known beforehand.
    if ((compression != 0 && compression != 3 && compression != 6) || width <= 0)
        return PictureContents::Whole;
    if (!bytes.has(offset, 0))
        return PictureContents::EndsInHeader;
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
    return bytes.size() - qint64(offset) < rowBytes * height ? PictureContents::EndsInData
                                                             : PictureContents::Whole;
}

// More strips or tiles than a picture of the largest size accepted has; a field that claims more
// is left to the decoder.
constexpr quint32 maxTiffValues = 1 << 20;

// The values of the TIFF field whose entry is at `entry`, or none when they are not numbers of
// 16 or 32 bits or are too many; `cut` is set when they lie past the end.
QList<quint32> tiffValues(Bytes &bytes, qint64 entry, bool bigEndian, bool &cut)
{
    const quint16 type = bytes.u16(entry + 2, bigEndian);
    const quint32 count = bytes.u32(entry + 4, bigEndian);
    const int width = type == 3 ? 2 : type == 4 ? 4 : 0;
    if (width == 0 || count > maxTiffValues)
        return {};
    qint64 at = entry + 8;
    if (qint64(count) * width > 4)
        at = bytes.u32(entry + 8, bigEndian);
    if (!bytes.has(at, qint64(count) * width)) {
        cut = true;
        return {};
    }
    QList<quint32> values;
    values.reserve(count);
    for (quint32 i = 0; i < count; ++i, at += width)
        values.append(width == 2 ? bytes.u16(at, bigEndian) : bytes.u32(at, bigEndian));
    return values;
}

// A TIFF's first directory lists where the picture's strips or tiles are and how long each is.
PictureContents tiffContents(Bytes &bytes)
{
    if (!bytes.has(0, 8))
        return PictureContents::EndsInHeader;
    const bool bigEndian = bytes.byte(0) == 'M';
    if (bytes.u16(2, bigEndian) != 42)
        return PictureContents::Whole; // BigTIFF is not followed
    const qint64 directory = bytes.u32(4, bigEndian);
    if (!bytes.has(directory, 2))
        return PictureContents::EndsInHeader;
    const quint16 entries = bytes.u16(directory, bigEndian);
    if (!bytes.has(directory + 2, qint64(entries) * 12))
        return PictureContents::EndsInHeader;
    bool cut = false;
    QList<quint32> offsets;
    QList<quint32> lengths;
    for (quint16 i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + qint64(i) * 12;
        const quint16 tag = bytes.u16(entry, bigEndian);
        if (tag == 273 || tag == 324) // strip or tile offsets
            offsets = tiffValues(bytes, entry, bigEndian, cut);
        else if (tag == 279 || tag == 325) // their byte counts
            lengths = tiffValues(bytes, entry, bigEndian, cut);
    }
    if (cut)
        return PictureContents::EndsInHeader;
    if (offsets.isEmpty() || offsets.size() != lengths.size())
        return PictureContents::Whole;
    for (qint64 i = 0; i < offsets.size(); ++i) {
        if (!bytes.has(offsets[i], lengths[i]))
            return PictureContents::EndsInData;
    }
    return PictureContents::Whole;
}

} // namespace

QByteArray PictureFormatOf(QByteArrayView head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("BM"))
        return "bmp";
    if (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4)))
        return "tiff";
    return {};
}

PictureContents ContentsOf(const QByteArray &format, QIODevice &file)
{
    Bytes bytes(file);
    if (format == "jpeg")
        return jpegContents(bytes);
    if (format == "gif")
        return gifContents(bytes);
    if (format == "bmp")
        return bmpContents(bytes);
    if (format == "tiff")
        return tiffContents(bytes);
    return PictureContents::Whole;
}
