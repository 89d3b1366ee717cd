#include "combobox.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::Change);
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

void ComboBox::Clear()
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

void ComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
