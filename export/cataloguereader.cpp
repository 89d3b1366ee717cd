#include "cataloguereader.h"

#include "camerametadata.h"
#include "filelisting.h"
#include "fileservice.h"
#include "nameorder.h"
#include "pathnames.h"
#include "picturerecord.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrentMap>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The pictures whose metadata is read before their rows are given: enough that every core has
// many to read, few enough that only their dates are held however large the folder.
constexpr qsizetype picturesPerChunk = 1000;

// The dates the window's date box shows; a camera date outside them is taken for none there too.
const QDate firstShownDate(100, 1, 1);
const QDate lastShownDate(9999, 12, 31);

// The date the camera took the picture at `path`; none for a picture that holds none or whose
// metadata cannot be read, as in the window.
std::optional<QDate> takenDate(CameraMetadataReader &camera, const QString &path)
{
    const Result<CameraMetadata> metadata = camera.read(path);
    if (!metadata || !metadata->taken)
        return std::nullopt;
    const QDate date = metadata->taken->date();
    if (!date.isValid() || date < firstShownDate || date > lastShownDate)
        return std::nullopt;
    return date;
}

// Gives `row`, the row of the picture `name`, its date where its name holds none: the camera's
// date, or else the file's last-modified date.
Status completeDate(FileService &files, const QString &folder, const QString &name,
                    CatalogueRow &row)
{
    if (row.dateSource != CatalogueRow::DateSource::File)
        return {};
    if (row.taken) {
        row.date = *row.taken;
        row.dateSource = CatalogueRow::DateSource::Taken;
        return {};
    }
    const Result<QDateTime> modified = files.lastModified(JoinPath(folder, name));
    if (!modified)
        return Status::failure(modified.error());
    row.date = modified->date();
    return {};
}

// One picture of a chunk: where it is, and the date its camera gives once read.
struct Reading
{
    QString path;
    std::optional<QDate> taken;
};

} // namespace

Status ReadCatalogue(FileService &files, const QString &folder,
                     const std::function<void(const CatalogueRow &)> &take,
                     CameraMetadataReader *camera)
{
    Result<QStringList> scanned = files.listFiles(folder);
    if (!scanned)
        return Status::failure(scanned.error());
    const NameOrder order;
    const SortedNames listed = ListMatching(
        order, scanned.value(), {.pattern = picturePattern.toString(), .showsHidden = false});
    const QStringList &names = listed.names;

    if (!camera) {
        for (const QString &name : names) {
            CatalogueRow row = RowFromName(name, recordSeparator);
            if (const Status dated = completeDate(files, folder, name, row); !dated)
                return dated;
            take(row);
        }
        return {};
    }

    // Reading metadata opens each file, and waits on the disk as much as on the processor: the
    // pictures of a chunk are read on every core at once, and their rows then given in order.
    QThreadPool readers;
    readers.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    std::vector<Reading> chunk;
    chunk.reserve(size_t(std::min(picturesPerChunk, names.size())));
    for (qsizetype begin = 0; begin < names.size(); begin += picturesPerChunk) {
        const qsizetype end = std::min(names.size(), begin + picturesPerChunk);
        chunk.clear();
        for (qsizetype i = begin; i < end; ++i)
            chunk.push_back({JoinPath(folder, names.at(i)), std::nullopt});
        QtConcurrent::blockingMap(&readers, chunk, [camera](Reading &reading) {
            reading.taken = takenDate(*camera, reading.path);
        });
        for (qsizetype i = begin; i < end; ++i) {
            CatalogueRow row = RowFromName(names.at(i), recordSeparator);
            row.taken = chunk[size_t(i - begin)].taken;
            if (const Status dated = completeDate(files, folder, names.at(i), row); !dated)
                return dated;
            take(row);
        }
    }
    return {};
}

Result<QByteArray> ExportCatalogue(FileService &files, const QString &folder, ExportFormat format,
                                   CsvStyle style, CameraMetadataReader *camera)
{
    CatalogueText text(format, style);
    const Status read = ReadCatalogue(
        files, folder, [&text](const CatalogueRow &row) { text.append(row); }, camera);
    if (!read)
        return Result<QByteArray>::failure(read.error());
    return text.finish();
}
