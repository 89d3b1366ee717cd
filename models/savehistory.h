#pragma once

#include "journal.h"

#include <QHash>
#include <QList>
#include <QString>

// One save, as the rename it made: in `folder`, the file named `before` was given the name `after`.
struct SavedRename
{
    QString folder;
    QString before;
    QString after;

    friend bool operator==(const SavedRename &, const SavedRename &) = default;
};

// The saves of each folder apart, to be undone and redone in order: a value that says which
// renames a step made and which step comes next. The newest Journal::keptSteps steps of a folder
// are kept. The rename pipeline takes the steps on disk, and keeps the history in the journal so
// that it outlives the program.
class SaveHistory
{
public:
    // Records a save in `folder`. The saves undone there can no longer be redone after it.
    void recordSave(const QString &folder, const QString &before, const QString &after);
    // Records renames made in `folder` as one step, undone and redone together.
    void recordStep(const QString &folder, const QList<SavedRename> &renames);
    // Sets the history of `folder` to the one kept in a journal.
    void restore(const QString &folder, const StoredHistory &stored);

    [[nodiscard]] bool canUndo(const QString &folder) const;
    [[nodiscard]] bool canRedo(const QString &folder) const;

    // The step an undo (`back`) or a redo in `folder` would take, its renames in the order they
    // were made; empty when there is none.
    [[nodiscard]] QList<SavedRename> nextStep(const QString &folder, bool back) const;
    // The step that nextStep gives was taken: the next undo or redo takes the one after it.
    void stepTaken(const QString &folder, bool back);

private:
    struct FolderHistory
    {
        QList<QList<SavedRename>> saves;
        // How many of the saves, from the first, are in effect; the rest are undone.
        qsizetype done = 0;
    };

    QHash<QString, FolderHistory> m_folders;
};
