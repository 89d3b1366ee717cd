#include "qtfolderwatcher.h"

#include "nativename.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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
    m_folder = folder;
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

std::optional<qint64> QtFolderWatcher::mark() const
{
    if (m_folder.isEmpty())
        return std::nullopt;
#ifdef Q_OS_UNIX
    // To the nanosecond: a change right after a save's rename must not look like the save.
    struct stat info;
    if (::stat(EncodeNativeName(m_folder).constData(), &info) != 0)
        return std::nullopt;
#if defined(Q_OS_MACOS)
    const auto &modified = info.st_mtimespec;
#else
    const auto &modified = info.st_mtim;
#endif
    return qint64(modified.tv_sec) * 1000000000 + qint64(modified.tv_nsec);
#else
    const QDateTime modified = QFileInfo(m_folder).lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return modified.toMSecsSinceEpoch() * 1000000;
#endif
}
