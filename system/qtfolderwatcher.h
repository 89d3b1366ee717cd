#pragma once

#include "folderwatcher.h"

#include <QFileSystemWatcher>

// The folder watcher on Qt's file-system watcher: inotify on Linux, the change notifications of
// the other systems elsewhere.
class QtFolderWatcher : public FolderWatcher
{
public:
    QtFolderWatcher();

    void watch(const QString &folder) override;
    void setChanged(std::function<void()> changed) override;
    std::optional<qint64> mark() const override;

private:
    QFileSystemWatcher m_watcher;
    std::function<void()> m_changed;
    QString m_folder;
};
