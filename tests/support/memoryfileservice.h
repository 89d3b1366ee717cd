/*
 * Each folder is a list of names in `folders`. listFiles returns that list and fails for a folder
 * not in the table. currentName and rename both locate a name through find, which compares exactly
 * or ignoring letter case as `ignoresCase` says, so with it set currentName reports the stored
 * spelling. rename replaces the entry in place, keeping its position. listFolders and listDrives
 * are always empty, and lastModified always fails.
 */
#pragma once

// Folders of file names held in memory, for tests of what works through the file service alone:
// renames that never replace, and names compared ignoring letter case when asked, as some file
// systems compare them.

#include "fileservice.h"

#include <QHash>

class MemoryFileService : public FileService
{
public:
    QHash<QString, QStringList> folders;
    bool ignoresCase = false;

    Result<QStringList> listFiles(const QString &folder) override
    {
        if (!folders.contains(folder))
            return Result<QStringList>::failure(QStringLiteral("no folder %1").arg(folder));
        return folders.value(folder);
    }
    Result<QStringList> listFolders(const QString &) override { return QStringList(); }
    Result<QStringList> listDrives() override { return QStringList(); }
    Result<QDateTime> lastModified(const QString &path) override
    {
        return Result<QDateTime>::failure(QStringLiteral("no time for %1").arg(path));
    }
    Result<QString> currentName(const QString &folder, const QString &name) override
    {
        const qsizetype at = find(folder, name);
        if (at < 0)
            return Result<QString>::failure(QStringLiteral("\"%1\" is gone").arg(name));
        return folders.value(folder).at(at);
    }
    Status rename(const QString &folder, const QString &name, const QString &newName) override
    {
        const qsizetype at = find(folder, name);
        if (at < 0)
            return Status::failure(QStringLiteral("\"%1\" is gone").arg(name));
        const qsizetype taken = find(folder, newName);
        // taken == at allows a rename that changes only letter case when case is ignored: "a.jpg"
        // to "A.jpg" finds the same entry twice.
        if (taken >= 0 && taken != at)
            return Status::failure(QStringLiteral("\"%1\" is taken").arg(newName));
        // Written in place, so the name keeps its position in the listing.
        folders[folder][at] = newName;
        return {};
    }

private:
    qsizetype find(const QString &folder, const QString &name) const
    {
        // An unknown folder gives an empty list here, so find returns -1 and the caller reports
        // the name as gone.
        const QStringList names = folders.value(folder);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names.at(i).compare(name, ignoresCase ? Qt::CaseInsensitive : Qt::CaseSensitive) ==
                0)
                return i;
        }
        return -1;
    }
};
