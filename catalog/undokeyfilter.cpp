#include "undokeyfilter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

// The text box of `control`: itself, or the box inside an editable combo box or a date box.
QLineEdit *textBoxOf(QObject *control)
{
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(control))
        return control->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool isModifier(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

} // namespace

UndoKeyFilter::UndoKeyFilter(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

QKeySequence UndoKeyFilter::undoKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Z);
}

QList<QKeySequence> UndoKeyFilter::redoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

bool UndoKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // A text box claims these keys for its own undo and redo, even with nothing to undo; it
        // keeps them only while it has.
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        const bool undo = pressed == undoKey();
        if (!undo && !redoKeys().contains(pressed))
            break;
        const QLineEdit *box = textBoxOf(watched);
        if (!box || box->isReadOnly())
            break;
        if (undo ? box->isUndoAvailable() : box->isRedoAvailable())
            break;
        event->ignore();
        return true;
    }
    case QEvent::KeyPress:
        if (!isModifier(static_cast<QKeyEvent *>(event)->key()))
            Q_EMIT userActed();
        break;
    case QEvent::MouseButtonPress:
        Q_EMIT userActed();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
