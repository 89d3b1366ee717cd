/*
 * Turns one file name into its catalogue row: stray bytes are first made readable, then the shown
 * name is parsed into its fields.
 */
#include "cataloguerow.h"

#include "nativename.h"
#include "picturerecord.h"

CatalogueRow RowFromName(const QString &name, QStringView separator)
{
    // Most names are text already, and are then shared rather than copied.
    const bool strayBytes = HoldsStrayBytes(name);
    const QString shown = strayBytes ? ReadableName(name) : name;
    PictureRecord record = ParseFileName(shown, separator);
    // A name without a date leaves an invalid QDate marked File, for the reader to fill from the
    // camera or the file.
    return {
        .fileName = shown,
        .strayBytes = strayBytes,
        .title = std::move(record.title),
        .date = record.date.value_or(QDate()),
        .dateSource = record.date ? CatalogueRow::DateSource::Name : CatalogueRow::DateSource::File,
        .location = std::move(record.location).value_or(QString()),
        .description = std::move(record.description),
        .subjects = std::move(record.subjects),
    };
}
