#pragma once

// Whether the captions of a window's labels and buttons fit the places the design gives them: the
// controls have fixed sizes, and a caption that does not fit is cut off.

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

// The captions of `window` that do not fit their controls, each with its control's name.
inline QStringList captionsThatDoNotFit(const QWidget &window)
{
    QStringList cut;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(label->contentsRect().width()) <=
                                    label->contentsRect().height()
                              : label->fontMetrics().horizontalAdvance(label->text()) <=
                                    label->contentsRect().width();
        if (!fits)
            cut.append(label->objectName() + QStringLiteral(": ") + label->text());
    }
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        const int room = button->width() -
                         2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        if (button->fontMetrics().horizontalAdvance(text) > room)
            cut.append(button->objectName() + QStringLiteral(": ") + button->text());
    }
    return cut;
}
