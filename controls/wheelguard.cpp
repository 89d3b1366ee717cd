#include "wheelguard.h"

#include <QEvent>
#include <QWidget>

void WheelGuard::install(QWidget &control)
{
    // Owned by the control.
    new WheelGuard(control);
}

WheelGuard::WheelGuard(QWidget &control) : QObject(&control), m_control(control)
{
    control.installEventFilter(this);
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_control && event->type() == QEvent::Wheel && !m_control.hasFocus()) {
        // Ignored, so that the parent gets the wheel as it would from a control that takes none.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
