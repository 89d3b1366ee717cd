// The question box: the answer that keeps things as they are is what a key pressed without
// reading gives. The box is shown, never run modally: a test answers it as a user would.

#include "applicationtitle.h"
#include "messageboxquestioner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_MessageBoxQuestioner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxAsksWithBothAnswers();
    void answer_data();
    void answer();
    void longNamesWrapInsideTheBox();
};

void tst_MessageBoxQuestioner::boxAsksWithBothAnswers()
{
    const auto box = MessageBoxQuestioner::questionBox(nullptr, u"Drop \"last spring\"?"_s,
                                                       u"Save anyway"_s, u"Keep the name"_s);
    QCOMPARE(box->windowTitle(), ApplicationTitle());
    QCOMPARE(box->text(), u"Drop \"last spring\"?"_s);
    QCOMPARE(box->icon(), QMessageBox::Question);
    const QList<QAbstractButton *> buttons = box->buttons();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(box->defaultButton()->text(), u"Keep the name"_s);
    QCOMPARE(box->escapeButton()->text(), u"Keep the name"_s);
    for (QAbstractButton *button : buttons)
        QCOMPARE(box->buttonRole(button) == QMessageBox::AcceptRole,
                 button->text() == u"Save anyway"_s);
}

void tst_MessageBoxQuestioner::answer_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");

    QTest::newRow("Escape") << u"Escape"_s << u"Keep the name"_s;
    QTest::newRow("Enter") << u"Enter"_s << u"Keep the name"_s;
    QTest::newRow("click on Keep the name") << u"Keep the name"_s << u"Keep the name"_s;
    QTest::newRow("click on Save anyway") << u"Save anyway"_s << u"Save anyway"_s;
}

void tst_MessageBoxQuestioner::answer()
{
    QFETCH(QString, how);
    QFETCH(QString, answer);

    const auto box = MessageBoxQuestioner::questionBox(nullptr, u"Drop \"b\"?"_s, u"Save anyway"_s,
                                                       u"Keep the name"_s);
    box->show();
    QVERIFY(QTest::qWaitForWindowActive(box.get()));
    if (how == u"Escape") {
        QTest::keyClick(box.get(), Qt::Key_Escape);
    } else if (how == u"Enter") {
        QTest::keyClick(box.get(), Qt::Key_Return);
    } else {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == how)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    QTRY_VERIFY(!box->isVisible());
    QVERIFY(box->clickedButton());
    QCOMPARE(box->clickedButton()->text(), answer);
}

void tst_MessageBoxQuestioner::longNamesWrapInsideTheBox()
{
    // A question before a save quotes the name and the name the file would get: two names near
    // the longest a file may have.
    const QString name = u"Harbour;last spring;Bay;"_s + QString(220, u'x') + u".jpg"_s;
    const QString question = u"The name \"%1\" holds text that would be lost: \"last spring\".\n\n"
                             "Saving gives the file the name \"%2\"."_s.arg(name, name);
    const auto box =
        MessageBoxQuestioner::questionBox(nullptr, question, u"Save anyway"_s, u"Keep the name"_s);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    QVERIFY(box->frameGeometry().width() <= box->screen()->availableGeometry().width());
    auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
    QVERIFY(label);
    QVERIFY(label->minimumSizeHint().width() <= label->width());
    // The words are the question's own; only invisible break opportunities were added.
    QCOMPARE(QString(label->text()).remove(QChar(0x200B)), question);
    box->close();
}

QTEST_MAIN(tst_MessageBoxQuestioner)
#include "tst_messageboxquestioner.moc"
