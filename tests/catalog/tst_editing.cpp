// Editing a picture's subjects and the flag that the record shown is to be saved.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWheelEvent>

// Widget tests of the tarvik window's subject editing and of its changed flag. Each test gets a
// new temporary folder of two pictures and a new fixture that remembers it, so no state carries
// over from one test to the next.
class tst_Editing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Writes both pictures with one fixed file time, then has the fixture remember the folder so
    // that open() starts the window there. As these tests read the names, their fields are split
    // by ';' into name, date, location, description and subjects. Between them the names carry the
    // known subjects family, sea and snow and the locations Rome and Oslo.
    void init();
    void cleanup();

    void addWithNothingSelectedChangesNothing();
    void addCopiesTheSelectedSubjectEachTime();
    void doubleClicksCopyAndRemove();
    void removeLeavesNothingSelected();
    void newSubjectIsTakenAsTyped_data();
    void newSubjectIsTakenAsTyped();
    void addNewWithAnEmptyBoxOnlyMarksTheRecord();
    void leavingTheNewSubjectBox_data();
    void leavingTheNewSubjectBox();
    void switchingToAnotherProgramAddsNothing();
    void changeTracking();
    void pickingALocationFromTheListIsNoChange();
    void newSubjectReachesTheKnownListOnlyAfterASave();
    void locationCompletesFromTheFolder_data();
    void locationCompletesFromTheFolder();
    void passingThroughTheLocationChangesNothing();
    void wheelPassingOverTheFieldsChangesNothing();

private:
    tarvik &open();

    // Reset after the fixture in cleanup, so the folder still exists while the fixture and its
    // window go away.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
};

void tst_Editing::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(writePictures(m_folder->path(),
                          {u"a;2001-1-1;Rome;x;family;sea.jpg"_s, u"b;2001-1-2;Oslo;y;snow.jpg"_s},
                          QDateTime(QDate(2004, 5, 6), QTime(12, 0))));
    m_fixture = std::make_unique<CatalogFixture>();
    m_fixture->remember(m_folder->path());
}

// The fixture goes first, while its folder is still on disk; the temporary folder is deleted last.
void tst_Editing::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

// Opens the window through the fixture. If the known-subject list does not hold the three subjects
// the folder's names carry, it only warns and does not fail, because later checks show the actual
// lists anyway.
tarvik &tst_Editing::open()
{
    tarvik &window = m_fixture->open();
    if (window.sublist->count() != 3)
        qWarning("the folder's subjects were not listed");
    return window;
}

// With no row of the known subjects selected, the add button neither adds a subject nor marks the
// record.
void tst_Editing::addWithNothingSelectedChangesNothing()
{
    tarvik &window = open();
    QCOMPARE(window.isChanged(), false);
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    QCOMPARE(window.subjects->count(), 0);
    QCOMPARE(window.isChanged(), false);
}

void tst_Editing::addCopiesTheSelectedSubjectEachTime()
{
    tarvik &window = open();
    // Row 1 is sea, because the known list reads family, sea, snow.
    clickRow(*window.sublist, 1);
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    // Each click appends another copy, so two clicks give sea twice; adding does not skip a
    // subject already present.
    QCOMPARE(itemTexts(*window.subjects), (QStringList{u"sea"_s, u"sea"_s}));
    QCOMPARE(window.isChanged(), true);
    // Copied, not moved: the known subject stays, selected.
    QCOMPARE(itemTexts(*window.sublist), (QStringList{u"family"_s, u"sea"_s, u"snow"_s}));
    QVERIFY(window.sublist->item(1)->isSelected());
}

void tst_Editing::doubleClicksCopyAndRemove()
{
    tarvik &window = open();
    // Selecting picture a fills its subjects from its name, family then sea.
    QVERIFY(clickFile(*window.File1, u"a;2001-1-1;Rome;x;family;sea.jpg"_s));
    QCOMPARE(itemTexts(*window.subjects), (QStringList{u"family"_s, u"sea"_s}));

    // Double-clicking a known subject (row 2, snow) appends it. Double-clicking one of the
    // picture's own subjects (row 0, family) removes it.
    doubleClickRow(*window.sublist, 2);
    QCOMPARE(itemTexts(*window.subjects), (QStringList{u"family"_s, u"sea"_s, u"snow"_s}));
    doubleClickRow(*window.subjects, 0);
    QCOMPARE(itemTexts(*window.subjects), (QStringList{u"sea"_s, u"snow"_s}));

    // Another button's double-click does neither.
    const QPoint centre = window.subjects->visualItemRect(window.subjects->item(0)).center();
    // A right-button double-click at the same centre point must leave the list as it was.
    QTest::mouseDClick(window.subjects->viewport(), Qt::RightButton, {}, centre);
    QCOMPARE(itemTexts(*window.subjects), (QStringList{u"sea"_s, u"snow"_s}));
}

void tst_Editing::removeLeavesNothingSelected()
{
    tarvik &window = open();
    QVERIFY(clickFile(*window.File1, u"b;2001-1-2;Oslo;y;snow.jpg"_s));
    // Clears the flag that selecting the picture set, so the check below shows that the removal
    // alone marks the record.
    window.setChanged(false);

    // Picture b has snow as its only subject, so removing row 0 empties the list.
    clickRow(*window.subjects, 0);
    QTest::mouseClick(window.removecommand, Qt::LeftButton);
    QCOMPARE(window.subjects->count(), 0);
    QCOMPARE(window.isChanged(), true);

    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"one"_s);
    QTest::mouseClick(window.newsub, Qt::LeftButton);
    // After the removal and the new add, no row is selected, so this press removes nothing and one
    // stays.
    QTest::mouseClick(window.removecommand, Qt::LeftButton);
    QCOMPARE(itemTexts(*window.subjects), QStringList{u"one"_s});
}

// Each row pairs the text typed into the new-subject box with the single subject the list must
// then hold. Only the blanks at the ends are dropped; letter case, a ';' and non-ASCII letters or
// symbols stay as typed.
void tst_Editing::newSubjectIsTakenAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    // A subject with blanks around it would look the same as the one without and be another.
    QTest::newRow("blanks at its ends dropped") << u"  old harbour "_s << u"old harbour"_s;
    QTest::newRow("letter case") << u"MiXeD"_s << u"MiXeD"_s;
    QTest::newRow("a separator") << u"x;y"_s << u"x;y"_s;
    QTest::newRow("unicode") << u"Ærø 🌊"_s << u"Ærø 🌊"_s;
}

void tst_Editing::newSubjectIsTakenAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    tarvik &window = open();
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    // The text goes in after a click has given the box the focus, so the following click on the
    // button makes the box lose it.
    typeText(window.newsubj, typed);
    QTest::mouseClick(window.newsub, Qt::LeftButton);
    // Added once: by the box losing the focus to the button; the button then finds it empty.
    QCOMPARE(itemTexts(*window.subjects), QStringList{taken});
    // The box is emptied once its text has been taken.
    QCOMPARE(window.newsubj->text(), QString());
    QCOMPARE(window.isChanged(), true);
}

// Pressing add-new with the box empty adds no subject, yet it still marks the record as changed.
void tst_Editing::addNewWithAnEmptyBoxOnlyMarksTheRecord()
{
    tarvik &window = open();
    QTest::mouseClick(window.newsub, Qt::LeftButton);
    QCOMPARE(window.subjects->count(), 0);
    QCOMPARE(window.newsubj->text(), QString());
    QCOMPARE(window.isChanged(), true);
}

// Each row gives the text left in the box and the subject list expected after Tab; an empty box
// must add nothing.
void tst_Editing::leavingTheNewSubjectBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("with text") << u"harbour"_s << QStringList{u"harbour"_s};
    QTest::newRow("empty") << QString() << QStringList();
}

// Tab moves the focus from the box to the save button (update). Leaving the box this way takes its
// text as a subject and empties the box. The record is marked even when the box was empty.
void tst_Editing::leavingTheNewSubjectBox()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    tarvik &window = open();
    window.newsubj->setFocus();
    // QTRY_VERIFY waits because a focus change takes effect only once the window system has
    // delivered it.
    QTRY_VERIFY(window.newsubj->hasFocus());
    QTest::keyClicks(window.newsubj, typed);
    QTest::keyClick(window.newsubj, Qt::Key_Tab);
    QTRY_VERIFY(window.update->hasFocus());
    QCOMPARE(itemTexts(*window.subjects), expected);
    QCOMPARE(window.newsubj->text(), QString());
    QCOMPARE(window.isChanged(), true);
}

// When the focus is lost because another window is activated, the box does not count as left: the
// half-typed text stays in it and no subject is added.
void tst_Editing::switchingToAnotherProgramAddsNothing()
{
    tarvik &window = open();
    window.newsubj->setFocus();
    QTRY_VERIFY(window.newsubj->hasFocus());
    QTest::keyClicks(window.newsubj, u"half typed"_s);

    // A plain top-level widget, shown and activated, takes the activation away from the tarvik
    // window.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(window.subjects->count(), 0);
    QCOMPARE(window.newsubj->text(), u"half typed"_s);
}

// Typing in the description or the location marks the record, a date change alone does not, and
// selecting a picture does.
void tst_Editing::changeTracking()
{
    tarvik &window = open();
    QCOMPARE(window.isChanged(), false);

    // The date alone is no change.
    window.dtpick->setFocus();
    QTRY_VERIFY(window.dtpick->hasFocus());
    QTest::keyClick(window.dtpick, Qt::Key_Up);
    QCOMPARE(window.dtpick->date(), QDate(2002, 4, 7));
    QCOMPARE(window.isChanged(), false);

    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"d"_s);
    QCOMPARE(window.isChanged(), true);

    // The flag is reset before each step, so each check measures that step alone.
    window.setChanged(false);
    window.piclocation->setFocus();
    // The keys go to the combo box's line edit, because that is where its text is typed.
    QTest::keyClicks(window.piclocation->lineEdit(), u"Bay"_s);
    QCOMPARE(window.isChanged(), true);

    // Selecting a picture sets the texts, which marks the record.
    window.setChanged(false);
    QVERIFY(clickFile(*window.File1, u"b;2001-1-2;Oslo;y;snow.jpg"_s));
    QCOMPARE(window.isChanged(), true);
}

// Choosing a location from the drop-down list does not mark the record, unlike typing one in
// changeTracking.
void tst_Editing::pickingALocationFromTheListIsNoChange()
{
    tarvik &window = open();
    // The two entries come from the two pictures' locations; row 1 of the popup's model is the one
    // expected to read Oslo.
    QCOMPARE(window.piclocation->count(), 2);
    QCOMPARE(window.isChanged(), false);

    window.piclocation->showPopup();
    QAbstractItemView *popup = window.piclocation->view();
    QTRY_VERIFY(popup->isVisible());
    const QModelIndex oslo = popup->model()->index(1, 0);
    // The click lands at the centre of Oslo's row in the popup's viewport, as a user's click
    // would.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(oslo).center());
    QTRY_COMPARE(window.piclocation->Text(), u"Oslo"_s);
    QCOMPARE(window.isChanged(), false);
}

// Each row gives the text typed, the key that accepts it, and the name picture a must be saved
// under. The rows expect o and O both to complete to Oslo. Bergen matches no known location and is
// saved as typed.
void tst_Editing::locationCompletesFromTheFolder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("accept");
    QTest::addColumn<QString>("saved");

    // Enter accepts what is offered, and the next Enter saves.
    QTest::newRow("Tab") << u"o"_s << int(Qt::Key_Tab) << u"a;2001-1-1;Oslo;x;family;sea.jpg"_s;
    QTest::newRow("Enter") << u"O"_s << int(Qt::Key_Return)
                           << u"a;2001-1-1;Oslo;x;family;sea.jpg"_s;
    QTest::newRow("nothing known")
        << u"Bergen"_s << int(Qt::Key_Tab) << u"a;2001-1-1;Bergen;x;family;sea.jpg"_s;
}

void tst_Editing::locationCompletesFromTheFolder()
{
    QFETCH(QString, typed);
    QFETCH(int, accept);
    QFETCH(QString, saved);
    tarvik &window = open();
    // Keys go to the window handle, so they reach whichever widget has the focus, as a user's
    // typing would.
    QWindow *keyboard = window.windowHandle();
    QVERIFY(clickFile(*window.File1, u"a;2001-1-1;Rome;x;family;sea.jpg"_s));
    window.setChanged(false);
    // In the window's tab order, two Tabs after selecting the picture reach the location box.
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTRY_VERIFY(window.piclocation->hasFocus());

    // Ctrl+A selects Rome, so the typed text replaces it.
    QTest::keyClick(keyboard, Qt::Key_A, Qt::ControlModifier);
    typeInto(*keyboard, typed);
    // The accepting key marks the record. The Return after it saves, and the save renames the
    // file.
    QTest::keyClick(keyboard, Qt::Key(accept));
    QCOMPARE(window.isChanged(), true);
    QTest::keyClick(keyboard, Qt::Key_Return);
    // Only picture a's name may change; picture b's stays as written.
    QCOMPARE(namesIn(m_folder->path()), (QStringList{saved, u"b;2001-1-2;Oslo;y;snow.jpg"_s}));
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    QVERIFY(window.piclocation->toolTip().contains(u"Enter or Tab accepts"_s));
}

// Picture c's location differs from the known Rome only by case. Tabbing through the location to
// the description and then saving must keep ROME, so the file keeps its name.
void tst_Editing::passingThroughTheLocationChangesNothing()
{
    // A location that differs from a known one in letter case alone stays as its name has it.
    const QString upper = u"c;2001-1-3;ROME;z.jpg"_s;
    QVERIFY(writePictures(m_folder->path(), {upper}, QDateTime(QDate(2004, 5, 6), QTime(12, 0))));
    tarvik &window = open();
    QWindow *keyboard = window.windowHandle();
    QVERIFY(clickFile(*window.File1, upper));
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTRY_VERIFY(window.picdescription->hasFocus());
    QCOMPARE(window.piclocation->Text(), u"ROME"_s);
    QTest::keyClick(keyboard, Qt::Key_Return);
    QVERIFY(namesIn(m_folder->path()).contains(upper));
}

// A subject added to a picture stays out of the known list until the save. After the save, fjord
// is appended after the existing subjects and no message is reported.
void tst_Editing::newSubjectReachesTheKnownListOnlyAfterASave()
{
    tarvik &window = open();
    QVERIFY(clickFile(*window.File1, u"b;2001-1-2;Oslo;y;snow.jpg"_s));
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"fjord"_s);
    QTest::mouseClick(window.newsub, Qt::LeftButton);
    QCOMPARE(itemTexts(*window.sublist), (QStringList{u"family"_s, u"sea"_s, u"snow"_s}));

    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(itemTexts(*window.sublist),
             (QStringList{u"family"_s, u"sea"_s, u"snow"_s, u"fjord"_s}));
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

// Wheel events over the date and location fields change neither while the focus is elsewhere. Once
// the date picker has the focus, the same wheel changes its date.
void tst_Editing::wheelPassingOverTheFieldsChangesNothing()
{
    tarvik &window = open();
    QVERIFY(clickFile(*window.File1, u"b;2001-1-2;Oslo;y;snow.jpg"_s));
    // The focus is put on the file list, so neither field has it.
    window.File1->setFocus();
    QTRY_VERIFY(window.File1->hasFocus());

    // Sends one upward notch (angle delta 120, no pixel delta) straight to the widget at its
    // centre, without moving the mouse.
    const auto roll = [](QWidget *widget) {
        const QPointF centre = QRectF(widget->rect()).center();
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    };
    roll(window.dtpick);
    roll(window.piclocation);
    QCOMPARE(window.dtpick->date(), QDate(2001, 1, 2));
    QCOMPARE(window.piclocation->Text(), u"Oslo"_s);

    // With the focus, the wheel is the user's choice.
    window.dtpick->setFocus();
    QTRY_VERIFY(window.dtpick->hasFocus());
    roll(window.dtpick);
    QVERIFY(window.dtpick->date() != QDate(2001, 1, 2));
}

QTEST_MAIN(tst_Editing)
#include "tst_editing.moc"
