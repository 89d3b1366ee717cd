#include "qtfolderwatcher.h"

QtFolderWatcher::QtFolderWatcher()
{
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_watcher,
                     [this](const QString &) {
                         if (m_changed)
                             m_changed();
                     });
}

void QtFolderWatcher::watch(const QString &folder)
{
    if (const QStringList watched = m_watcher.directories();
        watched.size() == 1 && watched.first() == folder)
        return;
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    // A folder that cannot be watched (no notices left, a file system without them) is listed
    // all the same; it changes only when the user acts.
    if (!folder.isEmpty())
        m_watcher.addPath(folder);
}

void QtFolderWatcher::setChanged(std::function<void()> changed)
{
    m_changed = std::move(changed);
}
