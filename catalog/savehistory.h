#pragma once

#include "result.h"

#include <QHash>
#include <QList>
#include <QString>

class FileService;

// One save, as the rename it made: in `folder`, the file named `before` was given the name `after`.
struct SavedRename
{
    QString folder;
    QString before;
    QString after;

    friend bool operator==(const SavedRename &, const SavedRename &) = default;
};

// The saves made since the program started, each folder's apart, to be undone and redone in
// order. Undoing a save gives the file its previous name back and redoing it gives the saved name
// again, each through the file service's no-replace rename; a step that cannot be taken changes
// nothing, neither on disk nor here.
class SaveHistory
{
public:
    // Records a save in `folder`. The saves undone there can no longer be redone after it.
    void recordSave(const QString &folder, const QString &before, const QString &after);
    // Records renames made in `folder` as one step, undone and redone together.
    void recordStep(const QString &folder, const QList<SavedRename> &renames);

    [[nodiscard]] bool canUndo(const QString &folder) const;
    [[nodiscard]] bool canRedo(const QString &folder) const;

    // Undoes the last save in `folder` that is not undone yet. Fails, with a message naming the
    // file and the reason, when there is none, when the file no longer has the name that save gave
    // it (another program renamed, moved or removed it), or when its previous name is taken.
    [[nodiscard]] Result<SavedRename> undo(FileService &files, const QString &folder);
    // Makes again the first save undone in `folder`, on the same terms.
    [[nodiscard]] Result<SavedRename> redo(FileService &files, const QString &folder);

    // Undo and redo of a whole step, which may hold many renames, on the same terms: every file
    // must still have the name the step gave it (or took from it), and every name to be given
    // must be free, or be freed by the step itself; else nothing is renamed. Give the step's
    // renames, in the order they were made.
    [[nodiscard]] Result<QList<SavedRename>> undoStep(FileService &files, const QString &folder);
    [[nodiscard]] Result<QList<SavedRename>> redoStep(FileService &files, const QString &folder);

private:
    // Undoes (`back`) or redoes one step in `folder`.
    [[nodiscard]] Result<QList<SavedRename>> step(FileService &files, const QString &folder,
                                                  bool back);

    struct FolderHistory
    {
        QList<QList<SavedRename>> saves;
        // How many of the saves, from the first, are in effect; the rest are undone.
        qsizetype done = 0;
    };

    QHash<QString, FolderHistory> m_folders;
};
