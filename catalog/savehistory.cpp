#include "savehistory.h"

#include "catalogmessages.h"
#include "fileservice.h"

#include <QSet>

#include <algorithm>

namespace {

// Whether the file named `from` in `folder` still has exactly that name.
Status stillNamed(FileService &files, const QString &folder, const QString &from)
{
    const Result<QString> current = files.currentName(folder, from);
    if (!current)
        return Status::failure(current.error());
    // Where letter case is ignored, the name reaches the file under another spelling: another
    // program has renamed it since.
    if (*current != from)
        return Status::failure(CatalogMessages::renamedSince(from, *current));
    return {};
}

// Gives the file named `from` in `folder` the name `to`, provided `from` is still its name and `to`
// is free.
Status moveName(FileService &files, const QString &folder, const QString &from, const QString &to)
{
    if (const Status named = stillNamed(files, folder, from); !named)
        return named;
    return files.rename(folder, from, to);
}

// The renames that take `step` back (`back`) or again, in the order to make them.
QList<std::pair<QString, QString>> moves(const QList<SavedRename> &step, bool back)
{
    QList<std::pair<QString, QString>> result;
    for (const SavedRename &rename : step)
        result.append(back ? std::pair(rename.after, rename.before)
                           : std::pair(rename.before, rename.after));
    if (back)
        std::reverse(result.begin(), result.end());
    return result;
}

// Checks every move of a step of many before any is made: each file still has its name, and
// each name to be given is free or is left by another file of the step first.
Status checkMoves(FileService &files, const QString &folder,
                  const QList<std::pair<QString, QString>> &planned)
{
    QSet<QString> left;
    for (const auto &[from, to] : planned) {
        if (const Status named = stillNamed(files, folder, from); !named)
            return named;
        left.insert(from);
        if (!left.contains(to) && files.currentName(folder, to).ok())
            return Status::failure(CatalogMessages::nameTaken(to));
    }
    return {};
}

} // namespace

void SaveHistory::recordSave(const QString &folder, const QString &before, const QString &after)
{
    recordStep(folder, {{folder, before, after}});
}

void SaveHistory::recordStep(const QString &folder, const QList<SavedRename> &renames)
{
    if (renames.isEmpty())
        return;
    FolderHistory &history = m_folders[folder];
    history.saves.resize(history.done);
    history.saves.append(renames);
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
    const Result<QList<SavedRename>> undone = step(files, folder, true);
    if (!undone)
        return Result<SavedRename>::failure(undone.error());
    return undone->last();
}

Result<SavedRename> SaveHistory::redo(FileService &files, const QString &folder)
{
    const Result<QList<SavedRename>> redone = step(files, folder, false);
    if (!redone)
        return Result<SavedRename>::failure(redone.error());
    return redone->first();
}

Result<QList<SavedRename>> SaveHistory::undoStep(FileService &files, const QString &folder)
{
    return step(files, folder, true);
}

Result<QList<SavedRename>> SaveHistory::redoStep(FileService &files, const QString &folder)
{
    return step(files, folder, false);
}

Result<QList<SavedRename>> SaveHistory::step(FileService &files, const QString &folder, bool back)
{
    using Renames = Result<QList<SavedRename>>;
    if (back ? !canUndo(folder) : !canRedo(folder))
        return Renames::failure(back ? CatalogMessages::nothingToUndo()
                                     : CatalogMessages::nothingToRedo());
    FolderHistory &history = m_folders[folder];
    const QList<SavedRename> saved = history.saves.at(back ? history.done - 1 : history.done);
    const auto refused = [back, &saved](const QString &failure) {
        if (saved.size() == 1)
            return Renames::failure(back ? CatalogMessages::notUndone(failure)
                                         : CatalogMessages::notRedone(failure));
        return Renames::failure(back ? CatalogMessages::manyNotUndone(failure)
                                     : CatalogMessages::manyNotRedone(failure));
    };

    const QList<std::pair<QString, QString>> planned = moves(saved, back);
    if (saved.size() > 1) {
        if (const Status checked = checkMoves(files, folder, planned); !checked)
            return refused(checked.error());
    }
    for (qsizetype i = 0; i < planned.size(); ++i) {
        const auto &[from, to] = planned.at(i);
        if (const Status renamed = moveName(files, folder, from, to); !renamed) {
            // Another program changed the folder between the check and this rename: the renames
            // made are taken back, so that the step stays whole.
            for (qsizetype j = i - 1; j >= 0; --j)
                (void)files.rename(folder, planned.at(j).second, planned.at(j).first);
            return refused(renamed.error());
        }
    }
    history.done += back ? -1 : 1;
    return saved;
}
