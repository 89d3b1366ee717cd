#pragma once

#include "folderwatcher.h"

#include <QString>

#include <functional>

// A folder watcher that tells of a change only when the test says so.
class FakeFolderWatcher : public FolderWatcher
{
public:
    void watch(const QString &folder) override { watched = folder; }
    void setChanged(std::function<void()> changed) override { m_changed = std::move(changed); }

    // A notice of a change of the watched folder, as the system gives one.
    void fire()
    {
        if (m_changed)
            m_changed();
    }

    QString watched;

private:
    std::function<void()> m_changed;
};
