/*
 * Picks where dialogs open: the active window first, else the stored parent, which is null once
 * destroyed.
 */
#include "dialogparent.h"

#include <QApplication>

DialogParent::DialogParent(QWidget *parent) : m_parent(parent) {}

void DialogParent::setParent(QWidget *parent)
{
    m_parent = parent;
}

QWidget *DialogParent::over() const
{
    QWidget *active = QApplication::activeWindow();
    return active ? active : m_parent.data();
}
