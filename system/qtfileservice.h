#pragma once

#include "fileservice.h"

// The file service on the system's own calls. Listing reads a folder in one pass without
// examining each file; renaming uses the system's rename that refuses to replace an existing
// file, so a file of the new name that appears at the last moment is never lost.
class QtFileService : public FileService
{
public:
    Result<QStringList> listFiles(const QString &folder) override;
    Result<QStringList> listFolders(const QString &folder) override;
    Result<QStringList> listDrives() override;
    Result<QDateTime> lastModified(const QString &path) override;
    Result<QString> currentName(const QString &folder, const QString &name) override;
    Status rename(const QString &folder, const QString &name, const QString &newName) override;
};
