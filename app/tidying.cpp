/*
 * Runs the command line's renaming of one folder, and the finishing or putting back of cut-off
 * steps, as translated text on the standard streams and an exit status. Both entry points first
 * ask the journal for cut-off steps and end with 1 when it cannot say or holds a notice. Only then
 * do they install the stop handlers and build a RenamePipeline over the file service and the
 * journal. They pass it a progress function and the stop flag. report() lists what a run renamed
 * and skipped and decides between 0 and 2.
 */
#include "tidying.h"

#include "filelisting.h"
#include "fileservice.h"
#include "gardeningplan.h"
#include "journal.h"
#include "modelmessages.h"
#include "nameorder.h"
#include "pathnames.h"
#include "picturerecord.h"
#include "renamepipeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// The texts of the command line's renaming, for the translations.
class TidyTexts
{
    // Gives the class a tr() whose context is TidyTexts, the name under which the translations
    // hold these texts.
    Q_DECLARE_TR_FUNCTIONS(TidyTexts)

public:
    static QString progress(const QString &doing, qsizetype tried, qsizetype count)
    {
        // Numbers follow the user's locale, so 12345 may read as 12,345 or 12 345.
        const QLocale locale;
        return tr("%1: %2 of %3").arg(doing, locale.toString(tried), locale.toString(count));
    }
    static QString renamed(const QString &before, const QString &after)
    {
        return tr("\"%1\" -> \"%2\"").arg(before, after);
    }
    static QString skipped(const QString &name, const QString &reason)
    {
        return tr("skipped \"%1\": %2").arg(name, reason);
    }
    static QString leftAlone(const QString &name)
    {
        return tr("left alone \"%1\": its name holds text the record cannot keep").arg(name);
    }
    static QString summary(const QString &doing, qsizetype renamed, qsizetype count,
                           qsizetype skipped)
    {
        const QLocale locale;
        return tr("%1: %2 of %3 pictures renamed, %4 skipped.")
            .arg(doing, locale.toString(renamed), locale.toString(count), locale.toString(skipped));
    }
    static QString stopped(qsizetype notTried)
    {
        return tr("Stopped: %1 pictures were not tried.").arg(QLocale().toString(notTried));
    }
    static QString nothingToChange(const QString &folder)
    {
        return tr("No picture of \"%1\" was renamed: none carries the value.")
            .arg(QDir::toNativeSeparators(folder));
    }
    static QString waiting()
    {
        return tr("tarvik --finish-interrupted finishes it, tarvik --put-back-interrupted puts "
                  "its files back.");
    }
    static QString noneInterrupted() { return tr("No step was cut off."); }
};

// Each text is one line, converted to the local 8-bit encoding before it goes to the C stream.
void write(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
}

// Set by Ctrl+C or a polite request to end: the run stops between two files.
std::atomic<bool> stopRequested = false;

// Only stores the flag. The renaming reads it between files, and ResolveInterruptedSteps reads it
// after each step.
extern "C" void requestStop(int)
{
    stopRequested = true;
}

// Tells progress on standard error, at most once a second.
GardeningProgress progressOf(const QString &doing, qsizetype count)
{
    // Shared, so every copy of the returned function measures from the same timer. The first line
    // comes no sooner than a second after this call.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [doing, count, timer](qsizetype tried) {
        // A call less than 1000 ms after the last line written, or after the start, writes
        // nothing, so a run that ends within a second prints no progress at all.
        if (timer->elapsed() < 1000)
            return;
        timer->restart();
        write(stderr, TidyTexts::progress(doing, tried, count));
    };
}

// The report of a run on the standard streams; whether every file was renamed.
bool report(const QString &doing, const GardeningRun &run, qsizetype count,
            const QStringList &leftAlone)
{
    for (const SavedRename &rename : run.done)
        write(stdout, TidyTexts::renamed(rename.before, rename.after));
    for (const auto &[name, reason] : run.failed)
        write(stderr, TidyTexts::skipped(name, reason));
    for (const QString &name : leftAlone)
        write(stderr, TidyTexts::leftAlone(name));
    // Files the plan left alone count as skipped beside those the run failed on: 3 failed and 2
    // left alone give 5.
    const qsizetype skipped = run.failed.size() + leftAlone.size();
    write(stderr, TidyTexts::summary(doing, run.done.size(), count, skipped));
    // tried below count means the stop flag ended the run: 100 planned and 60 tried tell of 40 not
    // tried.
    if (run.tried < count)
        write(stderr, TidyTexts::stopped(count - run.tried));
    std::fflush(stdout);
    // 0 needs every planned file tried and none skipped; the callers turn false into status 2.
    return skipped == 0 && run.tried == count;
}

void stopOnSignals()
{
    // Installed only just before renaming, so Ctrl+C during the journal check or the listing still
    // ends the program by the default action.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
}

} // namespace

int TidyFolder(FileService &files, Journal &journal, const QString &folder,
               const GardenChange &change)
{
    // A step cut off before is told of; it waits for the user's choice. A journal found damaged
    // (set aside) is told before anything is renamed.
    if (const Result<QList<JournalEntry>> waiting = journal.interrupted(); !waiting) {
        // The journal could not be read, so nothing is renamed and the status is 1.
        write(stderr, ModelMessages::nothingRenamed(waiting.error()));
        return 1;
    } else if (!journal.notice().isEmpty()) {
        // A journal notice stops the run with 1 before anything is listed or renamed.
        return 1;
    } else {
        // A step cut off in this folder is finished or put back first: renaming on top of it
        // would leave its files to be taken for another program's changes.
        bool here = false;
        // Every cut-off step is told, with its standing or why its folder cannot be reached, not
        // only one in this folder.
        for (const JournalEntry &entry : *waiting) {
            const Result<QList<RenameStanding>> standings = AssessInterrupted(files, entry);
            write(stderr,
                  (standings ? ModelMessages::interruptedQuestion(entry, MadeCount(*standings))
                             : ModelMessages::folderNotReachable(entry, standings.error())) +
                      u' ' + TidyTexts::waiting());
            // An exact string comparison: the same folder spelled another way does not count as
            // here.
            here = here || entry.folder == folder;
        }
        if (here)
            return 1;
    }

    const Result<QStringList> scanned = files.listFiles(folder);
    if (!scanned) {
        write(stderr, scanned.error());
        return 1;
    }
    // Only names matching the picture pattern, hidden ones left out, go to the plan in NameOrder;
    // other files of the folder are not touched.
    const SortedNames listed = ListMatching(
        NameOrder(), scanned.value(), {.pattern = picturePattern.toString(), .showsHidden = false});
    const GardeningPlan plan = PlanGardening(listed.names, recordSeparator, change);
    const QString doing = ModelMessages::gardening(change);
    if (plan.renames.isEmpty()) {
        write(stderr, TidyTexts::nothingToChange(folder));
        // Nothing to rename gives 0 when the plan left no file alone, and 2 when it left some
        // because their names hold text the record cannot keep.
        return plan.leftAlone.isEmpty() ? 0 : 2;
    }

    stopOnSignals();
    RenamePipeline pipeline(files, nullptr, &journal);
    const qsizetype count = plan.renames.size();
    // A run cut short by stopRequested is not an error; it shows in run.tried.
    const Result<GardeningRun> run =
        pipeline.garden(folder, plan, doing, progressOf(doing, count), stopRequested);
    // An error for the run as a whole means nothing could be done: status 1 and no report.
    if (!run) {
        write(stderr, run.error());
        return 1;
    }
    return report(doing, *run, count, plan.leftAlone) ? 0 : 2;
}

int ResolveInterruptedSteps(FileService &files, Journal &journal, InterruptedChoice choice)
{
    const Result<QList<JournalEntry>> waiting = journal.interrupted();
    if (!waiting) {
        write(stderr, waiting.error());
        return 1;
    }
    if (!journal.notice().isEmpty())
        return 1;
    // Nothing to resolve counts as success: a short note and 0.
    if (waiting->isEmpty()) {
        write(stderr, TidyTexts::noneInterrupted());
        return 0;
    }
    stopOnSignals();
    RenamePipeline pipeline(files, nullptr, &journal);
    bool whole = true;
    for (const JournalEntry &entry : *waiting) {
        const QString doing = entry.description;
        const Result<QList<RenameStanding>> standings = AssessInterrupted(files, entry);
        // A step whose folder cannot be reached is told and passed over; the other steps are still
        // tried and the status becomes 2.
        if (!standings) {
            write(stderr, ModelMessages::folderNotReachable(entry, standings.error()));
            whole = false;
            continue;
        }
        write(stderr, ModelMessages::interruptedQuestion(entry, MadeCount(*standings)));
        // The count for progress and the report depends on the choice, since finishing and putting
        // back can leave different numbers of renames.
        const qsizetype count = RenamesToMake(*standings, choice);
        const Result<GardeningRun> run =
            pipeline.resolveInterrupted(entry, choice, progressOf(doing, count), stopRequested);
        if (!run) {
            write(stderr, run.error());
            whole = false;
            continue;
        }
        // report() comes first so that every step is reported even after one failed; whole &&
        // report() would skip the report.
        whole = report(doing, *run, count, {}) && whole;
        // After a stop request the remaining steps stay in the journal untried, and the status is
        // 2.
        if (stopRequested)
            return 2;
    }
    return whole ? 0 : 2;
}
