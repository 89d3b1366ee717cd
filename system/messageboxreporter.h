#pragma once

#include "dialogparent.h"
#include "messagereporter.h"

#include <QString>

#include <memory>

class QMessageBox;

// Shows each failure in a modal message box with an OK button, titled with the application title.
// A long file name in the message wraps inside the box rather than widening it past the screen.
class MessageBoxReporter : public MessageReporter, private DialogParent
{
public:
    using DialogParent::DialogParent;
    using DialogParent::setParent;

    void report(const QString &message) override;

    // The box that report() shows for `message`, over the window the user works in (the About
    // window, say), else over the parent; built, not yet shown.
    [[nodiscard]] std::unique_ptr<QMessageBox> messageBox(const QString &message) const;
};

// `text` with an invisible break opportunity (a zero-width space) between the characters of every
// run without blanks longer than `longestRun` characters, so that word wrap can break a long file
// name anywhere instead of letting it run out of its box. Characters are whole graphemes: an
// accent stays on its letter.
[[nodiscard]] QString WithLineBreaks(const QString &text, qsizetype longestRun = 24);
