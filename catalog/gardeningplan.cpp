/*
 * Plans a rename of a subject or location across a folder by walking the names in order: each is
 * parsed and gardened, unchanged records are skipped, names that cannot be written back faithfully
 * go to leftAlone, and the rest become renames.
 */
#include "gardeningplan.h"

#include "nativename.h"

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
        // A changed record can still compose to the same name; that pair is dropped rather than
        // planned.
        if (renamed != name)
            plan.renames.append({name, renamed});
    }
    return plan;
}
