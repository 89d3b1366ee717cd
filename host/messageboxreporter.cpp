/*
 * Shows each failure as a warning box with a single OK button, placed over the window set last and
 * titled with the application's display name.
 */
#include "messageboxreporter.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxReporter::MessageBoxReporter(QWidget *parent) : m_parent(parent) {}

void MessageBoxReporter::setParent(QWidget *parent)
{
    m_parent = parent;
}

void MessageBoxReporter::report(const QString &message)
{
    QMessageBox::warning(m_parent, QApplication::applicationDisplayName(), message,
                         QMessageBox::Ok);
}
