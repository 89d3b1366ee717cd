#include "renamepipeline.h"

#include "diskfollower.h"
#include "fileservice.h"
#include "modelmessages.h"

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

// Progress is marked in the journal after this many renames: each mark is a write synced to the
// disk, and what a mark leaves out the disk tells anyway.
constexpr qsizetype renamesPerMark = 256;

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
    qsizetype marked = 0;
    const GardeningProgress marking = [&](qsizetype tried) {
        // A mark that cannot be written is let go: the disk tells how far the step came.
        if (entry != 0 && tried - marked >= renamesPerMark) {
            (void)m_journal->markTried(entry, tried);
            marked = tried;
        }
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
    const std::optional<qint64> before = markBefore();
    if (current != composed) {
        if (const Status renamed = m_files.rename(folder, current, composed); !renamed)
            return renamed;
        (void)history(folder);
        m_history.recordSave(folder, current, composed);
        // The save is made whatever the journal answers; only its undo after a restart would be
        // lost.
        if (m_journal)
            (void)m_journal->recordStep(folder, {{current, composed}});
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
    const std::optional<qint64> before = markBefore();
    GardeningRun run = runJournaled(folder, plan.renames, entry, progress, stop);
    (void)history(folder);
    m_history.recordStep(folder, run.done);
    if (m_journal) {
        if (!run.done.isEmpty())
            (void)m_journal->recordStep(folder, pairsOf(run.done));
        // Ended only once the step is in the history: a step cut off between the two is offered
        // again, and finishing it then finds every rename made.
        if (entry != 0)
            (void)m_journal->end(entry);
    }
    tell(folder, pairsOf(run.done), before);
    return run;
}

GardeningRun RenamePipeline::resolveInterrupted(const JournalEntry &entry, InterruptedChoice choice,
                                                const GardeningProgress &progress,
                                                const std::atomic<bool> &stop)
{
    const QList<RenameStanding> standings = AssessInterrupted(m_files, entry);
    GardeningRun run;
    Moves planned;
    Moves made;
    for (qsizetype i = 0; i < standings.size(); ++i) {
        const auto &[before, after] = entry.renames.at(i);
        switch (standings.at(i).stand) {
        case RenameStanding::Stand::Made:
            made.append({before, after});
            if (choice == InterruptedChoice::PutBack)
                planned.prepend({after, before});
            break;
        case RenameStanding::Stand::NotMade:
            if (choice == InterruptedChoice::Finish)
                planned.append({before, after});
            break;
        case RenameStanding::Stand::Changed:
            if (choice != InterruptedChoice::Leave)
                run.failed.append({before, standings.at(i).reason});
            break;
        }
    }

    const std::optional<qint64> before = markBefore();
    GardeningRun moved = runJournaled(entry.folder, planned, 0, progress, stop);
    run.done = moved.done;
    run.failed += moved.failed;
    run.tried = moved.tried;
    const bool whole = run.tried == planned.size();

    if (m_journal && whole) {
        if (choice == InterruptedChoice::Finish)
            made += pairsOf(run.done);
        // What the step renamed and what stays is a step of the folder's history: new renames are
        // undone as any; a step of the history taken back or again moves the history only when it
        // was finished in full.
        if (entry.kind == JournalEntry::Kind::Renames) {
            if (choice != InterruptedChoice::PutBack && !made.isEmpty())
                (void)m_journal->recordStep(entry.folder, made);
        } else if (choice == InterruptedChoice::Finish && run.failed.isEmpty()) {
            (void)m_journal->stepTaken(entry.folder, entry.kind == JournalEntry::Kind::Undo);
        }
        (void)m_journal->end(entry.id);
        // The history kept is the one to follow from now on.
        m_historyRead.remove(entry.folder);
    }
    tell(entry.folder, pairsOf(run.done), before);
    return run;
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
    const auto ended = [this, entry] {
        if (entry != 0)
            (void)m_journal->end(entry);
    };
    for (qsizetype i = 0; i < planned.size(); ++i) {
        if (entry != 0 && i > 0 && i % renamesPerMark == 0)
            (void)m_journal->markTried(entry, i);
        const auto &[from, to] = planned.at(i);
        Status renamed = stillNamed(m_files, folder, from);
        if (renamed)
            renamed = m_files.rename(folder, from, to);
        if (!renamed) {
            // Another program changed the folder between the check and this rename: the renames
            // made are taken back, so that the step stays whole.
            for (qsizetype j = i - 1; j >= 0; --j)
                (void)m_files.rename(folder, planned.at(j).second, planned.at(j).first);
            ended();
            return refused(renamed.error());
        }
    }
    m_history.stepTaken(folder, back);
    if (m_journal)
        (void)m_journal->stepTaken(folder, back);
    ended();
    tell(folder, planned, before);
    return saved;
}
