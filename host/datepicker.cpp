#include "datepicker.h"

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent) {}

bool DatePicker::focusNextPrevChild(bool next)
{
    // QDateTimeEdit would step through its sections first.
    return QWidget::focusNextPrevChild(next);
}
