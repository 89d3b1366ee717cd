// Tidying the catalogue: a subject or a location renamed, merged or removed in every picture of
// the folder, from the context menus of "Available Subjects" and of the location box. The user
// confirms the count first; each file is renamed as a save renames it, a file that cannot be is
// skipped, and the whole run is one step of the undo history.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "filelist.h"
#include "foldermodel.h"
#include "gardeningplan.h"
#include "interruptedstep.h"
#include "journal.h"
#include "messagereporter.h"
#include "modelmessages.h"
#include "questioner.h"
#include "renamepipeline.h"
#include "titlenote.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>

#include <algorithm>
#include <array>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// How often, in milliseconds, the progress of many renames is shown.
constexpr qint64 progressInterval = 40;

} // namespace

void tarvik::sublist_ContextMenu(const QPoint &position)
{
    const QListWidgetItem *item = sublist->itemAt(position);
    if (!item)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(u"gardeningMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addGardening(menu, item->text(), true);
    if (m_host.camera && !m_context->shownName().isEmpty()) {
        menu->addSeparator();
        menu->addAction(takeSubjects);
    }
    menu->popup(sublist->viewport()->mapToGlobal(position));
}

void tarvik::piclocation_ContextMenu(const QPoint &position)
{
    QLineEdit *edit = piclocation->lineEdit();
    QMenu *menu = edit->createStandardContextMenu();
    menu->setObjectName(u"gardeningMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString location = piclocation->Text();
    if (!location.isEmpty() && location != locationPlaceholder) {
        menu->addSeparator();
        addGardening(menu, location, false);
    }
    menu->popup(edit->mapToGlobal(position));
}

void tarvik::addGardening(QMenu *menu, const QString &value, bool subject)
{
    const GardenChange::Field field =
        subject ? GardenChange::Field::Subject : GardenChange::Field::Location;
    QAction *show = menu->addAction(subject ? CatalogMessages::showOnlySubject()
                                            : CatalogMessages::showOnlyLocation());
    connect(show, &QAction::triggered, this, [this, value, subject] {
        if (subject)
            showOnlySubject(value);
        else
            showOnlyLocation(value);
    });
    QAction *rename = menu->addAction(CatalogMessages::renameEverywhere(value));
    connect(rename, &QAction::triggered, this, [this, field, value] {
        GardenChange change{.field = field, .from = value};
        if (askNewValue(change))
            renameEverywhere(change);
    });
    QAction *remove = menu->addAction(CatalogMessages::removeEverywhere(value));
    connect(remove, &QAction::triggered, this,
            [this, field, value] { renameEverywhere({.field = field, .from = value}); });
}

bool tarvik::askNewValue(GardenChange &change)
{
    const std::optional<QString> entered =
        m_host.questioner.askText(CatalogMessages::newValuePrompt(change), change.from);
    if (!entered || entered->isEmpty() || *entered == change.from)
        return false;
    change.to = *entered;
    return true;
}

void tarvik::renameEverywhere(const GardenChange &change)
{
    // The record on show is read again afterwards: what the user typed into it is saved or let go
    // first, before the plan is made from the names.
    const bool wasSelected = File1->ListIndex() >= 0;
    if (!settleUnsavedEdits())
        return;
    // A save of the record moved its entry, which then lost the selection.
    if (wasSelected && File1->ListIndex() < 0)
        selectShownQuietly();
    const QString folder = m_context->folder().path();
    const GardeningPlan plan =
        PlanGardening(m_context->folder().names(), m_context->separator(), change);
    if (plan.renames.isEmpty()) {
        m_host.reporter.report(CatalogMessages::nothingToGarden(change, plan.leftAlone));
        return;
    }
    const qsizetype count = plan.renames.size();
    if (!m_host.questioner.confirm(CatalogMessages::gardenQuestion(change, count, plan.leftAlone),
                                   CatalogMessages::renamePictures(count),
                                   CatalogMessages::keepTheNames()))
        return;

    const Result<GardeningRun> ran =
        runRenames(ModelMessages::gardening(change), count, true,
                   [this, &folder, &plan, &change](const GardeningProgress &progress,
                                                   const std::atomic<bool> &stopped) {
                       return m_context->renames().garden(
                           folder, plan, ModelMessages::gardening(change), progress, stopped);
                   });
    if (!ran) {
        m_host.reporter.report(ran.error());
        return;
    }
    const GardeningRun &run = *ran;
    if (run.failed.isEmpty() && run.tried == count && plan.leftAlone.isEmpty())
        m_titleNote->show(CatalogMessages::gardened(run.done.size()));
    else
        m_host.reporter.report(CatalogMessages::gardenReport(ModelMessages::gardening(change),
                                                             run.done.size(), run.failed,
                                                             count - run.tried, plan.leftAlone));
}

Result<GardeningRun> tarvik::runRenames(const QString &doing, qsizetype count, bool inShownFolder,
                                        const RenameRun &renames)
{
    // The selected picture is shown again under its new name.
    const QString selected = File1->List(File1->ListIndex());
    const QString shown = m_context->shownName();

    // Window-modal: setValue lets the window paint and the Stop button be pressed between files.
    QProgressDialog progress(doing + u'\u2026', CatalogMessages::stop(), 0, int(count), this);
    progress.setObjectName(u"gardeningProgress"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    std::atomic<bool> stopped = false;
    // The box is moved on a few times a second: each move runs the window's events, which for a
    // folder of 100,000 pictures costs as much as a rename.
    QElapsedTimer sinceShown;
    sinceShown.start();
    const Result<GardeningRun> ran = renames(
        [&progress, &stopped, &sinceShown](qsizetype tried) {
            if (tried == 0 || sinceShown.elapsed() >= progressInterval) {
                progress.setValue(int(tried));
                sinceShown.restart();
            }
            if (progress.wasCanceled())
                stopped = true;
        },
        stopped);
    progress.setValue(int(count));
    progress.close();
    if (!ran || !inShownFolder)
        return ran;
    // Several pictures shown together stay selected, under their names now.
    if (!m_context->selectionShown().isEmpty()) {
        File1->selectQuietly(m_context->selectionShown(), m_context->selectionFocus());
        showSelectedRecords(m_context->selectionFocus());
        return ran;
    }

    QString reselect = selected;
    for (const SavedRename &rename : ran->done) {
        if (rename.before == selected)
            reselect = rename.after;
    }
    // The edits were settled before the run: the record on show has nothing left to keep.
    showRecordAfterRenames(selected.isEmpty() ? -1 : File1->rowOf(reselect), shown);
    return ran;
}

void tarvik::offerCutOffSteps()
{
    Journal *journal = m_host.journal;
    if (!journal)
        return;
    const Result<QList<JournalEntry>> waiting = journal->interrupted();
    if (!journal->notice().isEmpty())
        m_host.reporter.report(journal->notice());
    if (!waiting) {
        m_host.reporter.report(CatalogMessages::journalUnusable(waiting.error()));
        return;
    }
    for (const JournalEntry &entry : *waiting) {
        const Result<QList<RenameStanding>> standings = AssessInterrupted(m_host.files, entry);
        if (!standings) {
            m_host.reporter.report(ModelMessages::folderNotReachable(entry, standings.error()));
            continue;
        }
        // The last answer, which Enter and Escape give, leaves the step for the next start.
        const QStringList answers{ModelMessages::finishIt(), ModelMessages::putThemBack(),
                                  ModelMessages::leaveAsIs(), ModelMessages::askAgainLater()};
        const qsizetype answer = m_host.questioner.choose(
            ModelMessages::interruptedQuestion(entry, MadeCount(*standings)), answers);
        const InterruptedChoice choice = std::array{
            InterruptedChoice::Finish, InterruptedChoice::PutBack, InterruptedChoice::Leave,
            InterruptedChoice::Later}[std::clamp<qsizetype>(answer, 0, 3)];
        if (choice == InterruptedChoice::Later)
            continue;
        // What the user typed is saved or let go before files of the folder shown are renamed.
        const bool shownFolder = entry.folder == m_context->folder().path();
        if (shownFolder && !settleUnsavedEdits())
            continue;
        const qsizetype count = RenamesToMake(*standings, choice);
        const Result<GardeningRun> ran = runRenames(
            entry.description, count, shownFolder,
            [this, &entry, choice](const GardeningProgress &progress,
                                   const std::atomic<bool> &stopped) {
                return m_context->renames().resolveInterrupted(entry, choice, progress, stopped);
            });
        if (!ran) {
            m_host.reporter.report(ran.error());
            continue;
        }
        if (choice == InterruptedChoice::Leave)
            continue;
        if (ran->failed.isEmpty() && ran->tried == count)
            m_titleNote->show(CatalogMessages::gardened(ran->done.size()));
        else
            m_host.reporter.report(
                CatalogMessages::gardenReport(entry.description, ran->done.size(), ran->failed,
                                              count - ran->tried, {}) +
                (ran->tried < count ? CatalogMessages::offeredAgain() : QString()));
    }
}
