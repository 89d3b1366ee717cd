/*
 * Turns a change of one field, or an edit of records, into renames by parsing each name, changing
 * its record and composing the name again, then carries those renames out on disk one at a time.
 * PlanGardening and PlanRecordEdit differ only in the record change they hand to the shared
 * planner.
 */
#include "gardeningplan.h"

#include "fileservice.h"
#include "nativename.h"
#include "savehistory.h"

namespace {

// The plan that renames each of `names` whose record `change` changes.
template<typename Change>
GardeningPlan planChanges(const QStringList &names, QStringView separator, const Change &change)
{
    GardeningPlan plan;
    for (const QString &name : names) {
        const PictureRecord record = ParseFileName(name, separator);
        const PictureRecord gardened = change(record);
        // A record the change leaves equal needs no rename and is not named as left alone either.
        if (gardened == record)
            continue;
        if (HoldsStrayBytes(name) || !DroppedTexts(name, separator).isEmpty()) {
            plan.leftAlone.append(name);
            continue;
        }
        const QString renamed = ComposeFileName(gardened, separator);
        // A changed record may still compose to the same name; such a name lands in neither list.
        if (renamed != name)
            plan.renames.append({name, renamed});
    }
    return plan;
}

} // namespace

GardeningPlan PlanGardening(const QStringList &names, QStringView separator,
                            const GardenChange &change)
{
    return planChanges(names, separator, [&change](const PictureRecord &record) {
        return GardenRecord(record, change);
    });
}

GardeningPlan PlanRecordEdit(const QStringList &names, QStringView separator,
                             const RecordEdit &edit)
{
    return planChanges(names, separator,
                       [&edit](const PictureRecord &record) { return EditRecord(record, edit); });
}

GardeningRun RunGardening(FileService &files, const QString &folder, const GardeningPlan &plan,
                          const GardeningProgress &progress, const std::atomic<bool> &stop)
{
    GardeningRun run;
    for (const auto &[before, after] : plan.renames) {
        // Progress is called before the stop check, so a flag it sets ends the run before the next
        // rename; tried therefore counts the renames attempted, failed ones included.
        if (progress)
            progress(run.tried);
        if (stop)
            break;
        ++run.tried;
        if (const Status renamed = files.rename(folder, before, after); !renamed) {
            run.failed.append({before, renamed.error()});
            continue;
        }
        run.done.append({folder, before, after});
    }
    return run;
}
