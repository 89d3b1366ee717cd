// Saving: the selected picture is renamed to the name composed from the fields and the next
// picture is loaded. Every check reads the names on disk afterwards.

#include "savingfixture.h"

#include "combobox.h"
#include "datepicker.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Each slot drives the window with real clicks and key presses, then compares the names namesIn
// reads from the folder, and most slots also check that the reporter received no message.
class tst_Saving : public SavingTest
{
    Q_OBJECT

private Q_SLOTS:
    void nothingHappensWithoutASelectionOrAChange();
    void unchangedPictureIsSavedWithItsFileDate();
    void editedRecordIsWritten();
    void separatorsInLocationDescriptionAndSubjects();
    void nameUnchangedMeansNoRenameButTheListMovesOn();
    void caseOnlyRename();
    void movesByPosition_data();
    void movesByPosition();
    void extensionAloneKeepsItsOwnExtension();

    void textTheFieldsCannotShowIsAskedAbout_data();
    void textTheFieldsCannotShowIsAskedAbout();
    void noQuestionWhenNothingIsDropped();
    void charactersThisSystemTakesAreSaved_data();
    void charactersThisSystemTakesAreSaved();
};

// Two guards are checked in turn: a click on update with nothing selected, then a click with a
// picture selected but not marked changed. In both cases the file keeps its name and nothing is
// reported.
void tst_Saving::nothingHappensWithoutASelectionOrAChange()
{
    tarvik &window = openWith({u"IMG_0042.JPG"_s});
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0042.JPG"_s});

    select(window, u"IMG_0042.JPG"_s);
    // Selecting loads the record, and loading can mark it changed, so the flag is cleared only
    // after select. This way the second click tests the unchanged guard alone.
    window.setChanged(false);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0042.JPG"_s});
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

// A camera name carries no fields, so the composed name takes the file's date and empty location
// and description: IMG_0042 + ;2004-5-6 + ;; + .JPG.
void tst_Saving::unchangedPictureIsSavedWithItsFileDate()
{
    tarvik &window = openWith({u"IMG_0042.JPG"_s});
    select(window, u"IMG_0042.JPG"_s);
    // The location box shows a placeholder, and the expected name shows that it is written as an
    // empty field rather than as that text.
    QCOMPARE(window.piclocation->Text(), u"<select below>"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0042;2004-5-6;;.JPG"_s});
    // The only entry is selected again and loaded.
    QCOMPARE(window.File1->ListIndex(), 0);
    QCOMPARE(window.filename->text(), u"IMG_0042"_s);
    // Loading the next record marks it changed, so saving again needs no further edit.
    QCOMPARE(window.isChanged(), true);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

// The second file only supplies subjects: rows 0 and 1 of sublist are added with addcommand, and
// the expected name shows that they are boats and sea, the subjects that file carries.
void tst_Saving::editedRecordIsWritten()
{
    tarvik &window = openWith({u"IMG_0001.jpg"_s, u"x;2001-1-1;Bay;d;boats;sea.jpg"_s});
    select(window, u"IMG_0001.jpg"_s);

    // The date is set directly, and the name writes it without leading zeros, so 4 July 2003
    // becomes 2003-7-4.
    window.dtpick->setDate(QDate(2003, 7, 4));
    window.piclocation->setFocus();
    // Selecting everything first lets the typed text replace the placeholder instead of being
    // added to it.
    window.piclocation->lineEdit()->selectAll();
    QTest::keyClicks(window.piclocation->lineEdit(), u"Bay"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"Boats coming in"_s);
    clickRow(*window.sublist, 0);
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    clickRow(*window.sublist, 1);
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    QTest::mouseClick(window.update, Qt::LeftButton);

    QCOMPARE(namesIn(folder()),
             (QStringList{u"IMG_0001;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s,
                          u"x;2001-1-1;Bay;d;boats;sea.jpg"_s}));
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

// A separator typed into location or description would split the field when the name is read back,
// so the expected name writes it as a space. In a subject it stays, because subjects are
// themselves separated by it.
void tst_Saving::separatorsInLocationDescriptionAndSubjects()
{
    tarvik &window = openWith({u"Pier;2010-01-09;;.BMP"_s});
    select(window, u"Pier;2010-01-09;;.BMP"_s);
    window.piclocation->setFocus();
    window.piclocation->lineEdit()->selectAll();
    QTest::keyClicks(window.piclocation->lineEdit(), u"North;east"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"one;two"_s);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"x;y"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);

    // The date field is rewritten too: 2010-01-09 is saved as 2010-1-9, the form the composed name
    // uses.
    const QString saved = u"Pier;2010-1-9;North east;one two;x;y.BMP"_s;
    QCOMPARE(namesIn(folder()), QStringList{saved});
    // Read back, the subject with a separator is two subjects.
    QCOMPARE(itemTexts(*window.subjects), (QStringList{u"x"_s, u"y"_s}));
    QCOMPARE(window.piclocation->Text(), u"North east"_s);
}

// Both names are already in composed form with the date, location and description they load with,
// so saving a composes exactly a again.
void tst_Saving::nameUnchangedMeansNoRenameButTheListMovesOn()
{
    const QString a = u"a;2001-1-1;l;d.jpg"_s;
    const QString b = u"b;2001-1-1;l;d.jpg"_s;
    tarvik &window = openWith({a, b});
    select(window, a);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), (QStringList{a, b}));
    // The Rename counter stays at zero because no rename is issued, yet the selection still moves
    // to index 1 and loads b.
    QCOMPARE(m_fixture->files.calls.value(SwitchableFileService::Rename), 0);
    QCOMPARE(window.File1->ListIndex(), 1);
    QCOMPARE(window.filename->text(), u"b"_s);
}

void tst_Saving::caseOnlyRename()
{
    tarvik &window = openWith({u"Cat;2001-3-7;;.bmp"_s});
    select(window, u"Cat;2001-3-7;;.bmp"_s);
    // Typing a character and deleting it marks the record changed while the description ends up as
    // it was.
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"x"_s);
    QTest::keyClick(window.picdescription, Qt::Key_Backspace);
    // The same record, but the extension box says otherwise: the file's own extension wins, so
    // the name stays; a title can only change by code, so change the case through the subjects.
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"Tom"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    // With location and description empty, the subject follows three separators: Cat;2001-3-7 + ;;
    // + ;Tom + .bmp.
    QCOMPARE(namesIn(folder()), QStringList{u"Cat;2001-3-7;;;Tom.bmp"_s});

    // The second pass swaps Tom for tom, so the new name differs from the existing one only in
    // letter case, and the check expects the lower-case name on disk.
    select(window, u"Cat;2001-3-7;;;Tom.bmp"_s);
    clickRow(*window.subjects, 0);
    QTest::mouseClick(window.removecommand, Qt::LeftButton);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"tom"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"Cat;2001-3-7;;;tom.bmp"_s});
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

// saved is the entry that is selected and saved, description is the optional text typed before
// saving, namesAfter is the folder afterwards, and selectedAfter is the list index that should be
// loaded next.
void tst_Saving::movesByPosition_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::addColumn<int>("selectedAfter");

    // The index moves one past the saved entry's old position: b is at 1, so 2 is selected next; c
    // is at 2, past the end, so selection wraps to 0.
    QTest::newRow("middle entry, still second")
        << u"b.jpg"_s << QString() << QStringList{u"a.jpg"_s, u"b;2004-5-6;;.jpg"_s, u"c.jpg"_s}
        << 2;
    QTest::newRow("last entry wraps to the first")
        << u"c.jpg"_s << QString() << QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c;2004-5-6;;.jpg"_s}
        << 0;
    QTest::newRow("saved entry sorts last and is selected again")
        << u"b.jpg"_s << u"zz"_s << QStringList{u"a.jpg"_s, u"b;2004-5-6;;zz.jpg"_s, u"c.jpg"_s}
        << 2;
}

void tst_Saving::movesByPosition()
{
    QFETCH(QString, saved);
    QFETCH(QString, description);
    QFETCH(QStringList, namesAfter);
    QFETCH(int, selectedAfter);

    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
    select(window, saved);
    if (!description.isEmpty()) {
        QTest::mouseClick(window.picdescription, Qt::LeftButton);
        QTest::keyClicks(window.picdescription, description);
    }
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), namesAfter);
    QCOMPARE(window.File1->ListIndex(), selectedAfter);
    // The title shown is the first field of the new entry with everything from the first dot
    // removed, so "c.jpg" gives "c" and "a.jpg" gives "a".
    QCOMPARE(window.filename->text(),
             window.File1->List(selectedAfter).section(u';', 0, 0).section(u'.', 0, 0));
}

void tst_Saving::extensionAloneKeepsItsOwnExtension()
{
    tarvik &window = openWith({u".jpg"_s, u"b;2001-1-1;;.gif"_s});
    // A name of an extension alone is hidden on Unix; the list shows it where it is not.
    window.File1->setShowsHiddenFiles(true);
    // The extension box shows the other file's extension after this.
    select(window, u"b;2001-1-1;;.gif"_s);
    // Coming from the .gif file, the extension box still reads .gif, as the next check shows. The
    // saved name still ends in .jpg, so the file's own extension is used, not the box.
    select(window, u".jpg"_s);
    QCOMPARE(window.filetype->text(), u".gif"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    // The whole name ".jpg" becomes the title, and the file's extension is added after the empty
    // fields.
    QCOMPARE(namesIn(folder()), (QStringList{u".jpg;2004-5-6;;.jpg"_s, u"b;2001-1-1;;.gif"_s}));
}

// Each case is a name the fields cannot hold in full, the text that loading drops, and the name a
// save would compose. Each case is added twice, answered Keep and Save anyway.
void tst_Saving::textTheFieldsCannotShowIsAskedAbout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<bool>("saveAnyway");

    // In "Cat;last spring;Home.bmp" the second field is not a date, so "last spring" is dropped,
    // the file date 2004-5-6 is used, and Home moves to the location: Cat;2004-5-6;Home;.bmp.
    const struct
    {
        const char *row;
        QString name;
        QString dropped;
        QString composed;
    } cases[] = {
        {"second field not a date", u"Cat;last spring;Home.bmp"_s, u"last spring"_s,
         u"Cat;2004-5-6;Home;.bmp"_s},
        {"impossible date", u"x;2021-02-29;y.jpg"_s, u"2021-02-29"_s, u"x;2004-5-6;y;.jpg"_s},
        {"title holding the separator", u"a;b;2001-1-2;;.tif"_s, u"b"_s,
         u"a;2004-5-6;2001-1-2;;.tif"_s},
    };
    for (const auto &c : cases) {
        QTest::addRow("%s, kept", c.row) << c.name << c.dropped << c.composed << false;
        QTest::addRow("%s, saved anyway", c.row) << c.name << c.dropped << c.composed << true;
    }
}

void tst_Saving::textTheFieldsCannotShowIsAskedAbout()
{
    QFETCH(QString, name);
    QFETCH(QString, dropped);
    QFETCH(QString, composed);
    QFETCH(bool, saveAnyway);

    const QString other = u"z;2001-1-1;;.jpg"_s;
    tarvik &window = openWith({name, other});
    select(window, name);
    // The fields are recorded before saving so that, after Keep, each one can be shown to be
    // untouched.
    const QString title = window.filename->text();
    const QDate date = window.dtpick->date();
    const QString location = window.piclocation->Text();
    const QString description = window.picdescription->text();
    const QStringList subjects = itemTexts(*window.subjects);
    // One scripted answer is queued: true stands for Save anyway, false for Keep the name.
    m_fixture->questioner.answers = {saveAnyway};

    window.dtpick->setFocus(Qt::TabFocusReason);
    // Focus can arrive only after pending events are processed, so the test waits for it before
    // sending Enter, which saves from the date picker.
    QTRY_VERIFY(window.dtpick->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(m_fixture->questioner.asked.size(), 1);
    const ScriptedQuestioner::Question &asked = m_fixture->questioner.asked.first();
    // The question quotes both the text that would be lost and the name that would replace the old
    // one, each in double quotes.
    QVERIFY2(asked.text.contains(u'"' + dropped + u'"'), qPrintable(asked.text));
    QVERIFY2(asked.text.contains(u'"' + composed + u'"'), qPrintable(asked.text));
    QCOMPARE(asked.proceed, u"Save anyway"_s);
    QCOMPARE(asked.keep, u"Keep the name"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    // With Save anyway the composed name replaces the original; with Keep the original name stays
    // beside the other file.
    QStringList expected{saveAnyway ? composed : name, other};
    expected.sort();
    QCOMPARE(namesIn(folder()), expected);
    if (saveAnyway)
        return;
    // Kept: every field and the selection as they were, the record still to be saved.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), name);
    QCOMPARE(window.filename->text(), title);
    QCOMPARE(window.dtpick->date(), date);
    QCOMPARE(window.piclocation->Text(), location);
    QCOMPARE(window.picdescription->text(), description);
    QCOMPARE(itemTexts(*window.subjects), subjects);
    QCOMPARE(window.isChanged(), true);
}

// Each name loads without dropping text: a camera name has no fields, 2001-03-07 is a valid date,
// an empty date field is filled with the file date, and "<Select below>" differs in case from the
// placeholder, so it is kept as a location.
void tst_Saving::noQuestionWhenNothingIsDropped()
{
    const QStringList names{u"IMG_0001.JPG"_s, u"Cat;2001-03-07;;.tif"_s, u"x;;Bay;d.jpg"_s,
                            u"Dog;2001-1-2;<Select below>;.gif"_s,
                            u"Harbour;2003-7-4;Bay;Boats;boats;sea.jpg"_s};
    tarvik &window = openWith(names);
    // Each name stays until its own save.
    for (const QString &name : names) {
        select(window, name);
        // Enter on the file list saves the loaded record.
        QTest::keyClick(window.File1, Qt::Key_Return);
    }
    QCOMPARE(m_fixture->questioner.asked.size(), 0);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    QStringList expected{u"IMG_0001;2004-5-6;;.JPG"_s, u"Cat;2001-3-7;;.tif"_s,
                         u"x;2004-5-6;Bay;d.jpg"_s, u"Dog;2001-1-2;<Select below>;.gif"_s,
                         u"Harbour;2003-7-4;Bay;Boats;boats;sea.jpg"_s};
    expected.sort();
    QCOMPARE(namesIn(folder()), expected);
}

// Outside Windows these characters are allowed in file names, so they are written into the name as
// typed. Skipping in the data function skips every row on Windows.
void tst_Saving::charactersThisSystemTakesAreSaved_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("saved");

#if defined(Q_OS_WIN)
    QSKIP("Windows refuses these characters in a name");
#else
    QTest::newRow("question mark")
        << QString() << u"Who is this?"_s << u"IMG_0001;2004-5-6;;Who is this?.JPG"_s;
    QTest::newRow("colons") << QString() << u"Time: 10:30"_s
                            << u"IMG_0001;2004-5-6;;Time: 10:30.JPG"_s;
    QTest::newRow("angle brackets")
        << u"<Select below>"_s << QString() << u"IMG_0001;2004-5-6;<Select below>;.JPG"_s;
    QTest::newRow("quote, bar, star and backslash")
        << u"a\\b"_s << u"\"x\" | y*"_s << u"IMG_0001;2004-5-6;a\\b;\"x\" | y*.JPG"_s;
#endif
}

void tst_Saving::charactersThisSystemTakesAreSaved()
{
    QFETCH(QString, location);
    QFETCH(QString, description);
    QFETCH(QString, saved);

    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    if (!location.isEmpty()) {
        window.piclocation->setFocus();
        window.piclocation->lineEdit()->selectAll();
        QTest::keyClicks(window.piclocation->lineEdit(), location);
    }
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, description);
    // Return in the description box saves the picture.
    QTest::keyClick(window.picdescription, Qt::Key_Return);

    QCOMPARE(namesIn(folder()), QStringList{saved});
    QVERIFY2(m_fixture->reporter.messages.isEmpty(),
             qPrintable(m_fixture->reporter.messages.join(u'\n')));
    // Read back, the record holds the characters as typed.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), saved);
    QCOMPARE(window.picdescription->text(), description);
    if (!location.isEmpty())
        QCOMPARE(window.piclocation->Text(), location);
}

QTEST_MAIN(tst_Saving)
#include "tst_saving.moc"
