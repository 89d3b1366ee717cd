#pragma once

#include "questioner.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMessageBox;

// Asks each question in a modal message box titled with the application title, with a button for
// each answer; the answer that keeps things as they are is the default and the Escape answer.
class MessageBoxQuestioner : public Questioner
{
public:
    explicit MessageBoxQuestioner(QWidget *parent = nullptr);

    void setParent(QWidget *parent);
    bool confirm(const QString &question, const QString &proceed, const QString &keep) override;
    std::optional<QString> askText(const QString &question, const QString &initial) override;

    // The box that confirm() shows over `parent`, not yet shown. Its button of the role
    // QMessageBox::AcceptRole is `proceed`.
    [[nodiscard]] static std::unique_ptr<QMessageBox> questionBox(QWidget *parent,
                                                                  const QString &question,
                                                                  const QString &proceed,
                                                                  const QString &keep);

private:
    QPointer<QWidget> m_parent;
};
