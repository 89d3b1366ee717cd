#pragma once

#include "fileservice.h"

// The file service on the system's own calls. Listing reads a folder in one pass without
// examining each file; renaming uses the system's rename that refuses to replace an existing
// file, so a file of the new name that appears at the last moment is never lost. Where a file
// system has no such rename (FAT and exFAT through FUSE), the new name is first taken by an empty
// file made only if no file has that name, and the rename replaces that file alone.
class QtFileService : public FileService
{
public:
    Result<QStringList> listFiles(const QString &folder) override;
    Result<QStringList> listFolders(const QString &folder) override;
    Result<QStringList> listDrives() override;
    Result<QDateTime> lastModified(const QString &path) override;
    Result<QString> currentName(const QString &folder, const QString &name) override;
    Status rename(const QString &folder, const QString &name, const QString &newName) override;

#if !defined(Q_OS_WIN)
    // Why a rename to `newName` failed with the system error `error`, as the end of a sentence.
    // `windowsNamesOnly` when the folder lies on a file system made for Windows (FAT, exFAT, NTFS),
    // where EINVAL means that the name holds characters it does not take.
    [[nodiscard]] static QString renameFailureReason(int error, const QString &newName,
                                                     bool windowsNamesOnly);
#endif
};
