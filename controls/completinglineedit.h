#pragma once

#include <QLineEdit>

class QAbstractItemModel;
class QCompleter;

// The text part of an editable combo box that completes what is typed from the combo box's list:
// the first entry that begins with the text typed, in the list's order and whatever the letter
// case, is offered inline (the entry in its own letters, its rest selected after the cursor), and
// a list under the box shows every such entry. Enter or Tab accepts what is offered; typing on
// replaces the offered rest, Backspace takes it away. Only typing completes: text set by code is
// left as it is.
//
// The completer is its own rather than the combo box's: QComboBox gives the text of a
// case-insensitive completer the spelling of a matching entry whenever the box loses the focus,
// and so would change a location loaded from a file name that the user only passed through.
class CompletingLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Completes from the first column of `entries`.
    explicit CompletingLineEdit(QAbstractItemModel *entries, QWidget *parent = nullptr);

    // The list under the box.
    QCompleter *completions() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Whether a completion is on offer: inline, or in the open list.
    [[nodiscard]] bool offersCompletion() const;
    void acceptCompletion();
    // Shows the entries that begin with the text under the box; none, or the text itself alone,
    // close the list.
    void showCompletions();
    // Appends the rest of the first entry that begins with the text, selected.
    void completeInline();

    QCompleter *m_completions;
    // The text as the last inline completion left it, and where the offered rest begins.
    QString m_offeredText;
    int m_offeredFrom = -1;
};
