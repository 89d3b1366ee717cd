// Undoing and redoing saves: Ctrl+Z gives the last saved file of the folder shown its previous
// name back, Ctrl+Shift+Z or Ctrl+Y gives it the saved name again; the window title says what was
// done for a few seconds.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "filelist.h"
#include "foldermodel.h"
#include "messagereporter.h"
#include "modelmessages.h"
#include "renamepipeline.h"
#include "titlenote.h"
#include "undokeyfilter.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::StringLiterals;

void tarvik::wireUndo()
{
    m_titleNote = new TitleNote(*this);

    undoSave = new QAction(this);
    undoSave->setObjectName(u"undoSave"_s);
    undoSave->setShortcut(UndoKeyFilter::undoKey());
    redoSave = new QAction(this);
    redoSave->setObjectName(u"redoSave"_s);
    redoSave->setShortcuts(UndoKeyFilter::redoKeys());
    for (QAction *action : {undoSave, redoSave}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(undoSave, &QAction::triggered, this, &tarvik::undoSave_Triggered);
    connect(redoSave, &QAction::triggered, this, &tarvik::redoSave_Triggered);
    update->setToolTip(CatalogMessages::saveTip());

    connect(new UndoKeyFilter(this), &UndoKeyFilter::userActed, m_titleNote, &TitleNote::restore);
}

void tarvik::undoSave_Triggered()
{
    stepThroughSaves(true);
}

void tarvik::redoSave_Triggered()
{
    stepThroughSaves(false);
}

void tarvik::stepThroughSaves(bool back)
{
    const QString folder = m_context->folder().path();
    RenamePipeline &renames = m_context->renames();
    if (back ? !renames.canUndo(folder) : !renames.canRedo(folder)) {
        m_titleNote->show(ModelMessages::nothingToStep(back));
        return;
    }
    const QString shown = m_context->shownName();
    // The list takes the renames as they are made.
    const Result<QList<SavedRename>> step = back ? renames.undo(folder) : renames.redo(folder);
    if (!step) {
        m_titleNote->restore();
        m_host.reporter.report(step.error());
        return;
    }
    // A step of many renames, a subject renamed in every picture, is told by its count.
    const SavedRename &first = step->first();
    const QString name = back ? first.before : first.after;
    if (step->size() > 1)
        m_titleNote->show(back ? CatalogMessages::undoneMany(step->size())
                               : CatalogMessages::redoneMany(step->size()));
    else
        m_titleNote->show(back ? CatalogMessages::undone(name) : CatalogMessages::redone(name));
    // Several pictures shown together stay selected, under their names now.
    if (!m_context->selectionShown().isEmpty()) {
        File1->selectQuietly(m_context->selectionShown(), m_context->selectionFocus());
        if (!hasUnsavedEdits())
            showSelectedRecords(m_context->selectionFocus());
        return;
    }
    const int row = File1->rowOf(name);
    if (hasUnsavedEdits()) {
        // What the user typed stays on show, under the picture's name now: selecting another file
        // asks first, as any selection does; a file that a filter hides is not selected.
        if (row >= 0)
            File1->setListIndex(row);
        return;
    }
    showRecordAfterRenames(row, shown);
}
