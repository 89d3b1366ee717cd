// The date box: the section a click chooses is the one the arrow keys change, also when the click
// brings its window back from behind another (a message box just closed).

#include "datepicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The point of the box's text at which the character at `position` begins, centred in height.
QPoint pointOfCharacter(QLineEdit &edit, int position)
{
    for (int x = 0; x < edit.width(); ++x) {
        const QPoint point(x, edit.height() / 2);
        if (edit.cursorPositionAt(point) == position)
            return point + QPoint(1, 0);
    }
    return {};
}

} // namespace

class tst_DatePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickedSectionIsStepped_data();
    void clickedSectionIsStepped();
};

void tst_DatePicker::clickedSectionIsStepped_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("windowBehindAnother");
    QTest::addColumn<QDate>("expected");

    // "2001-04-07": the year at 0 to 3, the month at 5 and 6, the day at 8 and 9.
    QTest::newRow("day") << 9 << false << QDate(2001, 4, 8);
    QTest::newRow("month") << 6 << false << QDate(2001, 5, 7);
    QTest::newRow("year") << 2 << false << QDate(2002, 4, 7);
    QTest::newRow("day, window behind a message") << 9 << true << QDate(2001, 4, 8);
    QTest::newRow("month, window behind a message") << 6 << true << QDate(2001, 5, 7);
    QTest::newRow("year, window behind a message") << 2 << true << QDate(2002, 4, 7);
    // Given the focus by the program while behind the message, and not clicked: the first
    // section, as a box entered with Tab.
    QTest::newRow("no click, window behind a message") << -1 << true << QDate(2002, 4, 7);
}

void tst_DatePicker::clickedSectionIsStepped()
{
    QFETCH(int, position);
    QFETCH(bool, windowBehindAnother);
    QFETCH(QDate, expected);

    QWidget window;
    window.resize(300, 100);
    auto *first = new QLineEdit(&window);
    first->setGeometry(10, 10, 100, 20);
    auto *date = new DatePicker(&window);
    date->setGeometry(10, 40, 120, 22);
    date->setDisplayFormat(u"yyyy-MM-dd"_s);
    date->setCalendarPopup(true);
    date->setDate(QDate(2001, 4, 7));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The box has never had the focus.
    QTRY_COMPARE(QApplication::focusWidget(), first);

    // A message box over the window, then gone: the click that follows reaches the window
    // before the window is active again.
    QWidget message;
    if (windowBehindAnother) {
        message.resize(200, 80);
        message.show();
        message.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&message));
        message.close();
    }
    auto *edit = date->findChild<QLineEdit *>();
    QVERIFY(edit);
    if (position < 0) {
        date->setFocus(Qt::OtherFocusReason);
    } else {
        const QPoint point = pointOfCharacter(*edit, position);
        QVERIFY(!point.isNull());
        QTest::mouseClick(edit, Qt::LeftButton, {}, point);
    }
    if (windowBehindAnother) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QTRY_VERIFY(date->hasFocus());

    QTest::keyClick(date->windowHandle(), Qt::Key_Up);
    QCOMPARE(date->date(), expected);
}

QTEST_MAIN(tst_DatePicker)
#include "tst_datepicker.moc"
