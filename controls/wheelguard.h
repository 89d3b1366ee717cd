#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a control it only passes over, as a page is scrolled: the
// control takes the wheel only while it has the focus; otherwise the wheel goes on to its parent.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards `control` for as long as it lives.
    static void install(QWidget &control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelGuard(QWidget &control);

    QWidget &m_control;
};
