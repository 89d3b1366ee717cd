// The mouse wheel passing over the combo box, the date picker or the drive list changes nothing and
// is left to the page beneath; with the focus, it is the user's choice.

#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "fakefileservice.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// One notch of the wheel, up, over the middle of `widget`. Whether the widget took it; a wheel
// left alone goes on to the widget's parent.
bool roll(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    return wheel.isAccepted();
}

} // namespace

class tst_WheelGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wheelChangesOnlyTheFocusedControl_data();
    void wheelChangesOnlyTheFocusedControl();

private:
    FakeFileService m_files;
};

void tst_WheelGuard::wheelChangesOnlyTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");

    QTest::newRow("combo box") << u"combo"_s << QByteArray("currentText");
    QTest::newRow("date picker") << u"date"_s << QByteArray("date");
    QTest::newRow("drive list") << u"drives"_s << QByteArray("currentIndex");
}

void tst_WheelGuard::wheelChangesOnlyTheFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, property);

    m_files.drives = {u"/"_s, u"/media/a"_s, u"/media/b"_s};
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *other = new QLineEdit(&page);
    auto *combo = new ComboBox(&page);
    combo->setObjectName(u"combo"_s);
    combo->append({u"North"_s, u"South"_s, u"East"_s});
    combo->setCurrentIndex(1);
    auto *date = new DatePicker(&page);
    date->setObjectName(u"date"_s);
    date->setDate(QDate(2001, 1, 2));
    auto *drives = new DriveList(m_files, &page);
    drives->setObjectName(u"drives"_s);
    QVERIFY(drives->Refresh().ok());
    drives->setListIndex(2);
    for (QWidget *widget : QList<QWidget *>{other, combo, date, drives})
        layout->addWidget(widget);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QWidget *guarded = page.findChild<QWidget *>(control);
    QVERIFY(guarded);
    const QVariant before = guarded->property(property.constData());
    QVERIFY(before.isValid());
    QVERIFY(!roll(guarded));
    QCOMPARE(guarded->property(property.constData()), before);

    guarded->setFocus();
    QTRY_VERIFY(guarded->hasFocus());
    QVERIFY(roll(guarded));
    QVERIFY(guarded->property(property.constData()) != before);
}

QTEST_MAIN(tst_WheelGuard)
#include "tst_wheelguard.moc"
