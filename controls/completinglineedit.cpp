#include "completinglineedit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>

CompletingLineEdit::CompletingLineEdit(QAbstractItemModel *entries, QWidget *parent)
    : QLineEdit(parent), m_completions(new QCompleter(entries, this))
{
    m_completions->setCaseSensitivity(Qt::CaseInsensitive);
    m_completions->setCompletionMode(QCompleter::PopupCompletion);
    m_completions->setModelSorting(QCompleter::UnsortedModel);
    // The list hands the keys pressed while it is open to this box, and its choice comes back
    // as text set here: neither is typing, so neither raises textEdited.
    m_completions->setWidget(this);
    connect(m_completions, qOverload<const QString &>(&QCompleter::highlighted), this,
            &QLineEdit::setText);
    connect(m_completions, qOverload<const QString &>(&QCompleter::activated), this,
            &QLineEdit::setText);
}

QCompleter *CompletingLineEdit::completions() const
{
    return m_completions;
}

void CompletingLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && offersCompletion()) {
        // Taken, not passed on: the Enter that accepts a completion is not the one that saves.
        acceptCompletion();
        event->accept();
        return;
    }

    const QString before = text();
    QLineEdit::keyPressEvent(event);
    // A letter typed over the offered rest may leave the text as it was.
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (!typed && text() == before)
        return;
    showCompletions();
    if (typed && !hasSelectedText() && cursorPosition() == text().size())
        completeInline();
}

bool CompletingLineEdit::offersCompletion() const
{
    if (m_completions->popup()->isVisible())
        return true;
    return hasSelectedText() && text() == m_offeredText && selectionStart() == m_offeredFrom &&
           selectionEnd() == text().size();
}

void CompletingLineEdit::acceptCompletion()
{
    deselect();
    end(false);
    m_completions->popup()->hide();
}

void CompletingLineEdit::showCompletions()
{
    const QString typed = text();
    m_completions->setCompletionPrefix(typed);
    const QAbstractItemModel *matches = m_completions->completionModel();
    const bool nothingMore =
        matches->rowCount() == 0 ||
        (matches->rowCount() == 1 && matches->index(0, 0).data().toString() == typed);
    if (typed.isEmpty() || nothingMore)
        m_completions->popup()->hide();
    else
        m_completions->complete();
}

void CompletingLineEdit::completeInline()
{
    const QString typed = text();
    const QAbstractItemModel *matches = m_completions->completionModel();
    if (matches->rowCount() == 0)
        return;
    const QString entry = matches->index(0, 0).data().toString();
    if (entry.size() <= typed.size())
        return;
    // Offered in the entry's own letters, those typed included: what is shown is what Enter or
    // Tab accepts, and a known location is not written anew in another letter case.
    setText(entry);
    setSelection(int(typed.size()), int(entry.size() - typed.size()));
    m_offeredText = text();
    m_offeredFrom = int(typed.size());
}
