#pragma once

#include "dialogparent.h"
#include "questioner.h"

#include <memory>

class QMessageBox;

// Asks each question in a modal message box titled with the application title, with a button for
// each answer; the answer that keeps things as they are is the default and the Escape answer. The
// box opens over the window the user works in, else over the parent.
class MessageBoxQuestioner : public Questioner, private DialogParent
{
public:
    using DialogParent::DialogParent;
    using DialogParent::setParent;

    bool confirm(const QString &question, const QString &proceed, const QString &keep) override;
    SaveAnswer askToSave(const QString &question) override;
    qsizetype choose(const QString &question, const QStringList &answers) override;
    std::optional<QString> askText(const QString &question, const QString &initial) override;
    std::optional<QList<bool>> askChecks(const QString &question, const QList<Check> &checks,
                                         const QString &proceed) override;

    // The box that confirm() shows over `parent`, not yet shown. Its button of the role
    // QMessageBox::AcceptRole is `proceed`.
    [[nodiscard]] static std::unique_ptr<QMessageBox> questionBox(QWidget *parent,
                                                                  const QString &question,
                                                                  const QString &proceed,
                                                                  const QString &keep);
};
