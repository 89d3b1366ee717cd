#include "focusleaving.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

bool FocusWentToAnotherControl(const QFocusEvent &event, const QWidget &control)
{
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    // The focus went to another window without deactivating this one (it is already set when
    // the focus-out event arrives).
    const QWidget *next = QApplication::focusWidget();
    return !next || next->window() == control.window();
}
