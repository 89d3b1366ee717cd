#include "combobox.h"

#include "completinglineedit.h"
#include "wheelguard.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>

// The entries of the list without those in front of it, for completion.
class ComboBox::ListRows : public QSortFilterProxyModel
{
public:
    explicit ListRows(const int &front, QObject *parent)
        : QSortFilterProxyModel(parent), m_front(front)
    {
    }
    void frontChanged() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override { return row >= m_front; }

private:
    const int &m_front;
};

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent), m_listRows(new ListRows(m_front, this))
{
    setEditable(true);
    m_listRows->setSourceModel(model());
    setLineEdit(new CompletingLineEdit(m_listRows, this));
    // The text part completes on its own; the combo box's completer would change the letter case
    // of a text that matches an entry whenever the box loses the focus.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::Change);
    // An entry picked from the list is no change of the text, as the user only looks there; one
    // picked in front of the list is offered for this record alone, and taking it is a change.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < m_front)
            Q_EMIT Change();
    });
    WheelGuard::install(*this);
}

QString ComboBox::Text() const
{
    return currentText();
}

void ComboBox::setText(const QString &text)
{
    if (text == currentText())
        return;
    setEditText(text);
    Q_EMIT Change();
}

void ComboBox::clearListAndText()
{
    clear();
    m_front = 0;
    m_listRows->frontChanged();
    clearEditText();
}

template<typename Edit> void ComboBox::keepingText(Edit edit)
{
    // Adding to an empty list would make its first entry current and so the text, and removing
    // the current entry would make another current; keep the text.
    const QString text = currentText();
    const int index = currentIndex();
    edit();
    if (currentIndex() != index || currentText() != text) {
        if (index < 0)
            setCurrentIndex(-1);
        if (currentText() != text)
            setEditText(text);
    }
}

void ComboBox::append(const QStringList &entries)
{
    keepingText([this, &entries] { addItems(entries); });
}

void ComboBox::insertEntry(int index, const QString &entry)
{
    keepingText([this, index, &entry] { insertItem(m_front + index, entry); });
}

void ComboBox::removeEntry(int index)
{
    keepingText([this, index] { removeItem(m_front + index); });
}

void ComboBox::setFrontEntries(const QStringList &entries)
{
    if (entries == frontEntries())
        return;
    keepingText([this, &entries] {
        while (m_front > 0) {
            removeItem(0);
            --m_front;
        }
        if (!entries.isEmpty()) {
            insertItems(0, entries);
            insertSeparator(int(entries.size()));
            m_front = int(entries.size()) + 1;
        }
    });
    m_listRows->frontChanged();
}

QStringList ComboBox::frontEntries() const
{
    QStringList entries;
    for (int row = 0; row + 1 < m_front; ++row)
        entries.append(itemText(row));
    return entries;
}
