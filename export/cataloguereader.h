#pragma once

#include "cataloguerow.h"
#include "cataloguetext.h"
#include "result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class FileService;

// Gives `take` the row of each picture in `folder`, in the order the window lists them, read
// through `files`: one scan of the folder, and the last-modified time of each picture whose name
// carries no date. Fails with the file service's message when the folder or such a time cannot be
// read; `take` may then have had some of the rows.
[[nodiscard]] Status ReadCatalogue(FileService &files, const QString &folder,
                                   const std::function<void(const CatalogueRow &)> &take);

// The catalogue of `folder` as `format` gives it, a CSV written in `style`.
[[nodiscard]] Result<QByteArray> ExportCatalogue(FileService &files, const QString &folder,
                                                 ExportFormat format,
                                                 CsvStyle style = CsvStyle::Spreadsheet);
