#include "savehistory.h"

#include "catalogmessages.h"
#include "fileservice.h"

namespace {

// Gives the file named `from` in `folder` the name `to`, provided `from` is still its name and `to`
// is free.
Status moveName(FileService &files, const QString &folder, const QString &from, const QString &to)
{
    const Result<QString> current = files.currentName(folder, from);
    if (!current)
        return Status::failure(current.error());
    // Where letter case is ignored, the name reaches the file under another spelling: another
    // program has renamed it since.
    if (*current != from)
        return Status::failure(CatalogMessages::renamedSince(from, *current));
    return files.rename(folder, from, to);
}

} // namespace

void SaveHistory::recordSave(const QString &folder, const QString &before, const QString &after)
{
    FolderHistory &history = m_folders[folder];
    history.saves.resize(history.done);
    history.saves.append({folder, before, after});
    history.done = history.saves.size();
}

bool SaveHistory::canUndo(const QString &folder) const
{
    return m_folders.value(folder).done > 0;
}

bool SaveHistory::canRedo(const QString &folder) const
{
    const FolderHistory history = m_folders.value(folder);
    return history.done < history.saves.size();
}

Result<SavedRename> SaveHistory::undo(FileService &files, const QString &folder)
{
    return step(files, folder, true);
}

Result<SavedRename> SaveHistory::redo(FileService &files, const QString &folder)
{
    return step(files, folder, false);
}

Result<SavedRename> SaveHistory::step(FileService &files, const QString &folder, bool back)
{
    if (back ? !canUndo(folder) : !canRedo(folder))
        return Result<SavedRename>::failure(back ? CatalogMessages::nothingToUndo()
                                                 : CatalogMessages::nothingToRedo());
    FolderHistory &history = m_folders[folder];
    const SavedRename save = history.saves.at(back ? history.done - 1 : history.done);
    const Status renamed = back ? moveName(files, folder, save.after, save.before)
                                : moveName(files, folder, save.before, save.after);
    if (!renamed)
        return Result<SavedRename>::failure(back ? CatalogMessages::notUndone(renamed.error())
                                                 : CatalogMessages::notRedone(renamed.error()));
    history.done += back ? -1 : 1;
    return save;
}
