#include "cataloguereader.h"

#include "filelisting.h"
#include "fileservice.h"
#include "nameorder.h"
#include "pathnames.h"
#include "picturerecord.h"

Status ReadCatalogue(FileService &files, const QString &folder,
                     const std::function<void(const CatalogueRow &)> &take)
{
    Result<QStringList> scanned = files.listFiles(folder);
    if (!scanned)
        return Status::failure(scanned.error());
    const NameOrder order;
    const SortedNames listed = ListMatching(
        order, scanned.value(), {.pattern = picturePattern.toString(), .showsHidden = false});

    for (const QString &name : listed.names) {
        CatalogueRow row = RowFromName(name, recordSeparator);
        if (row.dateSource == CatalogueRow::DateSource::File) {
            const Result<QDateTime> modified = files.lastModified(JoinPath(folder, name));
            if (!modified)
                return Status::failure(modified.error());
            row.date = modified->date();
        }
        take(row);
    }
    return {};
}

Result<QByteArray> ExportCatalogue(FileService &files, const QString &folder, ExportFormat format,
                                   CsvStyle style)
{
    CatalogueText text(format, style);
    const Status read =
        ReadCatalogue(files, folder, [&text](const CatalogueRow &row) { text.append(row); });
    if (!read)
        return Result<QByteArray>::failure(read.error());
    return text.finish();
}
