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

} // namespace

RenamePipeline::RenamePipeline(FileService &files, DiskFollower *follower, QObject *parent)
    : QObject(parent), m_files(files), m_follower(follower)
{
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
        m_history.recordSave(folder, current, composed);
    }
    tell(folder, {{listed, composed}}, before);
    return {};
}

GardeningRun RenamePipeline::garden(const QString &folder, const GardeningPlan &plan,
                                    const GardeningProgress &progress,
                                    const std::atomic<bool> &stop)
{
    const std::optional<qint64> before = markBefore();
    GardeningRun run = RunGardening(m_files, folder, plan, progress, stop);
    m_history.recordStep(folder, run.done);
    tell(folder, pairsOf(run.done), before);
    return run;
}

bool RenamePipeline::canUndo(const QString &folder) const
{
    return m_history.canUndo(folder);
}

bool RenamePipeline::canRedo(const QString &folder) const
{
    return m_history.canRedo(folder);
}

qsizetype RenamePipeline::nextStepSize(const QString &folder, bool back) const
{
    return m_history.nextStep(folder, back).size();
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
    const QList<SavedRename> saved = m_history.nextStep(folder, back);
    if (saved.isEmpty())
        return Renames::failure(ModelMessages::nothingToStep(back));
    const auto refused = [back, &saved](const QString &failure) {
        return Renames::failure(ModelMessages::stepRefused(back, saved.size() > 1, failure));
    };

    const std::optional<qint64> before = markBefore();
    const Moves planned = moves(saved, back);
    if (saved.size() > 1) {
        if (const Status checked = checkMoves(m_files, folder, planned); !checked)
            return refused(checked.error());
    }
    for (qsizetype i = 0; i < planned.size(); ++i) {
        const auto &[from, to] = planned.at(i);
        Status renamed = stillNamed(m_files, folder, from);
        if (renamed)
            renamed = m_files.rename(folder, from, to);
        if (!renamed) {
            // Another program changed the folder between the check and this rename: the renames
            // made are taken back, so that the step stays whole.
            for (qsizetype j = i - 1; j >= 0; --j)
                (void)m_files.rename(folder, planned.at(j).second, planned.at(j).first);
            return refused(renamed.error());
        }
    }
    m_history.stepTaken(folder, back);
    tell(folder, planned, before);
    return saved;
}
