#pragma once

#include "cataloguerow.h"
#include "cataloguetext.h"
#include "result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CameraMetadataReader;
class FileService;

// Gives `take` the row of each picture in `folder`, in the order the window lists them, read
// through `files`: one scan of the folder, and the last-modified time of each picture whose name
// carries no date. Fails with the file service's message when the folder or such a time cannot be
// read; `take` may then have had some of the rows.
//
// With `camera`, each picture's metadata is read besides, on every core at once (the reader is
// used from several threads), and its row carries the date the camera took it; a name without a
// date then takes that date, as the window does, and the file's time only where there is none. A
// picture whose metadata cannot be read has no camera date, as one that holds none: that is not a
// failure, and the reader's message is not told. The rows are given a thousand at a time, once
// the metadata of those thousand has been read, so that a large folder's is never held whole.
[[nodiscard]] Status ReadCatalogue(FileService &files, const QString &folder,
                                   const std::function<void(const CatalogueRow &)> &take,
                                   CameraMetadataReader *camera = nullptr);

// The catalogue of `folder` as `format` gives it, a CSV written in `style`; with the camera's dates
// where `camera` is given.
[[nodiscard]] Result<QByteArray> ExportCatalogue(FileService &files, const QString &folder,
                                                 ExportFormat format,
                                                 CsvStyle style = CsvStyle::Spreadsheet,
                                                 CameraMetadataReader *camera = nullptr);
