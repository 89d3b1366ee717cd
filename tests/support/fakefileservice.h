/*
 * Lists real folders through QDir for the list controls' tests, while lastModified, currentName
 * and rename always fail with a "Not used" message. listFiles and listFolders fail alike when
 * `failing` is set or the folder does not exist. listDrives returns `drives`, which holds "/"
 * unless a test changes it. Listings are unsorted, so callers must not rely on their order.
 */
#pragma once

// The file system as seen through QDir, for the list controls' tests: listings only, with a
// switch that makes every listing fail.

#include "fileservice.h"

#include <QDir>

class FakeFileService : public FileService
{
public:
    bool failing = false;
    QStringList drives{QStringLiteral("/")};

    Result<QStringList> listFiles(const QString &folder) override
    {
        const QDir dir(folder);
        // A missing folder fails the same way as `failing`, with a message naming the folder.
        if (failing || !dir.exists())
            return Result<QStringList>::failure(
                QStringLiteral("Cannot read the folder %1.").arg(folder));
        // Hidden files are included. Unsorted keeps the file system's own order.
        return dir.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    }
    Result<QStringList> listFolders(const QString &folder) override
    {
        const QDir dir(folder);
        if (failing || !dir.exists())
            return Result<QStringList>::failure(
                QStringLiteral("Cannot read the folder %1.").arg(folder));
        // NoDotAndDotDot leaves out "." and "..", so only real subfolders are listed.
        return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    }
    Result<QStringList> listDrives() override
    {
        if (failing)
            return Result<QStringList>::failure(QStringLiteral("Cannot read the volumes."));
        return drives;
    }
    Result<QDateTime> lastModified(const QString &path) override
    {
        return Result<QDateTime>::failure(QStringLiteral("Not used: %1").arg(path));
    }
    Result<QString> currentName(const QString &folder, const QString &name) override
    {
        return Result<QString>::failure(QStringLiteral("Not used: %1/%2").arg(folder, name));
    }
    Status rename(const QString &folder, const QString &name, const QString &newName) override
    {
        return Status::failure(QStringLiteral("Not used: %1/%2 %3").arg(folder, name, newName));
    }
};
