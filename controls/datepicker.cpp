#include "datepicker.h"

#include "wheelguard.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

// What the box shows in place of a date: the earliest date stands for none while it is set.
const QString noDate = QStringLiteral(" ");

} // namespace

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent)
{
    WheelGuard::install(*this);
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::showDate);
}

void DatePicker::showNoDate(const QString &text)
{
    showDate();
    setDate(minimumDate());
    setSpecialValueText(text.isEmpty() ? noDate : text);
}

bool DatePicker::showsNoDate() const
{
    return !specialValueText().isEmpty() && date() == minimumDate();
}

void DatePicker::showDate()
{
    setSpecialValueText(QString());
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // QDateTimeEdit would step through its sections first.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    // QDateTimeEdit selects its first section, the year, when its window becomes active while the
    // box holds a focus it never had before. A click can come first: a window brought back from
    // behind a message box takes the click on the day before the window system makes it active
    // again. The section the click chose is the one the arrow keys are to change.
    const Section chosen = currentSection();
    const int cursor = lineEdit()->cursorPosition();
    QDateEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason && chosen != NoSection &&
        currentSection() != chosen)
        lineEdit()->setCursorPosition(cursor);
}
