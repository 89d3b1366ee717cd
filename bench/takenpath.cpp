/*
 * Benchmarks reading camera capture dates. One thousand identical EXIF-tagged JPEGs are written
 * once into a "taken" folder beside the catalogue folder. Each run then times a bare exiv2 loop
 * that looks up DateTimeOriginal against ExportCatalogue producing raw CSV through the exiv2
 * metadata reader. Both results are checked for every date, and the result is 1 when setup or any
 * check fails.
 */
#include "hotpaths.h"

#include "cataloguereader.h"
#include "exiv2metadatareader.h"
#include "qtfileservice.h"

#include <exiv2/exiv2.hpp>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

namespace {

// The number of pictures written, and the count that every check expects, so a folder left holding
// a different number of files fails the checks.
constexpr int takenCount = 1000;

// A small JPEG as a camera writes it: EXIF with the time it was taken, the camera and the
// exposure.
QByteArray cameraJpeg()
{
    // Qt encodes the plain image in memory; exiv2 then opens those bytes, adds the tags and writes
    // into its own memory io, which is read back whole because the tags never reach `bytes`.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    try {
        Exiv2::Image::AutoPtr jpeg = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()));
        jpeg->readMetadata();
        Exiv2::ExifData &exif = jpeg->exifData();
        exif["Exif.Image.Make"] = "Canon";
        exif["Exif.Image.Model"] = "Canon EOS 5D";
        exif["Exif.Photo.DateTimeOriginal"] = "2017:03:12 14:30:05";
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(8, 1);
        jpeg->writeMetadata();
        Exiv2::BasicIo &io = jpeg->io();
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf written = io.read(long(io.size()));
        return QByteArray(reinterpret_cast<const char *>(written.pData_), int(written.size_));
    } catch (const std::exception &) {
        // An empty result makes RunTaken give up before creating the folder.
        return {};
    }
}

} // namespace

int RunTaken(const BenchData &data, int runs)
{
    const QString folder = QFileInfo(data.catalogFolder).dir().filePath(QStringLiteral("taken"));
    // Pictures are made only when the folder is missing; an existing one is used as it stands.
    if (!QDir(folder).exists()) {
        const QByteArray jpeg = cameraJpeg();
        if (jpeg.isEmpty() || !QDir().mkpath(folder))
            return 1;
        for (int i = 0; i < takenCount; ++i) {
            QFile file(
                QDir(folder).filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QChar(u'0'))));
            if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
                return 1;
        }
    }
    const QStringList names = QDir(folder).entryList(QDir::Files);
    QtFileService files;
    Exiv2MetadataReader camera;
    bool good = true;
    // Runs runs + 1 passes: pass 0 warms the file cache and is checked but not printed.
    for (int run = 0; run <= runs; ++run) {
        // The bare loop: exiv2 opening each file and reading the time it was taken.
        QElapsedTimer timer;
        timer.start();
        int dated = 0;
        for (const QString &name : names) {
            try {
                Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
                    QFile::encodeName(QDir(folder).filePath(name)).toStdString());
                image->readMetadata();
                const auto taken =
                    image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
                // An exception skips the file, so an unreadable picture only lowers `dated`.
                dated += taken != image->exifData().end() ? 1 : 0;
            } catch (const std::exception &) {
            }
        }
        const double baseline = double(timer.nsecsElapsed()) / 1e6;

        timer.restart();
        const Result<QByteArray> exported =
            ExportCatalogue(files, folder, ExportFormat::Csv, CsvStyle::Raw, &camera);
        const double program = double(timer.nsecsElapsed()) / 1e6;
        // Each picture's date from its camera: as the date, and in the taken column.
        if (!exported || exported->count(",taken,") != takenCount ||
            exported->count(",2017-03-12\r\n") != takenCount || dated != takenCount)
            good = false;
        // Times are in milliseconds, one baseline and one program line per measured pass.
        if (run > 0)
            std::printf("sample baseline %.3f\nsample program %.3f\n", baseline, program);
    }
    std::fflush(stdout);
    if (!good)
        std::fprintf(stderr, "the camera dates of the pictures were not all read\n");
    return good ? 0 : 1;
}
