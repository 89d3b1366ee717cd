#pragma once

#include <QString>

// The one place where a failure reaches the user. The program shows a message box; tests keep
// the messages to check them.
class MessageReporter
{
public:
    virtual ~MessageReporter() = default;

    virtual void report(const QString &message) = 0;
};
