#pragma once

#include "messagereporter.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QMessageBox;

// Shows each failure in a modal message box with an OK button, titled with the application title.
// A long file name in the message wraps inside the box rather than widening it past the screen.
class MessageBoxReporter : public MessageReporter
{
public:
    explicit MessageBoxReporter(QWidget *parent = nullptr);

    void setParent(QWidget *parent);
    void report(const QString &message) override;

    // The box that report() shows for `message`, over the window the user works in (the About
    // window, say), else over the parent; built, not yet shown.
    [[nodiscard]] std::unique_ptr<QMessageBox> messageBox(const QString &message) const;

private:
    QPointer<QWidget> m_parent;
};

// `text` with an invisible break opportunity (a zero-width space) between the characters of every
// run without blanks longer than `longestRun` characters, so that word wrap can break a long file
// name anywhere instead of letting it run out of its box. Characters are whole graphemes: an
// accent stays on its letter.
[[nodiscard]] QString WithLineBreaks(const QString &text, qsizetype longestRun = 24);
