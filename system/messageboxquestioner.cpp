#include "messageboxquestioner.h"

#include "applicationtitle.h"
#include "messageboxreporter.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

MessageBoxQuestioner::MessageBoxQuestioner(QWidget *parent) : m_parent(parent) {}

void MessageBoxQuestioner::setParent(QWidget *parent)
{
    m_parent = parent;
}

std::unique_ptr<QMessageBox> MessageBoxQuestioner::questionBox(QWidget *parent,
                                                               const QString &question,
                                                               const QString &proceed,
                                                               const QString &keep)
{
    // The question quotes file names, which wrap as they do in the message box.
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Question, ApplicationTitle(),
                                      WithLineBreaks(question), QMessageBox::NoButton, parent);
    box->addButton(proceed, QMessageBox::AcceptRole);
    QPushButton *keeping = box->addButton(keep, QMessageBox::RejectRole);
    // A key pressed without reading, Enter as much as Escape, keeps things as they are.
    box->setDefaultButton(keeping);
    box->setEscapeButton(keeping);
    return box;
}

bool MessageBoxQuestioner::confirm(const QString &question, const QString &proceed,
                                   const QString &keep)
{
    // Over the window the user works in, else over the main window.
    QWidget *over = QApplication::activeWindow();
    const std::unique_ptr<QMessageBox> box =
        questionBox(over ? over : m_parent.data(), question, proceed, keep);
    box->exec();
    return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

std::optional<QString> MessageBoxQuestioner::askText(const QString &question,
                                                     const QString &initial)
{
    QWidget *over = QApplication::activeWindow();
    bool entered = false;
    const QString text = QInputDialog::getText(over ? over : m_parent.data(), ApplicationTitle(),
                                               question, QLineEdit::Normal, initial, &entered);
    if (!entered)
        return std::nullopt;
    return text;
}
