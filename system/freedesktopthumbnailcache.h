#pragma once

#include "thumbnailcache.h"

#include <QString>

// The thumbnail cache as the desktops of Unix systems lay it out: under a root folder, a folder of
// each size ("normal", "large", "x-large", "xx-large") holds a PNG file of each thumbnail, named
// by the MD5 sum of the file's URI, with the URI and the file's modification time as text keys of
// the PNG. Failures are kept in the same way under "fail", in a folder of the program's own.
// Folders are made readable by the user alone, and so is every file. It keeps no state but its
// two names, so several threads may use one at once.
class FreedesktopThumbnailCache : public ThumbnailCache
{
public:
    // The cache under `root`; `program` names this program and its version ("tarvik-1.2"), the
    // folder of its failures and the software that made its thumbnails.
    FreedesktopThumbnailCache(QString root, QString program);

    // The user's cache: "thumbnails" in $XDG_CACHE_HOME, else in ~/.cache.
    [[nodiscard]] static QString defaultRoot();

    std::optional<QImage> find(const QString &path, qint64 modified, int size) override;
    Status store(const QString &path, qint64 modified, const QImage &thumbnail, int size,
                 QSize pictureSize) override;
    bool failedBefore(const QString &path, qint64 modified) override;
    Status storeFailure(const QString &path, qint64 modified) override;
    Status follow(const QString &before, const QString &after) override;

private:
    const QString m_root;
    const QString m_program;
    // fail/<program> under the root.
    const QString m_failures;
};
