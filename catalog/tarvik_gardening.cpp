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
#include "messagereporter.h"
#include "questioner.h"
#include "renamepipeline.h"
#include "titlenote.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>

#include <atomic>

using namespace Qt::StringLiterals;

void tarvik::sublist_ContextMenu(const QPoint &position)
{
    const QListWidgetItem *item = sublist->itemAt(position);
    if (!item)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(u"gardeningMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addGardening(menu, item->text(), true);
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

    // The selected picture is shown again under its new name.
    const QString selected = File1->List(File1->ListIndex());
    QString reselect = selected;
    const QString shown = m_context->shownName();

    // Window-modal: setValue lets the window paint and the Stop button be pressed between files.
    QProgressDialog progress(CatalogMessages::gardenProgress(change), CatalogMessages::stop(), 0,
                             int(count), this);
    progress.setObjectName(u"gardeningProgress"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    std::atomic<bool> stopped = false;
    const GardeningRun run = m_context->renames().garden(
        folder, plan,
        [&progress, &stopped](qsizetype tried) {
            progress.setValue(int(tried));
            if (progress.wasCanceled())
                stopped = true;
        },
        stopped);
    progress.setValue(int(count));
    for (const SavedRename &rename : run.done) {
        if (rename.before == selected)
            reselect = rename.after;
    }
    // The edits were settled before the run: the record on show has nothing left to keep.
    showRecordAfterRenames(selected.isEmpty() ? -1 : File1->rowOf(reselect), shown);

    if (run.failed.isEmpty() && run.tried == count && plan.leftAlone.isEmpty())
        m_titleNote->show(CatalogMessages::gardened(run.done.size()));
    else
        m_host.reporter.report(CatalogMessages::gardenReport(change, run.done.size(), run.failed,
                                                             count - run.tried, plan.leftAlone));
}
