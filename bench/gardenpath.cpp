/*
 * Times renaming all 3,000 empty files of a folder of its own from one subject to another, three
 * ways: a bare loop of the file service's renames, the rename pipeline without a journal, and the
 * same pipeline writing to a SQLite journal. Each round chains four renames, rock to stone, back,
 * forth and back, so the folder ends each round with "rock" as it began. Round 0 only warms up. A
 * round that renames fewer than all files marks the run failed, but the timing goes on.
 */
#include "hotpaths.h"

#include "gardeningplan.h"
#include "qtfileservice.h"
#include "renamepipeline.h"
#include "sqlitejournal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Each timed rename pass must rename exactly this many files, as the check after the timer
// demands.
constexpr int gardenCount = 3000;

// Only the `%2` part changes between passes; `i` keeps every name distinct, e.g. gardenName(7,
// "rock") gives "Harbour 7;2003-7-4;Bay;;boats;rock;sea.jpg".
QString gardenName(int i, const QString &subject)
{
    return QStringLiteral("Harbour %1;2003-7-4;Bay;;boats;%2;sea.jpg").arg(i).arg(subject);
}

// Always false, so a caller can write `good = gardenFailed(...)`.
bool gardenFailed(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

} // namespace

int RunGarden(const BenchData &data, int runs)
{
    // A folder of its own beside the catalogue folder, of names that carry "rock" or "stone".
    const QString folder = QFileInfo(data.catalogFolder).dir().filePath(QStringLiteral("garden"));
    // Leftovers of an earlier run are removed, so the folder holds exactly gardenCount files.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        return 1;
    for (int i = 0; i < gardenCount; ++i) {
        QFile file(QDir(folder).filePath(gardenName(i, QStringLiteral("rock"))));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    // The journal lies in a temporary folder that is removed when `journalFolder` goes out of
    // scope.
    const QTemporaryDir journalFolder;
    QtFileService files;
    SqliteJournal journal(journalFolder.filePath(QStringLiteral("journal.sqlite")));
    RenamePipeline today(files);
    RenamePipeline journaled(files, nullptr, &journal);

    bool good = true;
    // Changes the subject `from` to `to` in every picture of the folder; the time of the renames.
    const auto garden = [&](RenamePipeline *pipeline, const char *from, const char *to) {
        const GardenChange change{.field = GardenChange::Field::Subject,
                                  .from = QString::fromLatin1(from),
                                  .to = QString::fromLatin1(to)};
        // The plan is made before the timer starts, so only the renames are timed.
        const GardeningPlan plan = PlanGardening(files.listFiles(folder).value(), u";", change);
        QElapsedTimer timer;
        timer.start();
        qsizetype renamed = 0;
        if (pipeline) {
            const Result<GardeningRun> run =
                pipeline->garden(folder, plan, QStringLiteral("bench"), {}, false);
            // A failed garden run counts as nothing renamed.
            renamed = run ? run->done.size() : 0;
        } else {
            // The bare loop: the no-replace renames alone.
            for (const auto &[before, after] : plan.renames)
                renamed += files.rename(folder, before, after) ? 1 : 0;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (renamed != gardenCount)
            good = gardenFailed(QStringLiteral("%1 of %2 renamed").arg(renamed).arg(gardenCount));
        return ms;
    };
    // runs + 1 rounds; only rounds 1 to `runs` print samples.
    for (int run = 0; run <= runs; ++run) {
        const double baseline = garden(nullptr, "rock", "stone");
        const double withoutJournal = garden(&today, "stone", "rock");
        const double program = garden(&journaled, "rock", "stone");
        (void)garden(nullptr, "stone", "rock");
        if (run > 0) {
            std::printf("sample baseline %.3f\nsample today %.3f\nsample program %.3f\n", baseline,
                        withoutJournal, program);
        }
    }
    std::fflush(stdout);
    QDir(folder).removeRecursively();
    return good ? 0 : 1;
}
