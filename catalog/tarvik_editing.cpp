// Editing the selected picture's subjects, and tracking that the record shown is to be saved.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "filelist.h"
#include "questioner.h"
#include "sharedsubjectdelegate.h"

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
    addSubject(sublist->item(index)->text());
}

void tarvik::addSubject(const QString &subject)
{
    m_changed = true;
    // Of several pictures selected, a subject that some hold is given to all of them.
    if (!m_context->selectionShown().isEmpty()) {
        const QList<QListWidgetItem *> listed = subjects->findItems(subject, Qt::MatchExactly);
        if (!listed.isEmpty()) {
            for (QListWidgetItem *item : listed) {
                item->setData(SharedSubjectDelegate::shareRole, QVariant());
                item->setData(Qt::AccessibleTextRole, QVariant());
                item->setToolTip(QString());
            }
            return;
        }
    }
    subjects->addItem(subject);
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
    newsubj->setText(QString());
    if (!typed.isEmpty())
        addSubject(typed);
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
    // Only a picture's record, or those of several selected, has a title to edit.
    if (m_context->shownName().isEmpty() && m_context->selectionShown().isEmpty())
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
    // would choose it; one of several selected acts on them all.
    const bool amongSelected =
        File1->SelectedCount() > 1 && File1->selectionModel()->isSelected(entry);
    if (!amongSelected && File1->ListIndex() != entry.row())
        File1->setListIndex(entry.row());
    if (!amongSelected && File1->ListIndex() != entry.row())
        return;
    showPictureMenu(File1->viewport()->mapToGlobal(position));
}

void tarvik::showPictureMenu(const QPoint &globalPosition)
{
    const bool several = !m_context->selectionShown().isEmpty();
    if (m_context->shownName().isEmpty() && !several)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(u"pictureMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(editTitle);
    if (m_host.camera && !several)
        menu->addAction(takeSubjects);
    menu->addSeparator();
    menu->addAction(copyRecord);
    menu->addAction(pasteRecord);
    menu->addSeparator();
    menu->addAction(showContactSheet);
    menu->popup(globalPosition);
}
