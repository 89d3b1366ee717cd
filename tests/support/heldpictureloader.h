#pragma once

#include "picture.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QWaitCondition>

#include <utility>

// A picture loader whose decodes can be held back, file by file, until the test lets them go: a
// slow decode made at will. It passes every call on to another loader and is safe to call from
// any thread. The size from the header is never held.
class HeldPictureLoader : public PictureLoader
{
public:
    explicit HeldPictureLoader(PictureLoader &inner) : m_inner(inner) {}

    // Loads of the file `name` wait from now on until it is released.
    void hold(const QString &name)
    {
        const QMutexLocker locker(&m_mutex);
        m_held.insert(name);
    }
    void release(const QString &name)
    {
        const QMutexLocker locker(&m_mutex);
        m_held.remove(name);
        m_changed.wakeAll();
    }
    void releaseAll()
    {
        const QMutexLocker locker(&m_mutex);
        m_held.clear();
        m_changed.wakeAll();
    }

    // How many loads of the file `name` began, and how many of them ended.
    int started(const QString &name) const
    {
        const QMutexLocker locker(&m_mutex);
        return m_started.value(name);
    }
    int finished(const QString &name) const
    {
        const QMutexLocker locker(&m_mutex);
        return m_finished.value(name);
    }

    // The name of the file that `picture` was loaded from by this loader; empty for any other.
    QString nameOf(const Picture *picture) const
    {
        const QMutexLocker locker(&m_mutex);
        for (const auto &[loaded, name] : m_loaded) {
            if (loaded.get() == picture)
                return name;
        }
        return {};
    }

    Result<PictureRef> load(const QString &path, QSize thumbnailBound) override
    {
        const QString name = QFileInfo(path).fileName();
        {
            QMutexLocker locker(&m_mutex);
            ++m_started[name];
            while (m_held.contains(name))
                m_changed.wait(&m_mutex);
        }
        Result<PictureRef> loaded = m_inner.load(path, thumbnailBound);
        const QMutexLocker locker(&m_mutex);
        ++m_finished[name];
        // Kept, so that no other picture takes its address.
        if (loaded)
            m_loaded.append({loaded.value(), name});
        return loaded;
    }

    Result<QSize> readSize(const QString &path) override { return m_inner.readSize(path); }

private:
    PictureLoader &m_inner;
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QSet<QString> m_held;
    QHash<QString, int> m_started;
    QHash<QString, int> m_finished;
    QList<std::pair<PictureRef, QString>> m_loaded;
};
