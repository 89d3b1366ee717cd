#include "interruptedstep.h"

#include "fileservice.h"
#include "modelmessages.h"

#include <algorithm>

namespace {

// Whether the file `name` in `folder` is there under exactly that spelling.
bool holds(FileService &files, const QString &folder, const QString &name)
{
    const Result<QString> current = files.currentName(folder, name);
    return current && *current == name;
}

} // namespace

QList<RenameStanding> AssessInterrupted(FileService &files, const JournalEntry &entry)
{
    QList<RenameStanding> standings;
    standings.reserve(entry.renames.size());
    for (const auto &[before, after] : entry.renames) {
        // Where letter case is ignored, a change of case alone reaches the file under both names:
        // the spelling stored tells which it has.
        const bool hasOld = holds(files, entry.folder, before);
        const bool hasNew = holds(files, entry.folder, after);
        if (hasOld != hasNew)
            standings.append(
                {hasNew ? RenameStanding::Stand::Made : RenameStanding::Stand::NotMade});
        else
            standings.append(
                {RenameStanding::Stand::Changed, hasOld ? ModelMessages::bothNamesTaken(after)
                                                        : ModelMessages::neitherNameThere(after)});
    }
    return standings;
}

qsizetype MadeCount(const QList<RenameStanding> &standings)
{
    return std::count_if(standings.begin(), standings.end(), [](const RenameStanding &standing) {
        return standing.stand == RenameStanding::Stand::Made;
    });
}
