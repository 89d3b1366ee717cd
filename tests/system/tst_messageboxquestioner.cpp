// The question box: the answer that keeps things as they are is what a key pressed without
// reading gives. The box is shown, never run modally: a test answers it as a user would.

#include "applicationtitle.h"
#include "messageboxquestioner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_MessageBoxQuestioner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxAsksWithBothAnswers();
    void answer_data();
    void answer();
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

QTEST_MAIN(tst_MessageBoxQuestioner)
#include "tst_messageboxquestioner.moc"
