#include "renamepipeline.h"

#include "diskfollower.h"
#include "fileservice.h"
#include "modelmessages.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>

namespace {

using Moves = QList<std::pair<QString, QString>>;

// Whether the file named `from` in `folder` still has exactly that name.
Status stillNamed(FileService &files, const QString &folder, const QString &from)
{
    const Result<QString> current = files.currentName(folder, from);
    if (!current)
        return Status::failure(current.error());
    // Where letter case is ignored, the name reaches the file under another spelling: another
    // program has renamed it since.
    if (*current != from)
        return Status::failure(ModelMessages::renamedSince(from, *current));
    return {};
}

// The renames that take `step` back (`back`) or again, in the order to make them.
Moves moves(const QList<SavedRename> &step, bool back)
{
    Moves result;
    for (const SavedRename &rename : step)
        result.append(back ? std::pair(rename.after, rename.before)
                           : std::pair(rename.before, rename.after));
    if (back)
        std::reverse(result.begin(), result.end());
    return result;
}

// Checks every move of a step of many before any is made: each file still has its name, and
// each name to be given is free or is left by another file of the step first.
Status checkMoves(FileService &files, const QString &folder, const Moves &planned)
{
    QSet<QString> left;
    for (const auto &[from, to] : planned) {
        if (const Status named = stillNamed(files, folder, from); !named)
            return named;
        left.insert(from);
        if (!left.contains(to) && files.currentName(folder, to).ok())
            return Status::failure(ModelMessages::nameTaken(to));
    }
    return {};
}

Moves pairsOf(const QList<SavedRename> &renames)
{
    Moves pairs;
    pairs.reserve(renames.size());
    for (const SavedRename &rename : renames)
        pairs.append({rename.before, rename.after});
    return pairs;
}

// The renames of the step of the history that `moves` take back (`back`) or make again.
RenamePairs stepOf(const RenamePairs &moves, bool back)
{
    if (!back)
        return moves;
    RenamePairs step;
    step.reserve(moves.size());
    for (auto it = moves.crbegin(); it != moves.crend(); ++it)
        step.append({it->second, it->first});
    return step;
}

// Progress is marked in the journal after many renames and a while: each mark is a write synced
// to the disk, which on many disks costs as much as a hundred renames, and what a mark leaves out
// the disk tells anyway.
class ProgressMarks
{
public:
    ProgressMarks() { m_since.start(); }

    // Whether `tried` renames call for a mark; if so, it counts as made.
    bool due(qsizetype tried)
    {
        if (tried - m_marked < renamesPerMark || m_since.elapsed() < msPerMark)
            return false;
        m_marked = tried;
        m_since.restart();
        return true;
    }

private:
    static constexpr qsizetype renamesPerMark = 256;
    static constexpr qint64 msPerMark = 1000;
    qsizetype m_marked = 0;
    QElapsedTimer m_since;
};

// Holds the follower off the folder while the program renames in it, until the end of the scope.
class FollowerHold
{
public:
    explicit FollowerHold(DiskFollower *follower) : m_follower(follower)
    {
        if (m_follower)
            m_follower->ownRenamesBegin();
    }
    ~FollowerHold()
    {
        if (m_follower)
            m_follower->ownRenamesEnded();
    }
    FollowerHold(const FollowerHold &) = delete;
    FollowerHold &operator=(const FollowerHold &) = delete;

private:
    DiskFollower *m_follower;
};

} // namespace

RenamePipeline::RenamePipeline(FileService &files, DiskFollower *follower, Journal *journal,
                               QObject *parent)
    : QObject(parent), m_files(files), m_follower(follower), m_journal(journal)
{
}

const SaveHistory &RenamePipeline::history(const QString &folder) const
{
    if (m_journal && !m_historyRead.contains(folder)) {
        m_historyRead.insert(folder);
        // A history that cannot be read starts empty: undo then has nothing to take back, and
        // the journal's trouble shows at the next step of many renames.
        if (const Result<StoredHistory> stored = m_journal->history(folder); stored)
            m_history.restore(folder, *stored);
    }
    return m_history;
}

GardeningRun RenamePipeline::runJournaled(const QString &folder, const RenamePairs &renames,
                                          qint64 entry, const GardeningProgress &progress,
                                          const std::atomic<bool> &stop)
{
    ProgressMarks marks;
    const GardeningProgress marking = [&](qsizetype tried) {
        // A mark that cannot be written is let go: the disk tells how far the step came.
        if (entry != 0 && marks.due(tried))
            (void)m_journal->markTried(entry, tried);
        if (progress)
            progress(tried);
    };
    return RunGardening(m_files, folder, GardeningPlan{.renames = renames, .leftAlone = {}},
                        marking, stop);
}

std::optional<qint64> RenamePipeline::markBefore() const
{
    return m_follower ? m_follower->markBeforeRenames() : std::nullopt;
}

void RenamePipeline::tell(const QString &folder, const Moves &renames,
                          const std::optional<qint64> &before)
{
    Q_EMIT renamed(folder, renames);
    if (m_follower)
        m_follower->ownRenamesTaken(folder, before);
}

Status RenamePipeline::save(const QString &folder, const QString &listed, const QString &current,
                            const QString &composed)
{
    const FollowerHold held(m_follower);
    const std::optional<qint64> before = markBefore();
    if (current != composed) {
        if (const Status renamed = m_files.rename(folder, current, composed); !renamed)
            return renamed;
        (void)history(folder);
        m_history.recordSave(folder, current, composed);
        keep({HistoryChange::Kind::Record, folder, {{current, composed}}}, 0);
    }
    tell(folder, {{listed, composed}}, before);
    return {};
}

Result<GardeningRun> RenamePipeline::garden(const QString &folder, const GardeningPlan &plan,
                                            const QString &description,
                                            const GardeningProgress &progress,
                                            const std::atomic<bool> &stop)
{
    qint64 entry = 0;
    if (m_journal && plan.renames.size() > 1) {
        const Result<qint64> begun =
            m_journal->begin(JournalEntry::Kind::Renames, folder, description, plan.renames);
        if (!begun)
            return Result<GardeningRun>::failure(ModelMessages::nothingRenamed(begun.error()));
        entry = *begun;
    }
    const FollowerHold held(m_follower);
    const std::optional<qint64> before = markBefore();
    GardeningRun run = runJournaled(folder, plan.renames, entry, progress, stop);
    (void)history(folder);
    m_history.recordStep(folder, run.done);
    keep(run.done.isEmpty() ? HistoryChange{}
                            : HistoryChange{HistoryChange::Kind::Record, folder, pairsOf(run.done)},
         entry);
    tell(folder, pairsOf(run.done), before);
    return run;
}

Result<GardeningRun> RenamePipeline::resolveInterrupted(const JournalEntry &entry,
                                                        InterruptedChoice choice,
                                                        const GardeningProgress &progress,
                                                        const std::atomic<bool> &stop)
{
    using Run = Result<GardeningRun>;
    if (choice == InterruptedChoice::Later || !m_journal)
        return GardeningRun{};
    // Another program (a second window, the command line) may be finishing the same step.
    const Result<bool> claimed = m_journal->claim(entry);
    if (!claimed)
        return Run::failure(claimed.error());
    if (!*claimed)
        return Run::failure(ModelMessages::takenByAnother(entry));
    // A folder that cannot be read (a card not in its reader) keeps its step for later.
    const Result<QList<RenameStanding>> assessed = AssessInterrupted(m_files, entry);
    if (!assessed)
        return Run::failure(ModelMessages::folderNotReachable(entry, assessed.error()));
    const QList<RenameStanding> &standings = *assessed;

    // The renames to make, each with the place in the step of the rename it belongs to.
    struct Move
    {
        QString from;
        QString to;
        qsizetype of;
    };
    QList<Move> planned;
    QList<bool> inEffect(standings.size(), false);
    GardeningRun run;
    for (qsizetype i = 0; i < standings.size(); ++i) {
        const auto &[before, after] = entry.renames.at(i);
        const RenameStanding &standing = standings.at(i);
        switch (standing.stand) {
        case RenameStanding::Stand::Made:
            inEffect[i] = true;
            if (choice == InterruptedChoice::PutBack)
                planned.prepend({after, before, i});
            break;
        case RenameStanding::Stand::NotMade:
            if (choice == InterruptedChoice::Finish)
                planned.append({before, after, i});
            break;
        case RenameStanding::Stand::Halfway:
            // Between its two steps the file has neither name: it gets one of them whatever the
            // choice, the new one when the step is left as it is.
            if (choice == InterruptedChoice::PutBack)
                planned.prepend({standing.temporary, before, i});
            else
                planned.append({standing.temporary, after, i});
            break;
        case RenameStanding::Stand::Changed:
            if (choice != InterruptedChoice::Leave)
                run.failed.append({before, standing.reason});
            break;
        }
    }

    const FollowerHold held(m_follower);
    const std::optional<qint64> before = markBefore();
    for (const Move &move : std::as_const(planned)) {
        if (progress)
            progress(run.tried);
        if (stop)
            break;
        ++run.tried;
        if (const Status renamed = m_files.rename(entry.folder, move.from, move.to); !renamed) {
            run.failed.append({move.from, renamed.error()});
            continue;
        }
        run.done.append({entry.folder, move.from, move.to});
        inEffect[move.of] = move.to == entry.renames.at(move.of).second;
    }

    // Stopped, the step stays in the journal, offered again at the next start.
    if (run.tried == planned.size()) {
        RenamePairs made;
        for (qsizetype i = 0; i < inEffect.size(); ++i) {
            if (inEffect.at(i))
                made.append(entry.renames.at(i));
        }
        // What stays renamed of new renames is a step of the history, undone as any. A step of
        // the history taken back or again moves the history only when it was made in full; else
        // the history keeps it, and its undo or redo then refuses, naming the files that changed.
        HistoryChange change;
        if (entry.kind == JournalEntry::Kind::Renames) {
            if (!made.isEmpty())
                change = {HistoryChange::Kind::Record, entry.folder, made};
        } else if (made.size() == entry.renames.size()) {
            const bool back = entry.kind == JournalEntry::Kind::Undo;
            change = {back ? HistoryChange::Kind::Undo : HistoryChange::Kind::Redo, entry.folder,
                      stepOf(entry.renames, back)};
        }
        (void)m_journal->end(entry.id, change);
        // The history kept is the one to follow from now on.
        m_historyRead.remove(entry.folder);
    }
    tell(entry.folder, pairsOf(run.done), before);
    return run;
}

void RenamePipeline::keep(const HistoryChange &change, qint64 entry)
{
    if (!m_journal || (entry == 0 && change.kind == HistoryChange::Kind::None))
        return;
    const Result<bool> kept =
        entry != 0 ? m_journal->end(entry, change) : m_journal->changeHistory(change);
    // Where the history kept differs from the one held (another program's steps, a write that
    // failed), the kept one is read again before the next step: it is the one the files follow.
    if (!kept || !*kept)
        m_historyRead.remove(change.folder);
}

bool RenamePipeline::canUndo(const QString &folder) const
{
    return history(folder).canUndo(folder);
}

bool RenamePipeline::canRedo(const QString &folder) const
{
    return history(folder).canRedo(folder);
}

qsizetype RenamePipeline::nextStepSize(const QString &folder, bool back) const
{
    return history(folder).nextStep(folder, back).size();
}

Result<QList<SavedRename>> RenamePipeline::undo(const QString &folder)
{
    return step(folder, true);
}

Result<QList<SavedRename>> RenamePipeline::redo(const QString &folder)
{
    return step(folder, false);
}

Result<QList<SavedRename>> RenamePipeline::step(const QString &folder, bool back)
{
    using Renames = Result<QList<SavedRename>>;
    const QList<SavedRename> saved = history(folder).nextStep(folder, back);
    if (saved.isEmpty())
        return Renames::failure(ModelMessages::nothingToStep(back));
    const auto refused = [back, &saved](const QString &failure) {
        return Renames::failure(ModelMessages::stepRefused(back, saved.size() > 1, failure));
    };

    const FollowerHold held(m_follower);
    const std::optional<qint64> before = markBefore();
    const Moves planned = moves(saved, back);
    qint64 entry = 0;
    if (saved.size() > 1) {
        if (const Status checked = checkMoves(m_files, folder, planned); !checked)
            return refused(checked.error());
        if (m_journal) {
            const Result<qint64> begun =
                m_journal->begin(back ? JournalEntry::Kind::Undo : JournalEntry::Kind::Redo, folder,
                                 ModelMessages::steppingThrough(back), planned);
            if (!begun)
                return refused(ModelMessages::notWrittenDown(begun.error()));
            entry = *begun;
        }
    }
    ProgressMarks marks;
    for (qsizetype i = 0; i < planned.size(); ++i) {
        if (entry != 0 && marks.due(i))
            (void)m_journal->markTried(entry, i);
        const auto &[from, to] = planned.at(i);
        Status renamed = stillNamed(m_files, folder, from);
        if (renamed)
            renamed = m_files.rename(folder, from, to);
        if (!renamed) {
            // Another program changed the folder between the check and this rename: the renames
            // made are taken back, so that the step stays whole. Should a rename back fail too,
            // the journal keeps the step, to be finished or put back at the next start.
            bool whole = true;
            for (qsizetype j = i - 1; j >= 0; --j)
                whole =
                    m_files.rename(folder, planned.at(j).second, planned.at(j).first).ok() && whole;
            if (entry != 0 && whole)
                (void)m_journal->end(entry, {});
            return refused(renamed.error());
        }
    }
    m_history.stepTaken(folder, back);
    keep({back ? HistoryChange::Kind::Undo : HistoryChange::Kind::Redo, folder, pairsOf(saved)},
         entry);
    tell(folder, planned, before);
    return saved;
}
