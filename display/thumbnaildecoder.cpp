#include "thumbnaildecoder.h"

#include "displaymessages.h"

#include <utility>

namespace {

// Nothing may leave the decoding thread as an exception: the loader reports by its result, and
// what it throws all the same (memory run out) is told as a picture not shown.
Result<PictureRef> loadCaught(PictureLoader &loader, const QString &path, QSize bound)
{
    try {
        return loader.load(path, bound);
    } catch (...) {
        return Result<PictureRef>::failure(DisplayMessages::decodingFailed());
    }
}

} // namespace

ThumbnailDecoder::ThumbnailDecoder(PictureLoader &loader, QObject *parent)
    : QObject(parent), m_loader(loader)
{
    m_pool.setMaxThreadCount(1);
    m_pool.setObjectName(QStringLiteral("thumbnails"));
}

ThumbnailDecoder::~ThumbnailDecoder()
{
    withdraw();
    // What the decode posts on its way out is dropped with this object.
    m_pool.waitForDone();
}

void ThumbnailDecoder::request(const QString &path, QSize bound)
{
    const quint64 ticket = ++m_ticket;
    m_pending = true;
    // A request still waiting for the thread is replaced, never started.
    m_pool.clear();
    m_pool.start([this, ticket, path, bound] {
        if (ticket != m_ticket)
            return;
        Result<PictureRef> loaded = loadCaught(m_loader, path, bound);
        QMetaObject::invokeMethod(
            this, [this, ticket, loaded = std::move(loaded)] { deliver(ticket, loaded); },
            Qt::QueuedConnection);
    });
}

void ThumbnailDecoder::withdraw()
{
    ++m_ticket;
    m_pending = false;
    m_pool.clear();
}

bool ThumbnailDecoder::pending() const
{
    return m_pending;
}

void ThumbnailDecoder::deliver(quint64 ticket, const Result<PictureRef> &loaded)
{
    if (ticket != m_ticket)
        return;
    m_pending = false;
    Q_EMIT Decoded(loaded);
}
