#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

// An editable combo box whose text raises Change on every change, typed or assigned, but not
// when the user picks an entry from the drop-down list or accepts a completion. Typing completes
// from the list (see CompletingLineEdit): a list under the box shows every entry that begins with
// the text typed, in the list's order and whatever the letter case, and offers the first; the
// box keeps what was typed until the user takes an entry. Its list changes only through code:
// Enter does not add the typed text to it, and the mouse wheel passing over it changes nothing.
// Entries may be offered in front of the list, apart from it by a line (setFrontEntries): they
// are not counted by the list's indices, nor offered by completion.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    // The window's name for the edit text: the same as currentText().
    QString Text() const;
    // Unlike setEditText() or setCurrentText(), raises Change, nested, when the text really
    // changes.
    void setText(const QString &text);

    // Empties the list and the text; raises nothing. QComboBox::clear() empties the list alone
    // where no entry is chosen, leaving the text typed or assigned.
    void clearListAndText();
    // Appends the entries after the last one, leaving the text as it is.
    void append(const QStringList &entries);
    // Inserts `entry` at `index`, or removes the entry at `index`, leaving the text as it is.
    void insertEntry(int index, const QString &entry);
    void removeEntry(int index);
    // Offers `entries` before the list, replacing those offered before; none removes them.
    void setFrontEntries(const QStringList &entries);
    [[nodiscard]] QStringList frontEntries() const;

Q_SIGNALS:
    void Change();

private:
    template<typename Edit> void keepingText(Edit edit);

    // The rows before the list: the front entries and the line after them.
    int m_front = 0;
    class ListRows;
    ListRows *m_listRows;
};
