// Reading what cameras and photo programs write into pictures: JPEGs and a TIFF written with Qt,
// their EXIF, IPTC and XMP written with exiv2 as other programs write them, then read back.

#include "exiv2metadatareader.h"
#include "testpictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <QtEndian>

#include <exiv2/exiv2.hpp>

using namespace Qt::StringLiterals;

namespace {

// What a row writes into its picture, each entry "key=value". IPTC values are bytes as written;
// each IPTC entry and each item of an XMP bag (Xmp.dc.subject) is added to those before it.
struct Written
{
    // Each exif entry is assigned by key, so a repeated key keeps only its last value.
    QStringList exif{};
    QByteArrayList iptc{};
    QStringList xmp{};
};

// Where a row's picture is cut short: in the middle of the segment beginning with this signature,
// or nowhere when it is empty.
using CutIn = QByteArray;
// An empty signature means the picture is left whole.
const CutIn whole;
// Signatures that open JPEG APP1 payloads: the EXIF block and the XMP packet.
const CutIn cameraBlock = "Exif";
const CutIn xmpBlock = "http://ns.adobe.com/xap/1.0/";

std::pair<std::string, std::string> keyAndValue(const QByteArray &entry)
{
    // Splits at the first '=', so a value may itself hold '='. For example,
    // "Exif.Image.Make=Canon" gives "Exif.Image.Make" and "Canon". Every entry must contain an
    // '='.
    const qsizetype equals = entry.indexOf('=');
    return {entry.first(equals).toStdString(), entry.sliced(equals + 1).toStdString()};
}

// Writes `written` into the picture at `path` with exiv2, as other programs do.
void writeMetadata(const QString &path, const Written &written)
{
    try {
        // The path is converted to the file system's encoding, because exiv2 takes a narrow
        // std::string.
        const auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        // The metadata Qt already wrote is read first, so writing back keeps it and only adds the
        // rows' entries.
        image->readMetadata();
        for (const QString &entry : written.exif) {
            const auto [key, value] = keyAndValue(entry.toUtf8());
            // Assignment by key lets exiv2 parse the text into the key's own type, such as
            // rationals for "1/250".
            image->exifData()[key] = value;
        }
        for (const QByteArray &entry : written.iptc) {
            const auto [key, value] = keyAndValue(entry);
            // IPTC values are made as plain strings from the bytes as given and added, so each
            // Keywords entry becomes its own dataset.
            const auto text = Exiv2::Value::create(Exiv2::string);
            text->read(value);
            image->iptcData().add(Exiv2::IptcKey(key), text.get());
        }
        Exiv2::XmpData &xmp = image->xmpData();
        for (const QString &entry : written.xmp) {
            const auto [key, value] = keyAndValue(entry.toUtf8());
            // The first entry for an XMP key creates it. A later entry is read into the existing
            // value, which for a bag such as Xmp.dc.subject adds an item; for example, Tallinn and
            // then Harbour give a bag of two.
            const auto found = xmp.findKey(Exiv2::XmpKey(key));
            if (found == xmp.end()) {
                xmp[key] = value;
                continue;
            }
            const auto items = found->getValue();
            items->read(value);
            found->setValue(items.get());
        }
        image->writeMetadata();
    } catch (const std::exception &error) {
        // QFAIL returns only from this helper, so callers check QTest::currentTestFailed before
        // going on.
        QFAIL(error.what());
    }
}

// The file at `path` cut in the middle of its JPEG segment that begins with `signature`.
void cutShort(const QString &path, const CutIn &signature)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    // A JPEG starts with a two-byte start marker. Each segment after it has a marker byte 0xFF, a
    // type byte and a big-endian length that counts the two length bytes and the payload.
    qsizetype at = 2; // after the start marker
    // The walk stops at the first byte that is not a marker, or when fewer than four bytes are
    // left for a segment header.
    while (at + 4 <= bytes.size() && bytes.at(at) == '\xFF') {
        const qsizetype length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        // The payload starts four bytes into the segment, after the marker and the length.
        if (QByteArrayView(bytes).sliced(at + 4).startsWith(signature)) {
            // Cuts halfway into the payload. For a segment at offset 20 with length 1000, the file
            // is left 524 bytes long.
            QVERIFY(file.resize(at + 4 + length / 2));
            return;
        }
        // The next segment begins after the two marker bytes plus `length`, which already covers
        // the length field.
        at += 2 + length;
    }
    // Reached only when no segment's payload begins with the signature.
    QFAIL("the segment to cut is not in the picture");
}

QDateTime utc(QDate date, QTime time)
{
    // Expected times are built in UTC, because the reader drops the zone and keeps the time as the
    // clock showed it.
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// Both types must be registered as metatypes to serve as QTest data columns.
Q_DECLARE_METATYPE(Written)
Q_DECLARE_METATYPE(CameraMetadata)

// Readable failure messages for whole readings.
char *toString(const CameraMetadata &metadata)
{
    // QCOMPARE uses this to print whole readings that differ. The position is printed to 17
    // significant digits so two differing doubles never look the same.
    const QString position = metadata.position
                                 ? u"%1, %2"_s.arg(metadata.position->latitude, 0, 'g', 17)
                                       .arg(metadata.position->longitude, 0, 'g', 17)
                                 : u"(none)"_s;
    const QString text =
        u"taken %1 (from %2), position %3, keywords [%4], camera \"%5\", lens \"%6\", "
        u"exposure \"%7\", pixels %8x%9"_s
            .arg(metadata.taken ? metadata.taken->toString(Qt::ISODate) : u"(none)"_s)
            .arg(int(metadata.takenFrom))
            .arg(position, metadata.keywords.join(u" | "_s), metadata.camera, metadata.lens,
                 metadata.exposure)
            .arg(metadata.pixels.width())
            .arg(metadata.pixels.height());
    // QTest::toString hands back a new char buffer, which QTest frees after printing.
    return QTest::toString(text);
}

class tst_CameraMetadata : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One temporary directory serves every row; each row writes its file under a name fixed by its
    // format, replacing the last.
    void init() { QVERIFY(m_dir.isValid()); }

    void readsWhatThePictureHolds_data();
    void readsWhatThePictureHolds();
    void leavesOutIptcLargerThanPhotoProgramsWrite_data();
    void leavesOutIptcLargerThanPhotoProgramsWrite();
    void readsOnManyThreadsAsOnOne();

private:
    QTemporaryDir m_dir;
};

void tst_CameraMetadata::readsWhatThePictureHolds_data()
{
    QTest::addColumn<QByteArray>("format"); // "jpeg", "tiff", "text", or "none" for no file
    QTest::addColumn<Written>("written");
    QTest::addColumn<CutIn>("cutIn");
    QTest::addColumn<CameraMetadata>("expected");
    QTest::addColumn<QString>("failure"); // how the reason begins; empty where reading succeeds

    using From = CameraMetadata::TakenFrom;
    // The size Qt writes the pictures at. It is expected as `pixels` wherever no pixel dimensions
    // are given in EXIF.
    const QSize stored(64, 48);
    const QStringList camera = {
        u"Exif.Photo.DateTimeOriginal=2003:07:04 10:20:30"_s,
        u"Exif.Photo.DateTimeDigitized=2003:07:05 08:00:00"_s,
        u"Exif.Image.Make=Canon"_s,
        u"Exif.Image.Model=Canon EOS 5D"_s,
        u"Exif.Photo.LensModel=EF50mm f/1.8 II"_s,
        u"Exif.Photo.ExposureTime=1/250"_s,
        u"Exif.Photo.FNumber=8/1"_s,
        u"Exif.Photo.ISOSpeedRatings=200"_s,
        u"Exif.Photo.FocalLength=50/1"_s,
        u"Exif.GPSInfo.GPSLatitudeRef=N"_s,
        u"Exif.GPSInfo.GPSLatitude=59/1 15/1 0/1"_s,
        u"Exif.GPSInfo.GPSLongitudeRef=E"_s,
        u"Exif.GPSInfo.GPSLongitude=24/1 45/1 0/1"_s,
        u"Exif.Photo.PixelXDimension=4000"_s,
        u"Exif.Photo.PixelYDimension=3000"_s,
    };
    // DateTimeOriginal wins over DateTimeDigitized. Latitude 59 + 15/60 = 59.25 and longitude 24 +
    // 45/60 = 24.75, both positive for N and E. The model alone names the camera because it
    // already contains the make. Pixels come from the PixelX and PixelY dimensions rather than the
    // stored 64x48.
    const CameraMetadata fromCamera{.taken = utc(QDate(2003, 7, 4), QTime(10, 20, 30)),
                                    .takenFrom = From::Original,
                                    .position = GeoPosition{59.25, 24.75},
                                    .camera = u"Canon EOS 5D"_s,
                                    .lens = u"EF50mm f/1.8 II"_s,
                                    .exposure = u"1/250 s, f/8, ISO 200, 50 mm"_s,
                                    .pixels = QSize(4000, 3000)};
    const QStringList subjects = {u"Xmp.dc.subject=Tallinn"_s, u"Xmp.dc.subject=Harbour"_s};

    QTest::newRow("full EXIF, north and east")
        << QByteArray("jpeg") << Written{.exif = camera} << whole << fromCamera << QString();
    // Degrees and decimal minutes; the make not repeated by the model stays.
    QTest::newRow("EXIF, south and west, exposure in parts")
        << QByteArray("jpeg")
        << Written{.exif = {u"Exif.GPSInfo.GPSLatitudeRef=S"_s,
                            u"Exif.GPSInfo.GPSLatitude=33/1 525/10 0/1"_s,
                            u"Exif.GPSInfo.GPSLongitudeRef=W"_s,
                            u"Exif.GPSInfo.GPSLongitude=151/1 15/1 0/1"_s,
                            u"Exif.Image.Make=NIKON CORPORATION"_s,
                            u"Exif.Image.Model=NIKON D750"_s, u"Exif.Photo.ExposureTime=2/1"_s,
                            u"Exif.Photo.FNumber=56/10"_s, u"Exif.Photo.FocalLength=43/10"_s}}
        << whole
        << CameraMetadata{.position = GeoPosition{-33.875, -151.25},
                          .camera = u"NIKON CORPORATION NIKON D750"_s,
                          .exposure = u"2 s, f/5.6, 4.3 mm"_s,
                          .pixels = stored}
        << QString();
    // Without an original time, the digitized time is used and marked as Created.
    QTest::newRow("only DateTimeDigitized")
        << QByteArray("jpeg")
        << Written{.exif = {u"Exif.Photo.DateTimeDigitized=2019:12:31 23:59:59"_s}} << whole
        << CameraMetadata{.taken = utc(QDate(2019, 12, 31), QTime(23, 59, 59)),
                          .takenFrom = From::Created,
                          .pixels = stored}
        << QString();
    // The time as the clock showed it, its zone dropped; blanks around keywords dropped, each once.
    QTest::newRow("only XMP") << QByteArray("jpeg")
                              << Written{.xmp = {u"Xmp.xmp.CreateDate=2021-03-28T02:30:15+02:00"_s,
                                                 u"Xmp.dc.subject= Tallinn "_s,
                                                 u"Xmp.dc.subject=Old Town"_s,
                                                 u"Xmp.dc.subject=Tallinn"_s,
                                                 u"Xmp.aux.Lens=XF23mmF2 R WR"_s,
                                                 u"Xmp.exif.GPSLatitude=59,26.25N"_s,
                                                 u"Xmp.exif.GPSLongitude=24,45,0E"_s}}
                              << whole
                              << CameraMetadata{.taken = utc(QDate(2021, 3, 28), QTime(2, 30, 15)),
                                                .takenFrom = From::Created,
                                                .position = GeoPosition{59.4375, 24.75},
                                                .keywords = {u"Tallinn"_s, u"Old Town"_s},
                                                .lens = u"XF23mmF2 R WR"_s,
                                                .pixels = stored}
                              << QString();
    // IPTC keywords come first, then XMP subjects not already present. " Harbour " is trimmed and
    // so matches the later Harbour and the XMP Harbour, and all three read as one keyword. With
    // the character set entry written, the keyword bytes are expected as the UTF-8 text shown.
    QTest::newRow("IPTC in UTF-8, then XMP")
        << QByteArray("jpeg")
        << Written{.iptc = {"Iptc.Envelope.CharacterSet=\x1b%G",
                            "Iptc.Application2.Keywords=T\xc3\xb5nism\xc3\xa4gi",
                            "Iptc.Application2.Keywords= Harbour ",
                            "Iptc.Application2.Keywords=Harbour"},
                   .xmp = subjects}
        << whole
        << CameraMetadata{.keywords = {u"Tõnismägi"_s, u"Harbour"_s, u"Tallinn"_s},
                          .pixels = stored}
        << QString();
    // Without a character set entry, the keyword bytes are expected as the text shown. It then
    // equals the XMP subject, so that subject is not added a second time.
    QTest::newRow("IPTC in Latin-1, then XMP")
        << QByteArray("jpeg")
        << Written{.iptc = {"Iptc.Application2.Keywords=M\xfcller",
                            "Iptc.Application2.Keywords=Tallinn"},
                   .xmp = {u"Xmp.dc.subject=Müller"_s, u"Xmp.dc.subject=Harbour"_s}}
        << whole
        << CameraMetadata{.keywords = {u"Müller"_s, u"Tallinn"_s, u"Harbour"_s}, .pixels = stored}
        << QString();
    // A clock never set, a date that is none, a latitude beyond the pole: none of them read.
    QTest::newRow("invalid values")
        << QByteArray("jpeg")
        << Written{.exif = {u"Exif.Photo.DateTimeOriginal=0000:00:00 00:00:00"_s,
                            u"Exif.Photo.DateTimeDigitized=last summer"_s,
                            u"Exif.GPSInfo.GPSLatitudeRef=N"_s,
                            u"Exif.GPSInfo.GPSLatitude=95/1 0/1 0/1"_s,
                            u"Exif.GPSInfo.GPSLongitudeRef=E"_s,
                            u"Exif.GPSInfo.GPSLongitude=24/1 45/1 0/1"_s,
                            u"Exif.Photo.FNumber=8/0"_s, u"Exif.Image.Model=PowerShot G7"_s}}
        << whole << CameraMetadata{.camera = u"PowerShot G7"_s, .pixels = stored} << QString();
    // With nothing written, only the stored size is read.
    QTest::newRow("no metadata") << QByteArray("jpeg") << Written{} << whole
                                 << CameraMetadata{.pixels = stored} << QString();
    // The first four camera entries are the two dates, the make and the model, so the time comes
    // from Original and the camera is the model alone.
    QTest::newRow("TIFF") << QByteArray("tiff") << Written{.exif = camera.first(4)} << whole
                          << CameraMetadata{.taken = fromCamera.taken,
                                            .takenFrom = From::Original,
                                            .camera = u"Canon EOS 5D"_s,
                                            .pixels = stored}
                          << QString();
    // A cut in the EXIF block gives an empty reading, with not even the pixel size, and the XMP
    // after it is not read. It is still no failure.
    QTest::newRow("cut in the camera's block")
        << QByteArray("jpeg") << Written{.exif = camera, .xmp = subjects} << cameraBlock
        << CameraMetadata{} << QString();
    // What comes before the cut is read.
    QTest::newRow("cut in the XMP block")
        << QByteArray("jpeg") << Written{.exif = camera, .xmp = subjects} << xmpBlock << fromCamera
        << QString();
    // A file that is not a picture reads as empty rather than failing.
    QTest::newRow("not a picture")
        << QByteArray("text") << Written{} << whole << CameraMetadata{} << QString();
    // The end of the sentence is the system's own words.
    QTest::newRow("missing file") << QByteArray("none") << Written{} << whole << CameraMetadata{}
                                  << u"the file cannot be opened (no such file"_s;
}

void tst_CameraMetadata::readsWhatThePictureHolds()
{
    QFETCH(QByteArray, format);
    QFETCH(Written, written);
    QFETCH(CutIn, cutIn);
    QFETCH(CameraMetadata, expected);
    QFETCH(QString, failure);
    // The file name carries the format, for example "picture.jpeg", and the "none" row points at a
    // file that does not exist.
    const QString path = m_dir.filePath(u"picture."_s + QString::fromLatin1(format));
    if (format == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("Harbour;2003-7-4;Tallinn;not a picture at all\n") > 0);
    } else if (format != "none") {
        QVERIFY(TestPictures::save(TestPictures::filled(QSize(64, 48), Qt::red), path, format));
        writeMetadata(path, written);
    }
    // Every "none" and "text" row keeps the picture whole, so a cut is only ever tried on a saved
    // picture.
    if (!cutIn.isEmpty())
        cutShort(path, cutIn);
    // Stops the row when a helper has already failed, because that helper returned only from
    // itself.
    if (QTest::currentTestFailed())
        return;

    const Result<CameraMetadata> metadata = Exiv2MetadataReader().read(path);

    if (!failure.isEmpty()) {
        QVERIFY(!metadata.ok());
        // Compared case-insensitively and as a prefix, since the end of the message is the
        // system's own wording.
        QVERIFY2(metadata.error().startsWith(failure, Qt::CaseInsensitive),
                 qPrintable(metadata.error()));
        return;
    }
    QVERIFY2(metadata.ok(), qPrintable(metadata.error()));
    // The whole reading is compared, with toString printing both sides on a mismatch.
    QCOMPARE(*metadata, expected);
}

void tst_CameraMetadata::leavesOutIptcLargerThanPhotoProgramsWrite_data()
{
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("JPEG, in Photoshop's segments") << QByteArray("jpeg");
    QTest::newRow("TIFF, in its IPTC field") << QByteArray("tiff");
}

// Megabytes of IPTC would hold exiv2 for seconds; what else the picture holds is read.
void tst_CameraMetadata::leavesOutIptcLargerThanPhotoProgramsWrite()
{
    QFETCH(QByteArray, format);
    const QString path = m_dir.filePath(u"flood."_s + QString::fromLatin1(format));
    QVERIFY(TestPictures::save(TestPictures::filled(QSize(64, 48), Qt::red), path, format));
    Written written{.exif = {u"Exif.Image.Model=Canon EOS 5D"_s},
                    .xmp = {u"Xmp.dc.subject=Harbour"_s}};
    // 30,000 keyword datasets make the IPTC far larger than photo programs write, and the size
    // check confirms the flood really reached the file.
    for (int i = 0; i < 30'000; ++i)
        written.iptc.append("Iptc.Application2.Keywords=keyword " + QByteArray::number(i));
    writeMetadata(path, written);
    QVERIFY(QFile(path).size() > 512 * 1024);

    const Result<CameraMetadata> metadata = Exiv2MetadataReader().read(path);

    QVERIFY2(metadata.ok(), qPrintable(metadata.error()));
    // No IPTC keyword appears at all. Only the XMP subject, the model and the picture's own size
    // are read.
    QCOMPARE(*metadata, (CameraMetadata{.keywords = {u"Harbour"_s},
                                        .camera = u"Canon EOS 5D"_s,
                                        .pixels = QSize(64, 48)}));
}

void tst_CameraMetadata::readsOnManyThreadsAsOnOne()
{
    // An export reads on every core: pictures with EXIF alone are read at once, those with an XMP
    // packet one at a time; each read gives what a read alone gives.
    const QString exifOnly = m_dir.filePath(u"exif.jpg"_s);
    const QString withXmp = m_dir.filePath(u"xmp.jpg"_s);
    for (const QString &path : {exifOnly, withXmp})
        QVERIFY(TestPictures::save(TestPictures::filled(QSize(64, 48), Qt::red), path, "jpeg"));
    writeMetadata(exifOnly, {.exif = {u"Exif.Photo.DateTimeOriginal=2017:03:12 14:30:05"_s,
                                      u"Exif.Image.Model=Canon EOS 5D"_s}});
    writeMetadata(withXmp,
                  {.iptc = {"Iptc.Application2.Keywords=sea"},
                   .xmp = {u"Xmp.dc.subject=boats"_s, u"Xmp.xmp.CreateDate=2016-05-01"_s}});
    // Reference readings taken one at a time, before any concurrent reads.
    const CameraMetadata alone[] = {*Exiv2MetadataReader().read(exifOnly),
                                    *Exiv2MetadataReader().read(withXmp)};
    // Makes sure the references hold real data, so matching them says more than two empty readings
    // agreeing.
    QVERIFY(alone[0].taken && alone[1].keywords.size() == 2);

    // Four hundred reads alternating between the two pictures: 0 for EXIF only, 1 with XMP.
    QList<int> which(400);
    for (qsizetype i = 0; i < which.size(); ++i)
        which[i] = int(i % 2);
    // One reader shared by every thread, so the test shows that concurrent calls on one reader
    // agree with single reads.
    Exiv2MetadataReader reader;
    // blockingMapped runs the lambda on Qt's global thread pool and returns one result per input,
    // in order, once all are done.
    const QList<bool> same = QtConcurrent::blockingMapped(which, [&](int kind) {
        const Result<CameraMetadata> read = reader.read(kind == 0 ? exifOnly : withXmp);
        return read.ok() && *read == alone[kind];
    });
    QVERIFY(!same.contains(false));
}

QTEST_GUILESS_MAIN(tst_CameraMetadata)
#include "tst_camerametadata.moc"
