// Editing the selected picture's subjects, and tracking that the record shown is to be saved.

#include "tarvik.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>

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
    // Taken exactly as typed: blanks, letter case and separators included.
    const QString typed = newsubj->text();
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
