#pragma once

#include "picture.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>

// Decodes the thumbnails of the pictures selected one after another on a thread of its own, so
// that the window that asks stays free while a large picture decodes. Only the newest request
// counts: one made while another still waits takes its place, and the picture of a request that
// was replaced or withdrawn is never delivered, whenever its decode ends. Nothing of the windows
// reaches the thread; what it decoded comes back through the event loop.
class ThumbnailDecoder : public QObject
{
    Q_OBJECT

public:
    // `loader` must outlive the decoder and be safe to call from another thread.
    explicit ThumbnailDecoder(PictureLoader &loader, QObject *parent = nullptr);
    // Waits for a decode still running: it uses the loader, which the caller is about to let go.
    ~ThumbnailDecoder() override;

    // Decodes the picture at `path` to fit `bound`, in place of whatever was asked before.
    void request(const QString &path, QSize bound);
    // Drops the request made last: its picture is not delivered.
    void withdraw();
    // Whether a request waits for its picture.
    [[nodiscard]] bool pending() const;

Q_SIGNALS:
    // The picture of the request made last, or why it cannot be loaded.
    void Decoded(const Result<PictureRef> &loaded);

private:
    void deliver(quint64 ticket, const Result<PictureRef> &loaded);

    PictureLoader &m_loader;
    // The newest request; a decode of an older one is not started and not delivered. Read by the
    // decoding thread.
    std::atomic<quint64> m_ticket = 0;
    bool m_pending = false;
    // One thread: a second decode at once would only slow the one that is wanted.
    QThreadPool m_pool;
};
