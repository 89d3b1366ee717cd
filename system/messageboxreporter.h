#pragma once

#include "messagereporter.h"

#include <QPointer>
#include <QWidget>

// Shows each failure in a modal message box with an OK button, titled with the application title.
class MessageBoxReporter : public MessageReporter
{
public:
    explicit MessageBoxReporter(QWidget *parent = nullptr);

    void setParent(QWidget *parent);
    void report(const QString &message) override;

private:
    QPointer<QWidget> m_parent;
};
