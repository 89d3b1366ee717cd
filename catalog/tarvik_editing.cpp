// Editing the selected picture's subjects, and tracking that the record shown is to be saved.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "filelist.h"
#include "questioner.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The list's selected entry, -1 when none is: the entry the user picked, not merely the one the
// keyboard cursor rests on.
int selectedRow(const QListWidget &list)
{
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

} // namespace

void tarvik::addcommand_Click()
{
    const int index = selectedRow(*sublist);
    if (index < 0)
        return;
    subjects->addItem(sublist->item(index)->text());
    m_changed = true;
}

void tarvik::sublist_DblClick()
{
    addcommand_Click();
}

void tarvik::removecommand_Click()
{
    const int index = selectedRow(*subjects);
    if (index < 0)
        return;
    delete subjects->takeItem(index);
    // Nothing stays selected, so a second press removes nothing until another entry is chosen.
    subjects->clearSelection();
    m_changed = true;
}

void tarvik::subjects_DblClick()
{
    removecommand_Click();
}

void tarvik::newsub_Click()
{
    // Taken as typed, letter case and separators included, but for the blanks around it: a
    // subject "sea " would look the same as "sea" in every list and be another.
    const QString typed = newsubj->text().trimmed();
    if (!typed.isEmpty())
        subjects->addItem(typed);
    newsubj->setText(QString());
    m_changed = true;
}

void tarvik::newsubj_LostFocus()
{
    newsub_Click();
}

void tarvik::filename_Change()
{
    m_changed = true;
}

void tarvik::picdescription_Change()
{
    m_changed = true;
}

void tarvik::piclocation_Change()
{
    m_changed = true;
}

bool tarvik::isChanged() const
{
    return m_changed;
}

void tarvik::setChanged(bool changed)
{
    m_changed = changed;
}

void tarvik::editTitle_Triggered()
{
    // Only a picture's record has a title to edit.
    if (m_context->shownName().isEmpty())
        return;
    const std::optional<QString> entered =
        m_host.questioner.askText(CatalogMessages::newTitlePrompt(), filename->text());
    if (entered && *entered != filename->text())
        filename->setText(*entered);
}

void tarvik::File1_ContextMenu(const QPoint &position)
{
    const QModelIndex entry = File1->indexAt(position);
    if (!entry.isValid())
        return;
    // The entry under the pointer is the picture the menu acts on: it is chosen first, as a click
    // would choose it.
    if (File1->ListIndex() != entry.row())
        File1->setListIndex(entry.row());
    if (File1->ListIndex() != entry.row())
        return;
    showPictureMenu(File1->viewport()->mapToGlobal(position));
}

void tarvik::showPictureMenu(const QPoint &globalPosition)
{
    if (m_context->shownName().isEmpty())
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(u"pictureMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(editTitle);
    if (m_host.camera)
        menu->addAction(takeSubjects);
    menu->popup(globalPosition);
}
