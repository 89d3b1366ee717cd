#include "interruptedstep.h"

#include "casechange.h"
#include "fileservice.h"
#include "modelmessages.h"

#include <QSet>

#include <algorithm>

Result<QList<RenameStanding>> AssessInterrupted(FileService &files, const JournalEntry &entry)
{
    using Standings = Result<QList<RenameStanding>>;
    const Result<QStringList> listed = files.listFiles(entry.folder);
    if (!listed)
        return Standings::failure(listed.error());
    // Where letter case is ignored, the listing still spells each name as it is stored, which
    // tells a change of case alone made from one not made.
    const QSet<QString> names(listed->begin(), listed->end());
    QList<RenameStanding> standings;
    standings.reserve(entry.renames.size());
    for (const auto &[before, after] : entry.renames) {
        const bool hasOld = names.contains(before);
        const bool hasNew = names.contains(after);
        if (hasOld != hasNew) {
            standings.append(
                {hasNew ? RenameStanding::Stand::Made : RenameStanding::Stand::NotMade});
            continue;
        }
        if (hasOld) {
            standings.append(
                {RenameStanding::Stand::Changed, ModelMessages::bothNamesTaken(after)});
            continue;
        }
        RenameStanding gone{RenameStanding::Stand::Changed, ModelMessages::neitherNameThere(after)};
        for (int attempt = 0; attempt < caseChangeAttempts; ++attempt) {
            if (const QString temporary = CaseChangeTemporaryName(after, attempt);
                names.contains(temporary)) {
                gone = {RenameStanding::Stand::Halfway, {}, temporary};
                break;
            }
        }
        standings.append(gone);
    }
    return standings;
}

qsizetype MadeCount(const QList<RenameStanding> &standings)
{
    return std::count_if(standings.begin(), standings.end(), [](const RenameStanding &standing) {
        return standing.stand == RenameStanding::Stand::Made;
    });
}

qsizetype RenamesToMake(const QList<RenameStanding> &standings, InterruptedChoice choice)
{
    if (choice == InterruptedChoice::Later)
        return 0;
    // A change of case cut off halfway gets a name whatever the choice; leaving the step as it
    // is makes nothing else.
    const RenameStanding::Stand undone =
        choice == InterruptedChoice::Finish    ? RenameStanding::Stand::NotMade
        : choice == InterruptedChoice::PutBack ? RenameStanding::Stand::Made
                                               : RenameStanding::Stand::Halfway;
    return std::count_if(
        standings.begin(), standings.end(), [undone](const RenameStanding &standing) {
            return standing.stand == undone || standing.stand == RenameStanding::Stand::Halfway;
        });
}
