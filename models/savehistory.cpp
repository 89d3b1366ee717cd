/*
 * Keeps each folder's undo history as a list of steps and a count of those in effect. Recording
 * cuts off undone steps, keeps the newest Journal::keptSteps and puts all in effect; nextStep and
 * stepTaken read and move the count.
 */
#include "savehistory.h"

#include <algorithm>

void SaveHistory::recordSave(const QString &folder, const QString &before, const QString &after)
{
    recordStep(folder, {{folder, before, after}});
}

void SaveHistory::recordStep(const QString &folder, const QList<SavedRename> &renames)
{
    if (renames.isEmpty())
        return;
    FolderHistory &history = m_folders[folder];
    // Steps past `done` were undone; cutting them off is why a new save ends redo.
    history.saves.resize(history.done);
    history.saves.append(renames);
    // With keptSteps at 100 and 101 saves, one is removed from the front.
    if (history.saves.size() > Journal::keptSteps)
        history.saves.remove(0, history.saves.size() - Journal::keptSteps);
    history.done = history.saves.size();
}

void SaveHistory::restore(const QString &folder, const StoredHistory &stored)
{
    FolderHistory history;
    for (const RenamePairs &step : stored.steps) {
        QList<SavedRename> renames;
        renames.reserve(step.size());
        for (const auto &[before, after] : step)
            renames.append({folder, before, after});
        history.saves.append(renames);
    }
    // A stored count out of range is clamped so that nextStep's index stays valid.
    history.done = std::clamp<qsizetype>(stored.done, 0, history.saves.size());
    m_folders.insert(folder, history);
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

QList<SavedRename> SaveHistory::nextStep(const QString &folder, bool back) const
{
    if (back ? !canUndo(folder) : !canRedo(folder))
        return {};
    const FolderHistory &history = *m_folders.constFind(folder);
    return history.saves.at(back ? history.done - 1 : history.done);
}

void SaveHistory::stepTaken(const QString &folder, bool back)
{
    // With no step to take the count stays put, within 0 and the number of steps.
    if (back ? !canUndo(folder) : !canRedo(folder))
        return;
    m_folders[folder].done += back ? -1 : 1;
}
