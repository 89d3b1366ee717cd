#pragma once

#include "result.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The desktop's store of thumbnails, shared with the file managers: a thumbnail one of them made
// is shown here without decoding the picture again, and the other way round. A thumbnail belongs
// to one version of one file, named by its path and its last modification in whole seconds since
// the epoch; one of another version is never given. The cache keeps four sizes, each the most
// pixels of a thumbnail's longer side: 128, 256, 512 and 1024.
// Safe to call from any thread, several at once.
class ThumbnailCache
{
public:
    virtual ~ThumbnailCache() = default;

    // The thumbnail kept for the file at `path` as it was at `modified`, from the smallest size
    // that holds `size` pixels, or the next larger one kept; when no size that large is kept, the
    // largest smaller one (the caller sees from the image whether that is enough). None when none
    // of this version is kept or none can be read.
    virtual std::optional<QImage> find(const QString &path, qint64 modified, int size) = 0;

    // Keeps `thumbnail` of the file at `path` as it was at `modified` in the smallest size that
    // holds `size` pixels (the largest for more), scaled down to fit it when larger, in place of
    // one kept before. `pictureSize`, the picture's own size, is kept with it for other programs;
    // empty when not known. A reader never sees a thumbnail written in part.
    virtual Status store(const QString &path, qint64 modified, const QImage &thumbnail, int size,
                         QSize pictureSize) = 0;

    // Whether this program failed before to make a thumbnail of the file as it was at `modified`.
    virtual bool failedBefore(const QString &path, qint64 modified) = 0;
    // Remembers that this program cannot make a thumbnail of that version of the file, so that
    // it is not tried again until the file changes.
    virtual Status storeFailure(const QString &path, qint64 modified) = 0;

    // The file at `before` was renamed to `after`: its thumbnails of every size, and a failure
    // remembered for it, follow it to the new path and stay those of the same version. Cheap for
    // a file with none.
    virtual Status follow(const QString &before, const QString &after) = 0;
};
