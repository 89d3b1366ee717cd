/*
 * Asks the user questions in modal dialogs: Qt message boxes, an input dialog, or a plain dialog
 * of check boxes, each titled with ApplicationTitle() and opened over over(). Message-box
 * questions pass through WithLineBreaks so that long file names wrap. Each method turns the button
 * clicked or the dialog result into a plain answer, and a box closed without a choice gives the
 * answer that keeps things as they are. confirm() builds its box through questionBox(), which can
 * also build that box without showing it.
 */
#include "messageboxquestioner.h"

#include "applicationtitle.h"
#include "messageboxreporter.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

std::unique_ptr<QMessageBox> MessageBoxQuestioner::questionBox(QWidget *parent,
                                                               const QString &question,
                                                               const QString &proceed,
                                                               const QString &keep)
{
    // The question quotes file names, which wrap as they do in the message box.
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Question, ApplicationTitle(),
                                      WithLineBreaks(question), QMessageBox::NoButton, parent);
    // The proceed button takes AcceptRole, the one role confirm() reads as a yes; the keep button
    // takes RejectRole.
    box->addButton(proceed, QMessageBox::AcceptRole);
    QPushButton *keeping = box->addButton(keep, QMessageBox::RejectRole);
    // A key pressed without reading, Enter as much as Escape, keeps things as they are.
    box->setDefaultButton(keeping);
    // Escape clicks the keeping button, so confirm() reads it as a refusal.
    box->setEscapeButton(keeping);
    return box;
}

bool MessageBoxQuestioner::confirm(const QString &question, const QString &proceed,
                                   const QString &keep)
{
    const std::unique_ptr<QMessageBox> box = questionBox(over(), question, proceed, keep);
    box->exec();
    // clickedButton() is null when the box closed without a click; that counts as false, the same
    // as choosing keep.
    return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

Questioner::SaveAnswer MessageBoxQuestioner::askToSave(const QString &question)
{
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), WithLineBreaks(question),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, over());
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // exec() returns the standard button clicked; any other value, as from a box closed some other
    // way, falls to Cancel.
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

qsizetype MessageBoxQuestioner::choose(const QString &question, const QStringList &answers)
{
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), WithLineBreaks(question),
                    QMessageBox::NoButton, over());
    QList<QAbstractButton *> buttons;
    // Every answer but the last takes AcceptRole, and the last takes RejectRole as the one that
    // keeps things as they are. For example, {"Replace", "Skip", "Cancel"} gives Replace and Skip
    // AcceptRole and Cancel RejectRole.
    for (qsizetype i = 0; i < answers.size(); ++i)
        buttons.append(box.addButton(answers.at(i), i + 1 < answers.size()
                                                        ? QMessageBox::AcceptRole
                                                        : QMessageBox::RejectRole));
    // With no answers, value(-1) yields null, and no default or Escape button is set.
    if (auto *keeping = qobject_cast<QPushButton *>(buttons.value(answers.size() - 1))) {
        box.setDefaultButton(keeping);
        box.setEscapeButton(keeping);
    }
    box.exec();
    const qsizetype taken = buttons.indexOf(box.clickedButton());
    // A box closed without a click (indexOf gives -1) maps to the last answer; with no answers
    // this returns -1.
    return taken < 0 ? answers.size() - 1 : taken;
}

std::optional<QString> MessageBoxQuestioner::askText(const QString &question,
                                                     const QString &initial)
{
    bool entered = false;
    const QString text = QInputDialog::getText(over(), ApplicationTitle(), question,
                                               QLineEdit::Normal, initial, &entered);
    // entered stays false when the user cancels, and the text typed so far is dropped.
    if (!entered)
        return std::nullopt;
    return text;
}

std::optional<QList<bool>> MessageBoxQuestioner::askChecks(const QString &question,
                                                           const QList<Check> &checks,
                                                           const QString &proceed)
{
    QDialog box(over());
    box.setWindowTitle(ApplicationTitle());
    // The layout and every widget are children of box, so they go with it when the function
    // returns.
    auto *layout = new QVBoxLayout(&box);
    auto *label = new QLabel(question, &box);
    label->setWordWrap(true);
    layout->addWidget(label);
    QList<QCheckBox *> ticks;
    for (const Check &check : checks) {
        auto *tick = new QCheckBox(check.text, &box);
        tick->setChecked(check.ticked);
        layout->addWidget(tick);
        ticks.append(tick);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &box);
    // As the default button, proceed answers Enter; Cancel and Escape reject the dialog.
    buttons->addButton(proceed, QDialogButtonBox::AcceptRole)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // One entry per check, in the order of `checks`, read only after the dialog was accepted.
    QList<bool> ticked;
    for (const QCheckBox *tick : std::as_const(ticks))
        ticked.append(tick->isChecked());
    return ticked;
}
