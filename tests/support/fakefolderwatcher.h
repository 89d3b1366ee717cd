#pragma once

#include "folderwatcher.h"

#include <QString>

#include <functional>
#include <optional>

// A folder watcher that tells of a change only when the test says so.
class FakeFolderWatcher : public FolderWatcher
{
public:
    void watch(const QString &folder) override { watched = folder; }
    void setChanged(std::function<void()> changed) override { m_changed = std::move(changed); }
    // None unless the test gives one: every notice then reads the folder.
    std::optional<qint64> mark() const override { return folderMark; }

    // A notice of a change of the watched folder, as the system gives one.
    void fire()
    {
        if (m_changed)
            m_changed();
    }

    QString watched;
    std::optional<qint64> folderMark;

private:
    std::function<void()> m_changed;
};
