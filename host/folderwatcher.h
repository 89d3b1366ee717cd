#pragma once

#include <QString>

#include <functional>
#include <optional>

// Tells when the entries of one folder change: a file created, removed or renamed there, by this
// program or another. A notice says only that something changed; several changes may come as one
// notice or as many.
class FolderWatcher
{
public:
    virtual ~FolderWatcher() = default;

    // Watches `folder` (an absolute path) from now on, instead of the folder watched before; an
    // empty path watches none.
    virtual void watch(const QString &folder) = 0;
    // What is called, on the thread that watches, at each notice; an empty function calls none.
    virtual void setChanged(std::function<void()> changed) = 0;

    // A mark of the watched folder's entries, different after each change of them (its
    // modification time, to the nanosecond); none where the system cannot give one.
    [[nodiscard]] virtual std::optional<qint64> mark() const = 0;
};
