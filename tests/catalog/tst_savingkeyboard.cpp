// Saving from the keyboard: Enter saves from any field, adds the subject being typed first, and
// presses a focused button instead; ten pictures catalogued with the keyboard alone.

#include "savingfixture.h"

#include "combobox.h"
#include "datepicker.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Keyboard paths to a save: Enter from each field, from the subject box, and on a focused button,
// ending with a full session driven by the keyboard alone.
class tst_SavingKeyboard : public SavingTest
{
    Q_OBJECT

private Q_SLOTS:
    void enterSavesFromAnyField_data();
    void enterSavesFromAnyField();
    void enterAddsTheSubjectAndTheEmptyBoxSaves_data();
    void enterAddsTheSubjectAndTheEmptyBoxSaves();
    void clickOnSaveKeepsTheSubjectBeingTyped();
    void enterOnAFocusedButtonPressesThatButton();

    void catalogueTenPicturesWithTheKeyboard();
};

// Each row names a field by its object name, which findChild looks up in the test.
void tst_SavingKeyboard::enterSavesFromAnyField_data()
{
    QTest::addColumn<QString>("field");
    for (const char *field :
         {"File1", "dtpick", "piclocation", "picdescription", "newsubj", "sublist", "subjects"})
        QTest::newRow(field) << QString::fromLatin1(field);
}

void tst_SavingKeyboard::enterSavesFromAnyField()
{
    QFETCH(QString, field);
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    auto *control = window.findChild<QWidget *>(field);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control->hasFocus());
    // The key goes to the widget that really holds focus, which for the location box can be its
    // inner line edit rather than the box itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(namesIn(folder()), (QStringList{u"IMG_0001;2004-5-6;;.JPG"_s, u"IMG_0002.JPG"_s}));
    QCOMPARE(window.filename->text(), u"IMG_0002"_s);
}

void tst_SavingKeyboard::enterAddsTheSubjectAndTheEmptyBoxSaves_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("saved");

    // Each entry is typed and followed by Return. Blanks around a subject are trimmed, while "x;y"
    // is added as a single entry.
    QTest::newRow("one subject") << QStringList{u"harbour"_s}
                                 << u"IMG_0001;2004-5-6;;;harbour.JPG"_s;
    QTest::newRow("three subjects") << QStringList{u"harbour"_s, u"boats"_s, u"dawn"_s}
                                    << u"IMG_0001;2004-5-6;;;harbour;boats;dawn.JPG"_s;
    QTest::newRow("as typed, but for the blanks around it")
        << QStringList{u" Old Town "_s, u"x;y"_s} << u"IMG_0001;2004-5-6;;;Old Town;x;y.JPG"_s;
}

void tst_SavingKeyboard::enterAddsTheSubjectAndTheEmptyBoxSaves()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, saved);
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);

    QStringList added;
    for (const QString &subject : typed) {
        QTest::keyClicks(window.newsubj, subject);
        QTest::keyClick(window.newsubj, Qt::Key_Return);
        // The list is expected to show each subject trimmed, in the order typed.
        added.append(subject.trimmed());
        // Added, nothing saved yet, and the emptied box still takes the typing.
        QCOMPARE(itemTexts(*window.subjects), added);
        QCOMPARE(window.newsubj->text(), QString());
        QCOMPARE(QApplication::focusWidget(), window.newsubj);
        QCOMPARE(namesIn(folder()), (QStringList{u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s}));
    }
    // The keypad Enter key in the emptied box saves just as Return does, and the next picture
    // loads.
    QTest::keyClick(window.newsubj, Qt::Key_Enter);
    QCOMPARE(namesIn(folder()), (QStringList{saved, u"IMG_0002.JPG"_s}));
    QCOMPARE(window.filename->text(), u"IMG_0002"_s);
    // The box says so.
    QVERIFY(window.newsubj->toolTip().contains(u"Enter adds it"_s));
    QVERIFY(window.newsubj->toolTip().contains(u"Enter in the empty box saves"_s));
}

void tst_SavingKeyboard::clickOnSaveKeepsTheSubjectBeingTyped()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"harbour"_s);
    // Clicking save while a subject is still being typed adds it to the record before the name is
    // composed.
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001;2004-5-6;;;harbour.JPG"_s});
}

void tst_SavingKeyboard::enterOnAFocusedButtonPressesThatButton()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    // newsub is a button. Enter on it presses the button instead of saving, so the name on disk
    // stays as it was.
    window.newsub->setFocus();
    QTRY_VERIFY(window.newsub->hasFocus());
    QTest::keyClick(window.newsub, Qt::Key_Return);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001.JPG"_s});
}

void tst_SavingKeyboard::catalogueTenPicturesWithTheKeyboard()
{
    QStringList cameraNames;
    // Zero-padding to four digits gives IMG_0001 through IMG_0010.
    for (int i = 1; i <= 10; ++i)
        cameraNames.append(u"IMG_%1.JPG"_s.arg(i, 4, 10, QLatin1Char('0')));
    tarvik &window = openWith(cameraNames);
    // Keys are sent to the window handle, so each one reaches whichever widget has focus, as a
    // real keyboard would.
    QWindow *keyboard = window.windowHandle();

    // The file list has the focus when the window opens.
    QTRY_COMPARE(QApplication::focusWidget(), window.File1);
    // Home selects the first picture, and Tab moves focus on to the date picker.
    QTest::keyClick(keyboard, Qt::Key_Home);
    QTest::keyClick(keyboard, Qt::Key_Tab);

    QStringList expected;
    for (int i = 1; i <= 10; ++i) {
        const QString title = window.filename->text();
        QCOMPARE(title, u"IMG_%1"_s.arg(i, 4, 10, QLatin1Char('0')));
        // The place is chosen by i % 3, so picture 3 gets "Place 0". Even-numbered pictures get a
        // third subject.
        const QString place = u"Place %1"_s.arg(i % 3);
        const QString text = u"Picture %1"_s.arg(i);
        QStringList subjects{u"first"_s, u"second %1"_s.arg(i)};
        if (i % 2 == 0)
            subjects.append(u"third"_s);

        // Date → location → description → new subject, by Tab alone.
        QTRY_VERIFY(window.dtpick->hasFocus());
        QTest::keyClick(keyboard, Qt::Key_Tab);
        // Ctrl+A selects the location text, so the typing replaces the placeholder.
        QTest::keyClick(keyboard, Qt::Key_A, Qt::ControlModifier);
        typeInto(*keyboard, place);
        QTest::keyClick(keyboard, Qt::Key_Tab);
        typeInto(*keyboard, text);
        QTest::keyClick(keyboard, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.newsubj);
        // Each subject is added with Enter; Enter in the emptied box saves.
        for (const QString &subject : std::as_const(subjects)) {
            typeInto(*keyboard, subject);
            QTest::keyClick(keyboard, Qt::Key_Return);
        }
        // A second Return, now in the emptied subject box, saves the picture.
        QTest::keyClick(keyboard, Qt::Key_Return);

        // For i = 2 this gives IMG_0002;2004-5-6;Place 2;Picture 2;first;second 2;third.JPG.
        expected.append(u"%1;2004-5-6;%2;%3;%4.JPG"_s.arg(title, place, text, subjects.join(u';')));
    }
    expected.sort();
    // Both lists are sorted, so the comparison does not depend on the order of the listing.
    QStringList onDisk = namesIn(folder());
    onDisk.sort();
    QCOMPARE(onDisk, expected);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

QTEST_MAIN(tst_SavingKeyboard)
#include "tst_savingkeyboard.moc"
