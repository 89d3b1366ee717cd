#pragma once

#include "result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the program asks of the file system. Paths are absolute; names carry no folder.
// Nothing here ever writes a file's contents.
class FileService
{
public:
    virtual ~FileService() = default;

    // The names of the regular files in `folder` (links to files included), in directory order,
    // read in one scan of the folder.
    virtual Result<QStringList> listFiles(const QString &folder) = 0;

    // The names of the sub-folders of `folder`, in directory order, "." and ".." left out.
    virtual Result<QStringList> listFolders(const QString &folder) = 0;

    // The volumes a user browses: on Linux the root folder, the home folder and mounted removable
    // media; on Windows the drives. Each entry is a folder path that FolderList accepts.
    virtual Result<QStringList> listDrives() = 0;

    // The last-modified time of the file at `path`.
    virtual Result<QDateTime> lastModified(const QString &path) = 0;

    // The name under which the file `name` in `folder` is stored now; fails when it is gone.
    virtual Result<QString> currentName(const QString &folder, const QString &name) = 0;

    // Gives the file `name` in `folder` the name `newName` in the same folder. Never replaces an
    // existing file, never moves the file to another folder and never copies it; a change of
    // letter case alone is allowed.
    virtual Status rename(const QString &folder, const QString &name, const QString &newName) = 0;
};
