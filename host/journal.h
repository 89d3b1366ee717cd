#pragma once

#include "result.h"

#include <QList>
#include <QString>

#include <utility>

// Renames from old name to new name, in the order they are made.
using RenamePairs = QList<std::pair<QString, QString>>;

// A step of many renames, written down before its first rename so that a step cut off (power
// lost, the program killed) can be finished or put back at the next start.
struct JournalEntry
{
    // What the step was: new renames (a subject or location changed everywhere), or a step of the
    // undo history taken back or made again.
    enum class Kind
    {
        Renames,
        Undo,
        Redo,
    };

    qint64 id = 0;
    Kind kind = Kind::Renames;
    QString folder;
    // What the step does, in the words the user saw: "Renaming “rock” to “stone”".
    QString description;
    RenamePairs renames;
    // How many of the renames were tried when progress was last marked: at least that many.
    qsizetype tried = 0;
    // The program that began the step, or that took it over to finish it.
    QString owner{};

    friend bool operator==(const JournalEntry &, const JournalEntry &) = default;
};

// The undo history of one folder: its steps, oldest first, each the renames it made, and how many
// of them, from the first, are in effect; the rest were undone and may be made again.
struct StoredHistory
{
    QList<RenamePairs> steps;
    qsizetype done = 0;

    friend bool operator==(const StoredHistory &, const StoredHistory &) = default;
};

// What the end of a step does to the undo history of its folder, in the same write as the end:
// nothing, a new step recorded, or the step `renames` taken back (Undo) or made again (Redo). An
// undo or redo moves the history only where its next step is that step, so that it is never taken
// twice.
struct HistoryChange
{
    enum class Kind
    {
        None,
        Record,
        Undo,
        Redo,
    };

    Kind kind = Kind::None;
    QString folder{};
    RenamePairs renames{};
};

// Where the program keeps what must outlive it: the journal of steps of many renames and the undo
// history of each folder. Every write is durable when it returns. A journal that cannot be written
// stops the step before anything is renamed.
class Journal
{
public:
    // The undo history keeps this many steps of each folder; older ones are dropped.
    static constexpr qsizetype keptSteps = 100;

    virtual ~Journal() = default;

    // What the user should know about the journal since it was first used, such as that a
    // damaged one was set aside; empty when nothing.
    [[nodiscard]] virtual QString notice() const { return {}; }

    // Writes down the step about to rename `renames` in `folder` and gives its id.
    virtual Result<qint64> begin(JournalEntry::Kind kind, const QString &folder,
                                 const QString &description, const RenamePairs &renames) = 0;
    // Marks that the first `tried` renames of the step `id` were tried.
    virtual Status markTried(qint64 id, qsizetype tried) = 0;
    // The step `id` came to its end: nothing of it is left to finish. `change` is made to the
    // undo history in the same write, so that a program cut off between the two leaves neither;
    // gives false as changeHistory does.
    virtual Result<bool> end(qint64 id, const HistoryChange &change) = 0;
    // The steps begun and never ended by a program that no longer runs, oldest first.
    virtual Result<QList<JournalEntry>> interrupted() = 0;
    // Takes over the step of `entry`, cut off, to finish it: false when another program took it
    // first (or ended it).
    virtual Result<bool> claim(const JournalEntry &entry) = 0;

    // The undo history of `folder` as last kept.
    virtual Result<StoredHistory> history(const QString &folder) = 0;
    // Makes `change` to the undo history, for a step of one rename, which the journal does not
    // write down first. Gives false where an undo or redo found another step next than the one
    // it names: the history kept then differs from the one the program holds.
    virtual Result<bool> changeHistory(const HistoryChange &change) = 0;
};
