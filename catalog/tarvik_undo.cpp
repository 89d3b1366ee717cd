// Undoing and redoing saves: Ctrl+Z gives the last saved file of the folder shown its previous
// name back, Ctrl+Shift+Z or Ctrl+Y gives it the saved name again; the window title says what was
// done for a few seconds.

#include "tarvik.h"

#include "catalogmessages.h"
#include "filelist.h"
#include "folderwatcher.h"
#include "messagereporter.h"
#include "undokeyfilter.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How long the title tells of an undo or redo, unless the user acts before.
constexpr int titleNoteMilliseconds = 4000;

} // namespace

void tarvik::wireUndo()
{
    m_title = windowTitle();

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

    m_titleTimer = new QTimer(this);
    m_titleTimer->setSingleShot(true);
    m_titleTimer->setInterval(titleNoteMilliseconds);
    connect(m_titleTimer, &QTimer::timeout, this, &tarvik::restoreTitle);
    connect(new UndoKeyFilter(this), &UndoKeyFilter::userActed, this, &tarvik::restoreTitle);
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
    const QString folder = File1->Path();
    if (back ? !m_history.canUndo(folder) : !m_history.canRedo(folder)) {
        showTitleNote(back ? CatalogMessages::nothingToUndo() : CatalogMessages::nothingToRedo());
        return;
    }
    const std::optional<qint64> before = m_host.watcher.mark();
    const Result<QList<SavedRename>> step =
        back ? m_history.undoStep(m_host.files, folder) : m_history.redoStep(m_host.files, folder);
    if (!step) {
        restoreTitle();
        m_host.reporter.report(step.error());
        return;
    }
    // A step of many renames, a subject renamed in every picture, is told by its count.
    const SavedRename &first = step->first();
    const QString name = back ? first.before : first.after;
    if (step->size() > 1)
        showTitleNote(back ? CatalogMessages::undoneMany(step->size())
                           : CatalogMessages::redoneMany(step->size()));
    else
        showTitleNote(back ? CatalogMessages::undone(name) : CatalogMessages::redone(name));
    showRenamedFile(*step, back, name, before);
}

void tarvik::showRenamedFile(const QList<SavedRename> &renames, bool back, const QString &name,
                             const std::optional<qint64> &before)
{
    takeRenames(renames, before, back);
    // Selecting loads the file's record.
    File1->setListIndex(File1->rowOf(name));
}

void tarvik::showTitleNote(const QString &note)
{
    setWindowTitle(CatalogMessages::titleNote(m_title, note));
    m_titleTimer->start();
}

void tarvik::restoreTitle()
{
    m_titleTimer->stop();
    if (windowTitle() != m_title)
        setWindowTitle(m_title);
}
