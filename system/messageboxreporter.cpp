#include "messageboxreporter.h"

#include "applicationtitle.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxReporter::MessageBoxReporter(QWidget *parent) : m_parent(parent) {}

void MessageBoxReporter::setParent(QWidget *parent)
{
    m_parent = parent;
}

void MessageBoxReporter::report(const QString &message)
{
    // Over the window the user works in (the About window, say), else over the main window.
    QWidget *over = QApplication::activeWindow();
    QMessageBox::warning(over ? over : m_parent.data(), ApplicationTitle(), message,
                         QMessageBox::Ok);
}
