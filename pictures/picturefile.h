#pragma once

#include "result.h"

#include <QFile>
#include <QString>

#include <memory>

// Opens the picture file at `path` for reading, or fails with the reason as the end of a sentence.
// A name that is not UTF-8 is opened by its very bytes. A picture may keep its file open, so the
// file must not be kept from being renamed: on Windows that takes sharing the right to delete.
[[nodiscard]] Result<std::unique_ptr<QFile>> OpenPictureFile(const QString &path);
