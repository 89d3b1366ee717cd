#pragma once

#include "messagereporter.h"

#include <QStringList>

// A reporter that keeps the messages, so that a test can read what the user would have been told.
class RecordingReporter : public MessageReporter
{
public:
    void report(const QString &message) override { messages.append(message); }
    QStringList messages;
};
