#pragma once

#include "recordedit.h"
#include "recordgardening.h"
#include "savehistory.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <functional>
#include <utility>

// What a change of a subject or a location in every picture of a folder renames: each listed name
// whose record carries the value, and the name its record is then written under. A name whose
// record cannot be written back faithfully (bytes that are not text, or text the fields cannot
// show) is left as it is and named apart.
struct GardeningPlan
{
    QList<std::pair<QString, QString>> renames;
    QStringList leftAlone;

    friend bool operator==(const GardeningPlan &, const GardeningPlan &) = default;
};

[[nodiscard]] GardeningPlan PlanGardening(const QStringList &names, QStringView separator,
                                          const GardenChange &change);

// What `edit`, made to the records of the pictures `names` at once, renames: each name whose record
// it changes, under the name the changed record is written as. A name whose record cannot be
// written back faithfully is left alone, as in PlanGardening.
[[nodiscard]] GardeningPlan PlanRecordEdit(const QStringList &names, QStringView separator,
                                           const RecordEdit &edit);

class FileService;

// What a run of a plan did: the renames made, in order; each file not renamed with the reason; and
// how many of the plan's renames were tried before the run was stopped (all, unless stopped).
struct GardeningRun
{
    QList<SavedRename> done;
    QList<std::pair<QString, QString>> failed;
    qsizetype tried = 0;
};

// Called before each rename with the number tried so far; it may set the stop flag.
using GardeningProgress = std::function<void(qsizetype tried)>;

// Renames the files of `folder` as `plan` says, one after the other, each with the file service's
// no-replace rename. A file that cannot be renamed is skipped and named in the run; the run ends
// early once `stop` is set; it is atomic so that the run may go on a worker while the window sets
// it. Needs no window: where a folder is shown, followed and its steps undone, the rename pipeline
// runs it (RenamePipeline::garden); a caller that shows nothing, such as the command line, may run
// it alone.
[[nodiscard]] GardeningRun RunGardening(FileService &files, const QString &folder,
                                        const GardeningPlan &plan,
                                        const GardeningProgress &progress,
                                        const std::atomic<bool> &stop);
