#include "exiv2metadata.h"

#include "picturecontents.h"

#include <QIODevice>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>

#include <exiv2/exiv2.hpp>

#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace {

// How many bytes of IPTC (in a JPEG's Photoshop segments, or a TIFF's IPTC or Photoshop field) are
// handed to exiv2 at most: more than photo programs write, and parsed within a tenth of a second.
// exiv2 takes a microsecond or two for each IPTC dataset, and checks all it collected of a JPEG's
// Photoshop resources again after each segment: megabytes of them would hold it for seconds.
constexpr qint64 maxIptcBytes = 256 * 1024;

// How many bytes of XMP in a TIFF field are handed to exiv2 at most: twice what a JPEG can hold.
// Each namespace a packet names is registered, at a cost that grows with the number registered:
// a megabyte of them would hold exiv2 for many seconds.
constexpr qint64 maxXmpBytes = 128 * 1024;

// The most keywords looked at, repeated ones included: far more than any photo program writes.
constexpr qsizetype maxKeywordsRead = 1000;

// How much of a GIF or a BMP exiv2 reads: its header, where its size is.
constexpr qint64 headerBytes = 64;

// exiv2's XMP toolkit keeps state for the whole process (the namespaces, registered as the packets
// read name them), which two threads must not touch at once: a read of bytes that hold an XMP
// packet goes through exiv2 one at a time; the files are read outside.
std::mutex &exiv2Mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Silences exiv2's warnings on the standard error (a broken file is no news to the user there) and
// starts the XMP toolkit, once.
void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        // exiv2 sets up the translation of its messages, unguarded, the first time it raises an
        // error: here, once, before threads read at the same time.
        try {
            throw Exiv2::Error(Exiv2::kerErrorMessage, "first");
        } catch (const Exiv2::AnyError &) {
        }
    });
}

// `bytes` as text: UTF-8 where they are valid UTF-8 or said to be, else Latin-1, the character set
// of older IPTC and EXIF writers. A NUL ends the text, as it ends EXIF's strings.
QString decoded(const std::string &bytes, bool saidToBeUtf8 = false)
{
    const size_t end = qMin(bytes.find('\0'), bytes.size());
    const QByteArrayView text(bytes.data(), qsizetype(end));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = utf8(text);
    if (saidToBeUtf8 || !utf8.hasError())
        return result;
    return QString::fromLatin1(text);
}

// The text of `datum`, blanks around it dropped; empty where it is longer than any camera's or
// photo program's words, such as a million numbers where a text belongs.
QString text(const Exiv2::Metadatum &datum, bool saidToBeUtf8 = false)
{
    constexpr long longestText = 4096;
    if (datum.size() > longestText)
        return {};
    return decoded(datum.toString(), saidToBeUtf8).trimmed();
}

const Exiv2::Exifdatum *exifDatum(const Exiv2::ExifData &exif, const char *key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? nullptr : &*found;
}

const Exiv2::Xmpdatum *xmpDatum(const Exiv2::XmpData &xmp, const char *key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    return found == xmp.end() ? nullptr : &*found;
}

// The text under `key`, empty where there is none.
QString exifText(const Exiv2::ExifData &exif, const char *key)
{
    const Exiv2::Exifdatum *datum = exifDatum(exif, key);
    return datum ? text(*datum) : QString();
}

QString xmpText(const Exiv2::XmpData &xmp, const char *key)
{
    const Exiv2::Xmpdatum *datum = xmpDatum(xmp, key);
    return datum ? text(*datum) : QString();
}

// The `n`th value of `datum` as a number: a fraction, or a whole number. None where it holds no
// such value, or a fraction divides by zero.
std::optional<double> number(const Exiv2::Metadatum &datum, long n = 0)
{
    if (n < 0 || n >= datum.count())
        return std::nullopt;
    const Exiv2::Value &value = datum.value();
    if (const auto *fractions = dynamic_cast<const Exiv2::URationalValue *>(&value)) {
        const Exiv2::URational fraction = fractions->value_.at(size_t(n));
        if (fraction.second == 0)
            return std::nullopt;
        return double(fraction.first) / fraction.second;
    }
    if (const auto *fractions = dynamic_cast<const Exiv2::RationalValue *>(&value)) {
        const Exiv2::Rational fraction = fractions->value_.at(size_t(n));
        if (fraction.second == 0)
            return std::nullopt;
        return double(fraction.first) / fraction.second;
    }
    switch (datum.typeId()) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
        return double(datum.toLong(n));
    default:
        return std::nullopt;
    }
}

std::optional<double> exifNumber(const Exiv2::ExifData &exif, const char *key)
{
    const Exiv2::Exifdatum *datum = exifDatum(exif, key);
    return datum ? number(*datum) : std::nullopt;
}

// The date and time of `date` and `time`, or none where either is not valid. Held as UTC: the
// camera's clock knows no time zone, and a local time could fall into a summer-time gap.
std::optional<QDateTime> dateTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// EXIF's "YYYY:MM:DD HH:MM:SS"; a camera whose clock was never set writes zeros, which are no date.
std::optional<QDateTime> exifDateTime(const QString &text)
{
    if (text.size() < 19 || text.at(10) != u' ')
        return std::nullopt;
    return dateTime(QDate::fromString(text.first(10), QStringLiteral("yyyy:MM:dd")),
                    QTime::fromString(text.sliced(11, 8), QStringLiteral("HH:mm:ss")));
}

// XMP's date, "YYYY-MM-DD" followed by "Thh:mm", seconds and their fraction where given and a time
// zone, which is dropped: the time is the clock's reading where the picture was taken. A date
// without its day is no time of taking.
std::optional<QDateTime> xmpDateTime(const QString &text)
{
    const qsizetype t = text.indexOf(u'T');
    const QDate date = QDate::fromString(t < 0 ? text : text.first(t), Qt::ISODate);
    if (t < 0)
        return dateTime(date, QTime(0, 0));
    QString time = text.sliced(t + 1);
    if (time.endsWith(u'Z'))
        time.chop(1);
    else if (const qsizetype zone = qMax(time.lastIndexOf(u'+'), time.lastIndexOf(u'-')); zone > 0)
        time.truncate(zone);
    return dateTime(date, QTime::fromString(time, Qt::ISODate));
}

void readTaken(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp, CameraMetadata &metadata)
{
    if (const auto original = exifDateTime(exifText(exif, "Exif.Photo.DateTimeOriginal"))) {
        metadata.taken = original;
        metadata.takenFrom = CameraMetadata::TakenFrom::Original;
        return;
    }
    auto created = exifDateTime(exifText(exif, "Exif.Photo.DateTimeDigitized"));
    if (!created)
        created = xmpDateTime(xmpText(xmp, "Xmp.xmp.CreateDate"));
    if (created) {
        metadata.taken = created;
        metadata.takenFrom = CameraMetadata::TakenFrom::Created;
    }
}

// Degrees from degrees, minutes and seconds (the ones given), signed by the hemisphere: `positive`
// or `negative`, the first letter of `hemisphere`. None where a part is negative, minutes or
// seconds reach 60, or the result lies beyond `limit` degrees.
std::optional<double> coordinate(const QList<double> &parts, const QString &hemisphere,
                                 QChar positive, QChar negative, double limit)
{
    if (parts.isEmpty() || parts.size() > 3 || hemisphere.isEmpty())
        return std::nullopt;
    const QChar side = hemisphere.front().toUpper();
    if (side != positive && side != negative)
        return std::nullopt;
    double degrees = 0;
    double unit = 1;
    for (qsizetype i = 0; i < parts.size(); ++i, unit *= 60) {
        const double part = parts[i];
        if (!std::isfinite(part) || part < 0 || (i > 0 && part >= 60))
            return std::nullopt;
        degrees += part / unit;
    }
    if (degrees > limit)
        return std::nullopt;
    return side == positive ? degrees : -degrees;
}

// EXIF's coordinate: up to three fractions (degrees, minutes, seconds) and a hemisphere letter.
std::optional<double> exifCoordinate(const Exiv2::ExifData &exif, const char *valueKey,
                                     const char *hemisphereKey, QChar positive, QChar negative,
                                     double limit)
{
    const Exiv2::Exifdatum *datum = exifDatum(exif, valueKey);
    if (!datum || datum->count() > 3)
        return std::nullopt;
    QList<double> parts;
    for (long n = 0; n < datum->count(); ++n) {
        const std::optional<double> part = number(*datum, n);
        if (!part)
            return std::nullopt;
        parts.append(*part);
    }
    return coordinate(parts, exifText(exif, hemisphereKey), positive, negative, limit);
}

// XMP's coordinate: "DDD,MM,SSk" or "DDD,MM.mmk", k the hemisphere letter.
std::optional<double> xmpCoordinate(const Exiv2::XmpData &xmp, const char *key, QChar positive,
                                    QChar negative, double limit)
{
    const QString text = xmpText(xmp, key);
    if (text.isEmpty())
        return std::nullopt;
    QList<double> parts;
    for (const QString &written : text.chopped(1).split(u',')) {
        bool ok = false;
        parts.append(written.trimmed().toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return coordinate(parts, text.right(1), positive, negative, limit);
}

void readPosition(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp, CameraMetadata &metadata)
{
    std::optional<double> latitude = exifCoordinate(exif, "Exif.GPSInfo.GPSLatitude",
                                                    "Exif.GPSInfo.GPSLatitudeRef", u'N', u'S', 90);
    std::optional<double> longitude = exifCoordinate(
        exif, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef", u'E', u'W', 180);
    if (!latitude || !longitude) {
        latitude = xmpCoordinate(xmp, "Xmp.exif.GPSLatitude", u'N', u'S', 90);
        longitude = xmpCoordinate(xmp, "Xmp.exif.GPSLongitude", u'E', u'W', 180);
    }
    if (latitude && longitude)
        metadata.position = GeoPosition{*latitude, *longitude};
}

// IPTC's keywords, each a dataset of its own, in the character set the envelope names (only UTF-8,
// "ESC % G", is told there), then XMP's subjects, the items of a bag; the first maxKeywordsRead of
// them.
void readKeywords(const Exiv2::IptcData &iptc, const Exiv2::XmpData &xmp, CameraMetadata &metadata)
{
    QSet<QString> kept;
    qsizetype read = 0;
    const auto add = [&](const QString &keyword) {
        const QString trimmed = keyword.trimmed();
        if (!trimmed.isEmpty() && !kept.contains(trimmed)) {
            kept.insert(trimmed);
            metadata.keywords.append(trimmed);
        }
        return ++read < maxKeywordsRead;
    };
    const auto charset = iptc.findKey(Exiv2::IptcKey("Iptc.Envelope.CharacterSet"));
    const bool utf8 = charset != iptc.end() && charset->toString() == "\x1b%G";
    for (const Exiv2::Iptcdatum &datum : iptc) {
        if (datum.record() == Exiv2::IptcDataSets::application2 &&
            datum.tag() == Exiv2::IptcDataSets::Keywords && !add(text(datum, utf8)))
            return;
    }

    const Exiv2::Xmpdatum *subjects = xmpDatum(xmp, "Xmp.dc.subject");
    if (!subjects)
        return;
    if (const auto *bag = dynamic_cast<const Exiv2::XmpArrayValue *>(&subjects->value())) {
        for (long n = 0; n < bag->count(); ++n) {
            if (!add(decoded(bag->toString(n), true)))
                return;
        }
    } else {
        add(decoded(subjects->toString(), true));
    }
}

// "Make Model", the make left out where the model begins with it.
QString cameraName(const QString &make, const QString &model)
{
    if (make.isEmpty() || model.startsWith(make, Qt::CaseInsensitive))
        return model;
    if (model.isEmpty())
        return make;
    return make + u' ' + model;
}

// `value` with at most `decimals` decimals, the ones that are zero left out: "8", "5.6".
QString decimal(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// "1/250 s" for the fractions of a second photographers set, else "0.3 s", "2 s", "2.5 s".
QString exposureTime(double seconds)
{
    if (seconds < 1) {
        const double denominator = std::round(1 / seconds);
        if (denominator >= 2 && std::abs(1 / denominator - seconds) < 0.05 * seconds)
            return QStringLiteral("1/%1 s").arg(decimal(denominator, 0));
    }
    return decimal(seconds, seconds < 1 ? 2 : 1) + QStringLiteral(" s");
}

// A number in the range of sensible settings, else none.
std::optional<double> sensible(std::optional<double> value, double limit)
{
    if (value && std::isfinite(*value) && *value > 0 && *value < limit)
        return value;
    return std::nullopt;
}

QString exposure(const Exiv2::ExifData &exif)
{
    QStringList parts;
    if (const auto seconds = sensible(exifNumber(exif, "Exif.Photo.ExposureTime"), 1e6))
        parts.append(exposureTime(*seconds));
    if (const auto aperture = sensible(exifNumber(exif, "Exif.Photo.FNumber"), 1e4))
        parts.append(QStringLiteral("f/") + decimal(*aperture, 1));
    if (const auto iso = sensible(exifNumber(exif, "Exif.Photo.ISOSpeedRatings"), 1e9))
        parts.append(QStringLiteral("ISO ") + decimal(*iso, 0));
    if (const auto focalLength = sensible(exifNumber(exif, "Exif.Photo.FocalLength"), 1e6))
        parts.append(decimal(*focalLength, 1) + QStringLiteral(" mm"));
    return parts.join(QStringLiteral(", "));
}

// A size of whole, positive numbers of pixels, else an empty one.
QSize pixelSize(std::optional<double> width, std::optional<double> height)
{
    const auto side = [](std::optional<double> length) {
        return length && *length >= 1 && *length <= INT_MAX && *length == std::floor(*length);
    };
    if (!side(width) || !side(height))
        return {};
    return QSize(int(*width), int(*height));
}

void readCamera(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp, CameraMetadata &metadata)
{
    metadata.camera =
        cameraName(exifText(exif, "Exif.Image.Make"), exifText(exif, "Exif.Image.Model"));
    metadata.lens = exifText(exif, "Exif.Photo.LensModel");
    if (metadata.lens.isEmpty())
        metadata.lens = xmpText(xmp, "Xmp.aux.Lens");
    metadata.exposure = exposure(exif);
}

void readPixels(const Exiv2::Image &image, CameraMetadata &metadata)
{
    const Exiv2::ExifData &exif = image.exifData();
    metadata.pixels = pixelSize(exifNumber(exif, "Exif.Photo.PixelXDimension"),
                                exifNumber(exif, "Exif.Photo.PixelYDimension"));
    if (metadata.pixels.isEmpty())
        metadata.pixels = pixelSize(image.pixelWidth(), image.pixelHeight());
}

// Fills `metadata` from what exiv2 read, one part after the other, so that what is filled stays
// should exiv2 throw half-way.
void fill(const Exiv2::Image &image, CameraMetadata &metadata)
{
    const Exiv2::ExifData &exif = image.exifData();
    const Exiv2::IptcData &iptc = image.iptcData();
    const Exiv2::XmpData &xmp = image.xmpData();
    readTaken(exif, xmp, metadata);
    readPosition(exif, xmp, metadata);
    readKeywords(iptc, xmp, metadata);
    readCamera(exif, xmp, metadata);
    readPixels(image, metadata);
}

// The bytes of a file read from its start as far as they are asked for, never more than
// maxMetadataBytes.
class Head
{
public:
    explicit Head(QIODevice &file) : m_file(file) {}

    // Whether the file's first `count` bytes are there, read now where they were not.
    bool reach(qint64 count)
    {
        const qint64 wanted = qMin(count, maxMetadataBytes);
        while (m_bytes.size() < wanted && !m_ended) {
            const QByteArray more = m_file.read(
                qMin(qMax(chunk, wanted - m_bytes.size()), maxMetadataBytes - m_bytes.size()));
            m_ended = more.isEmpty();
            m_bytes += more;
        }
        return m_bytes.size() >= count;
    }
    // `reach` must have been asked first.
    quint8 byte(qint64 at) const { return quint8(m_bytes.at(at)); }
    quint16 u16(qint64 at) const { return qFromBigEndian<quint16>(m_bytes.constData() + at); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    static constexpr qint64 chunk = 64 * 1024;

    QIODevice &m_file;
    QByteArray m_bytes;
    bool m_ended = false;
};

// Whether the JPEG marker `code` begins a segment with a length, as exiv2 tells: the frames, the
// tables, the application segments, the comment and the scan. exiv2 takes any other for a marker
// alone and looks for the next one right after it.
bool hasLength(quint8 code)
{
    return (code >= 0xC0 && code <= 0xCF) || (code >= 0xE0 && code <= 0xEF) || code == 0xDA ||
           code == 0xDB || code == 0xDD || code == 0xFE;
}

// The bytes of a JPEG exiv2 reads: from its start to its first scan, the picture data, which
// follows all the segments exiv2 reads. The segments are walked as exiv2 walks them: what is not a
// marker is skipped, and a segment's length is followed where it has one. Photoshop's segments
// (APP13, where IPTC lives) beyond maxIptcBytes are left out.
QByteArray jpegMetadata(Head &head)
{
    QByteArray part;
    qint64 taken = 0; // what `part` holds, of the file's bytes up to here
    const auto take = [&](qint64 end) {
        const qint64 available = qMin(end, qint64(head.bytes().size()));
        if (available > taken)
            part += QByteArrayView(head.bytes()).sliced(taken, available - taken);
        taken = qMax(taken, end);
    };
    qint64 photoshop = 0;
    qint64 at = 2; // after the start marker
    while (head.reach(at + 2)) {
        if (head.byte(at) != 0xFF || head.byte(at + 1) == 0xFF) {
            ++at;
            continue;
        }
        const qint64 start = at;
        const quint8 code = head.byte(at + 1);
        at += 2;
        if (code == 0xD9)
            break;
        if (!hasLength(code))
            continue;
        if (!head.reach(at + 2))
            break;
        at += head.u16(at);
        if (code == 0xED) {
            photoshop += at - start;
            if (photoshop > maxIptcBytes) {
                take(start);
                taken = at;
            }
        }
        if (code == 0xDA)
            break;
    }
    // Some versions of exiv2 read the first 36 bytes of a segment at once, past its end where it
    // is shorter.
    head.reach(at + 36);
    take(at + 36);
    return part;
}

// The size of a value of TIFF type `type`, one byte for a type exiv2 does not know either.
qint64 tiffTypeSize(quint16 type)
{
    switch (type) {
    case 3: // SHORT
    case 8: // SSHORT
        return 2;
    case 4:  // LONG
    case 9:  // SLONG
    case 11: // FLOAT
    case 13: // IFD
        return 4;
    case 5:  // RATIONAL
    case 10: // SRATIONAL
    case 12: // DOUBLE
        return 8;
    default:
        return 1;
    }
}

// exiv2 reads a TIFF's IPTC (field 33723), Photoshop's resources with IPTC in them (34377) and XMP
// (700) from its first directory, taking time after their size: a field larger than its bound is
// emptied, its count set to zero.
void emptyOversizedFields(QByteArray &tiff)
{
    const bool bigEndian = tiff.startsWith("MM");
    const auto u16 = [&](qint64 at) {
        return bigEndian ? qFromBigEndian<quint16>(tiff.constData() + at)
                         : qFromLittleEndian<quint16>(tiff.constData() + at);
    };
    const auto u32 = [&](qint64 at) {
        return bigEndian ? qFromBigEndian<quint32>(tiff.constData() + at)
                         : qFromLittleEndian<quint32>(tiff.constData() + at);
    };
    if (tiff.size() < 8)
        return;
    const qint64 directory = u32(4);
    if (directory < 8 || directory + 2 > tiff.size())
        return;
    const int fields = u16(directory);
    for (qint64 field = directory + 2; field < directory + 2 + 12 * fields; field += 12) {
        if (field + 12 > tiff.size())
            return;
        const quint16 tag = u16(field);
        // As exiv2 reads it: a value of more than four bytes lies at the offset the field gives,
        // and ends at the end of the bytes at the latest.
        const qint64 claimed = qint64(u32(field + 4)) * tiffTypeSize(u16(field + 2));
        const qint64 at = claimed > 4 ? qint64(u32(field + 8)) : field + 8;
        const qint64 size = qBound(qint64(0), tiff.size() - at, claimed);
        const qint64 bound = tag == 700                     ? maxXmpBytes
                             : tag == 33723 || tag == 34377 ? maxIptcBytes
                                                            : size;
        if (size > bound)
            std::memset(tiff.data() + field + 4, 0, 4);
    }
}

// Whether the first directory of `tiff` holds field 700, which exiv2 hands to its XMP toolkit
// whatever the field holds.
bool firstDirectoryHoldsXmp(QByteArrayView tiff)
{
    if (tiff.size() < 8 || (!tiff.startsWith("II") && !tiff.startsWith("MM")))
        return false;
    const bool bigEndian = tiff.startsWith("MM");
    const auto u16 = [&](qint64 at) {
        return bigEndian ? qFromBigEndian<quint16>(tiff.data() + at)
                         : qFromLittleEndian<quint16>(tiff.data() + at);
    };
    const qint64 directory = bigEndian ? qFromBigEndian<quint32>(tiff.data() + 4)
                                       : qFromLittleEndian<quint32>(tiff.data() + 4);
    if (directory < 8 || directory + 2 > tiff.size())
        return false;
    const int fields = u16(directory);
    for (qint64 field = directory + 2;
         field < directory + 2 + 12 * fields && field + 12 <= tiff.size(); field += 12) {
        if (u16(field) == 700)
            return true;
    }
    return false;
}

// Whether reading `bytes` reaches exiv2's XMP toolkit: an XMP packet of a JPEG, or field 700 of
// a TIFF's first directory or of a JPEG's EXIF block. A TIFF is always taken as reaching it.
bool reachesXmp(const QByteArray &bytes, const QByteArray &format)
{
    if (format != "jpeg")
        return format == "tiff";
    if (bytes.contains("ns.adobe.com/xap") || bytes.contains("xmpmeta") ||
        bytes.contains("xpacket"))
        return true;
    for (qsizetype at = bytes.indexOf(QByteArrayView("Exif\0\0", 6)); at >= 0;
         at = bytes.indexOf(QByteArrayView("Exif\0\0", 6), at + 6)) {
        if (firstDirectoryHoldsXmp(QByteArrayView(bytes).sliced(at + 6)))
            return true;
    }
    return false;
}

} // namespace

CameraMetadata ReadCameraMetadata(const QByteArray &bytes)
{
    CameraMetadata metadata;
    if (PictureFormatOf(bytes).isEmpty() || bytes.size() > LONG_MAX)
        return metadata;
    prepareExiv2();
    // Only XMP reaches the toolkit's state for the whole process: a JPEG without XMP (most cameras
    // write EXIF alone) is read on as many threads at once as ask.
    const bool holdsXmp = reachesXmp(bytes, PictureFormatOf(bytes));
    std::unique_lock<std::mutex> lock(exiv2Mutex(), std::defer_lock);
    if (holdsXmp)
        lock.lock();
    // Whatever exiv2 throws ends the reading there: a format it does not know, metadata it finds
    // broken, or memory it cannot have.
    try {
        const auto image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()));
        if (!image.get())
            return metadata;
        try {
            image->readMetadata();
        } catch (...) {
            // What was read before the break is still there.
        }
        fill(*image, metadata);
    } catch (...) {
        // What was filled before stays.
    }
    // The namespaces the packet registered with exiv2 are dropped again (the toolkit's own table
    // keeps them).
    if (holdsXmp) {
        try {
            Exiv2::XmpProperties::unregisterNs();
        } catch (...) {
        }
    }
    return metadata;
}

QByteArray ReadMetadataBytes(QIODevice &file)
{
    if (!file.seek(0))
        return {};
    Head head(file);
    head.reach(headerBytes);
    const QByteArray format = PictureFormatOf(head.bytes());
    if (format == "jpeg")
        return jpegMetadata(head);
    if (format != "tiff")
        return head.bytes();
    head.reach(maxMetadataBytes);
    QByteArray tiff = head.bytes();
    emptyOversizedFields(tiff);
    return tiff;
}
