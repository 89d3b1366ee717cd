#include "datepicker.h"

#include <QWheelEvent>

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent) {}

bool DatePicker::focusNextPrevChild(bool next)
{
    // QDateTimeEdit would step through its sections first.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QDateEdit::wheelEvent(event);
}
