#pragma once

#include <QDateEdit>

// A date box whose Tab and Shift+Tab leave the control, as in every other field of a form; the
// arrow keys and typed separators move between its year, month and day. The mouse wheel changes
// the date only while the box has the focus, never in passing. The section a click chooses stays
// chosen when the window comes back to the front after it.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    // Shows no date: the box is blank, or shows `text`, and date() is the earliest date it holds,
    // until a date is set or showDate() is called.
    void showNoDate(const QString &text = QString());
    // Whether the box shows no date.
    [[nodiscard]] bool showsNoDate() const;
    // Ends showNoDate(): the date shows again, also when it is the earliest.
    void showDate();

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
};
