#pragma once

#include <QLineEdit>

class QAbstractItemModel;
class QCompleter;

// A line edit that completes what is typed from a list: the text part of the location box, and on
// its own the new-subject box. The box holds what was typed; a list under it shows every entry
// that begins with the text typed, in the list's order and whatever the letter case, the first
// one highlighted as the one offered, and Up and Down highlight another. Only the user takes an
// entry: Enter, Tab, Right at the end of the text, or a click on the entry in the list. Escape
// closes the list and keeps the text typed; the focus leaving the box takes nothing. Only typing
// completes: text set by code is left as it is, and closes the list.
//
// The completer is the box's own rather than a combo box's: QComboBox gives the text of a
// case-insensitive completer the spelling of a matching entry whenever the box loses the focus,
// and so would change a location loaded from a file name that the user only passed through.
class CompletingLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Completes from the first column of `entries`, which must outlive the box.
    explicit CompletingLineEdit(QAbstractItemModel *entries, QWidget *parent = nullptr);

    // The list under the box.
    QCompleter *completions() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The entry highlighted in the open list; empty when the list is closed or has none.
    [[nodiscard]] QString offeredEntry() const;
    // Takes `entry` as the text, as the user chose it, and closes the list.
    void takeEntry(const QString &entry);
    // Shows the entries that begin with the text under the box, the first highlighted; none, or
    // the text itself alone, close the list.
    void showCompletions();
    void text_Changed();

    QCompleter *m_completions;
    // Set while the text changes by the user's hand: typing, or taking an entry.
    bool m_editing = false;
};
