#include "combobox.h"

#include "wheelguard.h"

#include <QLineEdit>

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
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

void ComboBox::append(const QStringList &entries)
{
    // Adding to an empty list would make its first entry current and so the text; keep the text.
    const QString text = currentText();
    const int index = currentIndex();
    addItems(entries);
    if (index < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        setEditText(text);
    }
}
