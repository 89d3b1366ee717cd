#include "thumbnailpool.h"

#include "displaymessages.h"
#include "thumbnailcache.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <algorithm>

// The requests waiting, newest last, and those asked for: a request is asked for once until it is
// delivered or dropped.
struct ThumbnailPool::Queue
{
    QMutex mutex;
    QList<Request> waiting;
    QSet<QString> asked;
    int mostWaiting = 96;
};

namespace {

// The size of the desktop's thumbnails that holds `size` pixels: 128, 256, 512 or 1024.
int desktopSizeFor(int size)
{
    for (const int kept : {128, 256, 512})
        if (size <= kept)
            return kept;
    return 1024;
}

// Whether a thumbnail kept by the desktop serves for `size`: as large, or the picture whole, as
// its keys tell.
bool largeEnough(const QImage &kept, int size)
{
    const int longer = std::max(kept.width(), kept.height());
    if (longer >= size)
        return true;
    bool wide = false;
    bool high = false;
    const int width = kept.text(QStringLiteral("Thumb::Image::Width")).toInt(&wide);
    const int height = kept.text(QStringLiteral("Thumb::Image::Height")).toInt(&high);
    return wide && high && longer >= std::max(width, height);
}

// Decodes the picture at `path` to fit `size`; where `desktop` is given, a thumbnail it keeps of
// the file as it is now, large enough, is taken instead, and one decoded is kept there. Nothing
// may leave a worker as an exception: what the loader throws all the same (memory run out) is
// told as a picture not shown.
ThumbnailPool::Thumb produce(PictureLoader &loader, ThumbnailCache *desktop, const QString &path,
                             int size)
{
    try {
        const QDateTime modified =
            desktop ? QFileInfo(path).fileTime(QFileDevice::FileModificationTime) : QDateTime();
        const qint64 seconds = modified.isValid() ? modified.toSecsSinceEpoch() : 0;
        const auto fitted = [size](const QImage &image) {
            return std::max(image.width(), image.height()) > size
                       ? image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       : image;
        };
        if (modified.isValid()) {
            if (const std::optional<QImage> kept = desktop->find(path, seconds, size);
                kept && largeEnough(*kept, size))
                return {fitted(*kept), QString()};
        }
        // Decoded at the desktop's size that holds `size`, which costs what `size` costs for a
        // large picture (it is read at an eighth either way), and kept there whole: a thumbnail
        // smaller than its size would look blurred in a file manager.
        const int bound = modified.isValid() ? desktopSizeFor(size) : size;
        const Result<PictureRef> loaded = loader.load(path, QSize(bound, bound));
        if (!loaded) {
            // Remembered for the desktop, so that other programs need not try again until it
            // changes; only while the file is as it was, not gone or renamed meanwhile.
            if (modified.isValid() &&
                QFileInfo(path).fileTime(QFileDevice::FileModificationTime) == modified)
                (void)desktop->storeFailure(path, seconds);
            return {QImage(), loaded.error()};
        }
        const QImage thumbnail = (*loaded)->thumbnail();
        // A picture shown in part is not kept for other programs to show as whole.
        if (modified.isValid() && !thumbnail.isNull() && (*loaded)->problem().isEmpty())
            (void)desktop->store(path, seconds, thumbnail, bound, (*loaded)->size());
        return {fitted(thumbnail), (*loaded)->problem()};
    } catch (...) {
        return {QImage(), DisplayMessages::decodingFailed()};
    }
}

} // namespace

ThumbnailPool::ThumbnailPool(PictureLoader &loader, ThumbnailCache *desktop, QObject *parent)
    : QObject(parent), m_loader(loader), m_desktop(desktop), m_queue(std::make_shared<Queue>())
{
    m_workers.setObjectName(QStringLiteral("contact sheet"));
    m_workers.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    setMostBytes(qint64(64) << 20);
}

ThumbnailPool::~ThumbnailPool()
{
    {
        const QMutexLocker locked(&m_queue->mutex);
        m_queue->waiting.clear();
    }
    m_workers.clear();
    m_workers.waitForDone();
}

QString ThumbnailPool::keyOf(const QString &path, int size)
{
    return path + u'\n' + QString::number(size);
}

void ThumbnailPool::setMostWaiting(int count)
{
    const QMutexLocker locked(&m_queue->mutex);
    m_queue->mostWaiting = std::max(1, count);
}

void ThumbnailPool::setMostBytes(qint64 bytes)
{
    // The cache counts in kilobytes, which an int holds for any memory a process has.
    m_held.setMaxCost(qsizetype(std::max<qint64>(1, bytes >> 10)));
}

void ThumbnailPool::rename(const QString &before, const QString &after)
{
    const QList<int> sizes = m_sizesOf.take(before);
    for (const int size : sizes) {
        // One the cache let go meanwhile is not held any more.
        if (Thumb *moved = m_held.take(keyOf(before, size)))
            hold(after, size, moved);
    }
}

void ThumbnailPool::forget(const QString &path)
{
    for (const int size : m_sizesOf.take(path))
        m_held.remove(keyOf(path, size));
}

void ThumbnailPool::hold(const QString &path, int size, Thumb *thumb)
{
    const qsizetype kilobytes = std::max<qsizetype>(1, thumb->image.sizeInBytes() >> 10);
    m_held.insert(keyOf(path, size), thumb, kilobytes);
    QList<int> &sizes = m_sizesOf[path];
    if (!sizes.contains(size))
        sizes.append(size);
}

const ThumbnailPool::Thumb *ThumbnailPool::thumbnail(const QString &path, int size)
{
    const QString key = keyOf(path, size);
    if (const Thumb *held = m_held.object(key))
        return held;
    {
        const QMutexLocker locked(&m_queue->mutex);
        if (m_queue->asked.contains(key))
            return nullptr;
        m_queue->asked.insert(key);
        m_queue->waiting.append({path, size});
        // The oldest requests are for rows scrolled away: dropped, to be asked again if shown.
        while (m_queue->waiting.size() > m_queue->mostWaiting) {
            const Request dropped = m_queue->waiting.takeFirst();
            m_queue->asked.remove(keyOf(dropped.path, dropped.size));
        }
    }
    QPointer<ThumbnailPool> self(this);
    const std::shared_ptr<Queue> queue = m_queue;
    PictureLoader &loader = m_loader;
    ThumbnailCache *desktop = m_desktop;
    m_workers.start([self, queue, &loader, desktop] {
        Request request;
        {
            const QMutexLocker locked(&queue->mutex);
            if (queue->waiting.isEmpty())
                return;
            request = queue->waiting.takeLast();
        }
        const Thumb thumb = produce(loader, desktop, request.path, request.size);
        QMetaObject::invokeMethod(
            self.data(),
            [self, request, thumb] {
                if (self)
                    self->deliver(request.path, request.size, thumb);
            },
            Qt::QueuedConnection);
    });
    return nullptr;
}

void ThumbnailPool::deliver(const QString &path, int size, const Thumb &thumb)
{
    const QString key = keyOf(path, size);
    {
        const QMutexLocker locked(&m_queue->mutex);
        m_queue->asked.remove(key);
    }
    hold(path, size, new Thumb(thumb));
    Q_EMIT decoded(path, size);
}
