#include "combobox.h"

#include "completinglineedit.h"
#include "wheelguard.h"

#include <QLineEdit>

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setLineEdit(new CompletingLineEdit(model(), this));
    // The text part completes on its own; the combo box's completer would change the letter case
    // of a text that matches an entry whenever the box loses the focus.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::Change);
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
    keepingText([this, index, &entry] { insertItem(index, entry); });
}

void ComboBox::removeEntry(int index)
{
    keepingText([this, index] { removeItem(index); });
}
