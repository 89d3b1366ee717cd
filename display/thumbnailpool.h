#pragma once

#include "picture.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>

class ThumbnailCache;

// Decodes the thumbnails of many pictures at once for a view that shows a screen of them at a
// time: on a thread per core, the newest requests first, so that the rows in sight come before
// those scrolled past; a request that waits while many newer ones come in is dropped, as the view
// has scrolled away from it. What was decoded is held in a cache bounded in bytes. Where a desktop
// thumbnail cache is given, a thumbnail kept there for the file as it is now is taken instead of
// decoding, and one decoded is kept there for other programs.
class ThumbnailPool : public QObject
{
    Q_OBJECT

public:
    // A picture's thumbnail, or why none can be shown (`image` null).
    struct Thumb
    {
        QImage image;
        QString problem;
    };

    // `loader` and `desktop` must outlive the pool and be safe to call from other threads.
    explicit ThumbnailPool(PictureLoader &loader, ThumbnailCache *desktop = nullptr,
                           QObject *parent = nullptr);
    // Waits for the decodes under way: they use the loader.
    ~ThumbnailPool() override;

    // The thumbnail of the picture at `path` to fit a square of `size` pixels, where it was
    // decoded already; otherwise null, and it is asked for.
    [[nodiscard]] const Thumb *thumbnail(const QString &path, int size);
    // How many requests may wait at most: about two screens of the view; older ones are dropped.
    void setMostWaiting(int count);
    // How many bytes of thumbnails are held at most.
    void setMostBytes(qint64 bytes);
    // Forgets the thumbnails of `path`: the file changed, or another takes its name.
    void forget(const QString &path);
    // The file at `before` is now at `after`: its thumbnails are held under its new path.
    void rename(const QString &before, const QString &after);

Q_SIGNALS:
    // The thumbnail of `path` at `size` was decoded, or found unshowable.
    void decoded(const QString &path, int size);

private:
    struct Request
    {
        QString path;
        int size = 0;
    };
    struct Queue;

    static QString keyOf(const QString &path, int size);
    // Holds `thumb` of `path` at `size`; the cache owns it.
    void hold(const QString &path, int size, Thumb *thumb);
    void deliver(const QString &path, int size, const Thumb &thumb);

    PictureLoader &m_loader;
    ThumbnailCache *m_desktop = nullptr;
    // What the worker threads take their requests from; shared with them.
    std::shared_ptr<Queue> m_queue;
    QCache<QString, Thumb> m_held;
    // The sizes held, or once held, of each path: a rename or a change finds its thumbnails
    // without going through every one held.
    QHash<QString, QList<int>> m_sizesOf;
    QThreadPool m_workers;
};
