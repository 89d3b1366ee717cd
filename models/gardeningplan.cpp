#include "gardeningplan.h"

#include "fileservice.h"
#include "nativename.h"
#include "savehistory.h"

GardeningPlan PlanGardening(const QStringList &names, QStringView separator,
                            const GardenChange &change)
{
    GardeningPlan plan;
    for (const QString &name : names) {
        const PictureRecord record = ParseFileName(name, separator);
        const PictureRecord gardened = GardenRecord(record, change);
        if (gardened == record)
            continue;
        if (HoldsStrayBytes(name) || !DroppedTexts(name, separator).isEmpty()) {
            plan.leftAlone.append(name);
            continue;
        }
        const QString renamed = ComposeFileName(gardened, separator);
        if (renamed != name)
            plan.renames.append({name, renamed});
    }
    return plan;
}

GardeningRun RunGardening(FileService &files, const QString &folder, const GardeningPlan &plan,
                          const GardeningProgress &progress, const std::atomic<bool> &stop)
{
    GardeningRun run;
    for (const auto &[before, after] : plan.renames) {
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
