#pragma once

#include "gardeningplan.h"
#include "interruptedstep.h"
#include "journal.h"
#include "result.h"
#include "savehistory.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <utility>

class DiskFollower;
class FileService;

// The one path by which the program renames files: a save, an undo or redo, a subject or location
// changed in every picture. Each step takes the disk follower's mark before it renames, renames
// with the file service's no-replace rename, records the step in the undo history, emits the
// (old name, new name) pairs it made, which every listener applies, and then tells the follower
// that its own renames are taken.
//
// With a journal, a step of many renames is written down before its first rename and its progress
// marked as it goes, so that a step cut off can be finished or put back at the next start
// (resolveInterrupted); the undo history of each folder is kept there too and outlives the
// program. A step whose journal cannot be written renames nothing.
class RenamePipeline : public QObject
{
    Q_OBJECT

public:
    // `follower`, when given, is told of every step: the follower of the folder shown.
    explicit RenamePipeline(FileService &files, DiskFollower *follower = nullptr,
                            Journal *journal = nullptr, QObject *parent = nullptr);

    // Saves a record: the file listed as `listed`, stored now as `current`, is given the name
    // `composed` in `folder` unless it has it already. The list then takes `listed` as `composed`.
    Status save(const QString &folder, const QString &listed, const QString &current,
                const QString &composed);

    // Runs `plan` in `folder` (see RunGardening), one step of the undo history; `description`
    // says what it does, for the journal. Fails, renaming nothing, when the journal cannot be
    // written.
    Result<GardeningRun> garden(const QString &folder, const GardeningPlan &plan,
                                const QString &description, const GardeningProgress &progress,
                                const std::atomic<bool> &stop);

    // Finishes the step of `entry`, cut off, puts back what it renamed, or leaves the files as
    // they are, as `choice` says; a file another program changed since is left alone and named in
    // the run. Unless stopped, the journal then lets go of the step; the undo history takes what
    // was made. Fails, renaming nothing and keeping the step, when another program took the step
    // over first or its folder cannot be read.
    Result<GardeningRun> resolveInterrupted(const JournalEntry &entry, InterruptedChoice choice,
                                            const GardeningProgress &progress,
                                            const std::atomic<bool> &stop);

    [[nodiscard]] bool canUndo(const QString &folder) const;
    [[nodiscard]] bool canRedo(const QString &folder) const;
    // How many renames the next undo (`back`) or redo in `folder` would make.
    [[nodiscard]] qsizetype nextStepSize(const QString &folder, bool back) const;
    // Undoes the last step in `folder` that is not undone yet, or makes again the first one
    // undone, and gives its renames as recorded. Every file must still have the name the step gave
    // it (or took from it), and every name to be given must be free or be freed by the step
    // itself; else nothing is renamed, and the failure names the file and the reason.
    [[nodiscard]] Result<QList<SavedRename>> undo(const QString &folder);
    [[nodiscard]] Result<QList<SavedRename>> redo(const QString &folder);

Q_SIGNALS:
    // Names changed in `folder` by the program, from old to new, in the order made.
    void renamed(const QString &folder, const QList<std::pair<QString, QString>> &renames);

private:
    [[nodiscard]] Result<QList<SavedRename>> step(const QString &folder, bool back);
    // Emits the renames made and tells the follower, whose mark before them was `before`.
    void tell(const QString &folder, const QList<std::pair<QString, QString>> &renames,
              const std::optional<qint64> &before);
    [[nodiscard]] std::optional<qint64> markBefore() const;
    // The history of `folder`, read from the journal when first asked for.
    const SaveHistory &history(const QString &folder) const;
    // Keeps `change` in the journal, with the end of the step `entry` when not 0.
    void keep(const HistoryChange &change, qint64 entry);
    // Runs `renames` in `folder` as RunGardening does, marking progress in the journal entry
    // `entry` (when not 0) as it goes.
    GardeningRun runJournaled(const QString &folder, const RenamePairs &renames, qint64 entry,
                              const GardeningProgress &progress, const std::atomic<bool> &stop);

    FileService &m_files;
    DiskFollower *m_follower = nullptr;
    Journal *m_journal = nullptr;
    mutable SaveHistory m_history;
    // The folders whose history was read from the journal.
    mutable QSet<QString> m_historyRead;
};
