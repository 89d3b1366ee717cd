#include "datepicker.h"

#include "wheelguard.h"

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent)
{
    WheelGuard::install(*this);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // QDateTimeEdit would step through its sections first.
    return QWidget::focusNextPrevChild(next);
}
