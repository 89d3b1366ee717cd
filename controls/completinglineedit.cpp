#include "completinglineedit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>

namespace {

// Shift, Control, Alt or Meta: the key then selects, jumps or is a shortcut.
bool heldWithModifier(const QKeyEvent &event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
}

} // namespace

CompletingLineEdit::CompletingLineEdit(QAbstractItemModel *entries, QWidget *parent)
    : QLineEdit(parent), m_completions(new QCompleter(entries, this))
{
    m_completions->setCaseSensitivity(Qt::CaseInsensitive);
    m_completions->setCompletionMode(QCompleter::PopupCompletion);
    m_completions->setModelSorting(QCompleter::UnsortedModel);
    // Up on the first entry stays there: an open list always offers one.
    m_completions->setWrapAround(false);
    // The list hands the keys pressed while it is open to this box. What it highlights is only
    // offered, never written into the box; a click on an entry takes it.
    m_completions->setWidget(this);
    connect(m_completions, qOverload<const QString &>(&QCompleter::activated), this,
            &CompletingLineEdit::takeEntry);
    connect(this, &QLineEdit::textChanged, this, &CompletingLineEdit::text_Changed);
}

QCompleter *CompletingLineEdit::completions() const
{
    return m_completions;
}

bool CompletingLineEdit::event(QEvent *event)
{
    // Tab takes the entry offered, then goes on to the next control as it always does.
    if (event->type() == QEvent::KeyPress) {
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (key.key() == Qt::Key_Tab && !heldWithModifier(key)) {
            if (const QString offered = offeredEntry(); !offered.isEmpty())
                takeEntry(offered);
        }
    }
    return QLineEdit::event(event);
}

void CompletingLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool rightAtEnd = event->key() == Qt::Key_Right && !heldWithModifier(*event) &&
                            !hasSelectedText() && cursorPosition() == text().size();
    if (enter || rightAtEnd) {
        if (const QString offered = offeredEntry(); !offered.isEmpty()) {
            // Taken, not passed on: the Enter that accepts a completion is not the one that
            // saves.
            takeEntry(offered);
            event->accept();
            return;
        }
    }

    const QString before = text();
    m_editing = true;
    QLineEdit::keyPressEvent(event);
    m_editing = false;
    if (text() != before)
        showCompletions();
}

QString CompletingLineEdit::offeredEntry() const
{
    const QAbstractItemView *list = m_completions->popup();
    if (!list->isVisible())
        return {};
    return list->currentIndex().data().toString();
}

void CompletingLineEdit::takeEntry(const QString &entry)
{
    m_completions->popup()->hide();
    m_editing = true;
    setText(entry);
    m_editing = false;
}

void CompletingLineEdit::showCompletions()
{
    const QString typed = text();
    m_completions->setCompletionPrefix(typed);
    const QAbstractItemModel *matches = m_completions->completionModel();
    const bool nothingMore =
        matches->rowCount() == 0 ||
        (matches->rowCount() == 1 && matches->index(0, 0).data().toString() == typed);
    if (typed.isEmpty() || nothingMore) {
        m_completions->popup()->hide();
        return;
    }
    m_completions->complete();
    m_completions->popup()->setCurrentIndex(matches->index(0, 0));
}

void CompletingLineEdit::text_Changed()
{
    // Text set by code: what the list offered was for other text.
    if (!m_editing)
        m_completions->popup()->hide();
}
