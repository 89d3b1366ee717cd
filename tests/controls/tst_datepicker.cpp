// The date box: the section a click chooses is the one the arrow keys change, also when the click
// brings its window back from behind another (a message box just closed); and the blank it shows
// for a record without a picture.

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
    void showsNoDateUntilOneIsShown_data();
    void showsNoDateUntilOneIsShown();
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

void tst_DatePicker::showsNoDateUntilOneIsShown_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("showDate");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a date set") << QDate(2003, 7, 4) << false << u"2003-07-04"_s;
    // The earliest date is the one that stands for none: setting it changes nothing until
    // showDate() is called.
    QTest::newRow("the earliest date set") << QDate(100, 1, 1) << false << u" "_s;
    QTest::newRow("the earliest date shown") << QDate(100, 1, 1) << true << u"0100-01-01"_s;
}

void tst_DatePicker::showsNoDateUntilOneIsShown()
{
    QFETCH(QDate, date);
    QFETCH(bool, showDate);
    QFETCH(QString, shown);
    DatePicker box;
    box.setDisplayFormat(u"yyyy-MM-dd"_s);
    box.setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    box.setDate(QDate(2001, 4, 7));

    box.showNoDate();
    QCOMPARE(box.text(), u" "_s);
    QCOMPARE(box.date(), QDate(100, 1, 1));
    if (showDate)
        box.showDate();
    box.setDate(date);
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.date(), date);
}

QTEST_MAIN(tst_DatePicker)
#include "tst_datepicker.moc"
