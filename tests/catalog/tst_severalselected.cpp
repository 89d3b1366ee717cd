// Several pictures selected together: chosen with Shift, Ctrl and Ctrl+A, their shared values
// shown and the others as "various", one save that writes only what was changed into all of them
// as one undo step, a picture that cannot be renamed skipped and named, the selection kept, the
// question before edits are dropped, and a record copied and pasted.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "recordgardening.h"
#include "sharedsubjectdelegate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Written by init and listed in this order; Anna, Cat and Dan share the location Bay, sea is held
// by Anna and Cat, family by Anna and Ben.
const QStringList pictures{
    u"Anna;2001-5-4;Bay;swim;sea;family.jpg"_s,
    u"Ben;2001-5-5;Hill;walk;family.jpg"_s,
    u"Cat;2001-5-6;Bay;boat trip;ocean;sea.jpg"_s,
    u"Dan;2001-5-7;Bay;rest;beach.jpg"_s,
};

// "subject" for one all the selected hold, "subject — 1 of 3" for one only some hold.
QStringList shownSubjects(const QListWidget &list)
{
    QStringList shown;
    for (int i = 0; i < list.count(); ++i) {
        // An empty share means every selected picture holds the subject, so its text alone is
        // shown.
        const QString share = list.item(i)->data(SharedSubjectDelegate::shareRole).toString();
        shown.append(share.isEmpty() ? list.item(i)->text()
                                     : list.item(i)->text() + u" \u2014 "_s + share);
    }
    return shown;
}

void ctrlClickFile(FileList &list, const QString &name)
{
    // The row is the name's place in the list as shown; the click goes to the middle of that row
    // on the viewport, where the view takes mouse events.
    const QModelIndex index = list.model()->index(int(listed(list).indexOf(name)), 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualRect(index).center());
}

} // namespace

// Each test opens the window over the four pictures, selects several, then checks the fields, the
// folder's names after a save and the selection; the fixture's questioner answers what the window
// asks.
class tst_SeveralSelected : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void selectingMany_data();
    void selectingMany();
    void sharedValuesShownOthersAsVarious();
    void oneSaveWritesOnlyWhatChangedAndIsOneUndoStep();
    void aSubjectRemovedFromAllThatHaveIt();
    void aPictureThatCannotBeRenamedIsSkippedAndNamed();
    void editsAreNotDroppedWhenTheSelectionChanges();
    void aRecordCopiedIsPastedOntoTheSelection();
    void savedPicturesStayInSightOfTheFilter();
    void aFilterKeepsTheSelectionInSight();
    void renamingEverywhereKeepsTheSelection();
    void movingTheFocusAloneAsksNothing();
    void aLargeSelectionFollowsItsSave();

private:
    QString folder() const { return m_folder->path(); }
    QString path(const QString &name) const { return QDir(folder()).filePath(name); }
    tarvik &open();
    // Clicks `first`, then Ctrl+clicks each of `more`.
    void select(tarvik &window, const QString &first, const QStringList &more);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
};

void tst_SeveralSelected::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // A fresh folder per test, all four files with the same time.
    QVERIFY(writePictures(folder(), pictures, QDateTime(QDate(2004, 5, 6), QTime(9, 15))));
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_SeveralSelected::cleanup()
{
    // The fixture and its window go before the folder they show.
    m_fixture.reset();
    m_folder.reset();
}

tarvik &tst_SeveralSelected::open()
{
    m_fixture->remember(folder());
    return m_fixture->open();
}

void tst_SeveralSelected::select(tarvik &window, const QString &first, const QStringList &more)
{
    // The plain click leaves one picture selected, so each Ctrl+click then adds to it.
    QVERIFY(clickFile(*window.File1, first));
    for (const QString &name : more)
        ctrlClickFile(*window.File1, name);
}

void tst_SeveralSelected::selectingMany_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("selected");

    // Shift+click from row 0 to row 2 selects rows 0 to 2; Shift+Down twice from row 1 selects
    // rows 1 to 3.
    QTest::newRow("shift+click") << u"shift+click"_s << pictures.mid(0, 3);
    QTest::newRow("ctrl+click") << u"ctrl+click"_s << QStringList{pictures[0], pictures[2]};
    QTest::newRow("shift+arrows") << u"shift+arrows"_s << pictures.mid(1, 3);
    QTest::newRow("ctrl+a") << u"ctrl+a"_s << pictures;
    // Ctrl+click on the sole selected picture is expected to keep it selected rather than leave
    // none.
    QTest::newRow("ctrl+click on the only one keeps it")
        << u"ctrl+click again"_s << QStringList{pictures[0]};
}

void tst_SeveralSelected::selectingMany()
{
    QFETCH(QString, way);
    QFETCH(QStringList, selected);

    tarvik &window = open();
    FileList &list = *window.File1;
    // Arrows start from Ben so two steps down reach Dan, the last row.
    QVERIFY(clickFile(list, way == u"shift+arrows"_s ? pictures[1] : pictures[0]));
    if (way == u"shift+click"_s) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          list.visualRect(list.model()->index(2, 0)).center());
    } else if (way == u"ctrl+click"_s) {
        ctrlClickFile(list, pictures[2]);
    } else if (way == u"shift+arrows"_s) {
        // Keys go to the window handle, reaching whichever widget has the focus, here the list.
        QTest::keyClick(window.windowHandle(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(window.windowHandle(), Qt::Key_Down, Qt::ShiftModifier);
    } else if (way == u"ctrl+a"_s) {
        QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    } else {
        ctrlClickFile(list, pictures[0]);
    }

    QCOMPARE(list.SelectedNames(), selected);
    if (selected.size() > 1) {
        // Several selected: the size label counts them in place of a picture size.
        QCOMPARE(window.lblsize->text(), u"%1 pictures selected"_s.arg(selected.size()));
    } else {
        // One picture selected is shown as always: its own record.
        QCOMPARE(window.filename->text(), u"Anna"_s);
        // One picture gets no "various" placeholder.
        QVERIFY(window.filename->placeholderText().isEmpty());
    }
}

void tst_SeveralSelected::sharedValuesShownOthersAsVarious()
{
    tarvik &window = open();
    select(window, pictures[0], {pictures[2], pictures[3]});

    // Anna, Cat and Dan differ in title, description and date, shown empty with "various", while
    // all share Bay.
    QVERIFY(window.filename->text().isEmpty());
    QCOMPARE(window.filename->placeholderText(), u"various"_s);
    QCOMPARE(window.piclocation->Text(), u"Bay"_s);
    QVERIFY(window.picdescription->text().isEmpty());
    QCOMPARE(window.picdescription->placeholderText(), u"various"_s);
    QCOMPARE(window.dtpick->text(), u"various"_s);
    // sea is held by Anna and Cat, 2 of 3; each other subject by one.
    QCOMPARE(shownSubjects(*window.subjects),
             QStringList({u"sea \u2014 2 of 3"_s, u"family \u2014 1 of 3"_s,
                          u"ocean \u2014 1 of 3"_s, u"beach \u2014 1 of 3"_s}));
    // Showing them is no edit.
    QVERIFY(!window.unsavedmark->isVisible());

    // The same date in every name is shown as it is.
    QVERIFY(clickFile(*window.File1, pictures[1]));
    // Dan is renamed to Ben's date outside the window, and Refresh reads the folder again before
    // Ben and the new Dan are selected.
    QVERIFY(QFile::rename(path(pictures[3]), path(u"Dan;2001-5-5;Bay;rest;beach.jpg"_s)));
    QVERIFY(window.File1->Refresh());
    select(window, pictures[1], {u"Dan;2001-5-5;Bay;rest;beach.jpg"_s});
    // The two dates now match, so the date is shown; Hill and Bay differ, so the location falls to
    // the combo's placeholder.
    QCOMPARE(window.dtpick->date(), QDate(2001, 5, 5));
    QVERIFY(window.piclocation->Text().isEmpty());
    QCOMPARE(window.piclocation->lineEdit()->placeholderText(), u"various"_s);
}

void tst_SeveralSelected::oneSaveWritesOnlyWhatChangedAndIsOneUndoStep()
{
    tarvik &window = open();
    select(window, pictures[0], {pictures[2], pictures[3]});

    // "sea", held by two of the three, is given to all; the description typed is set for all.
    clickRow(*window.sublist, int(itemTexts(*window.sublist).indexOf(u"sea"_s)));
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    QCOMPARE(shownSubjects(*window.subjects).first(), u"sea"_s);
    window.picdescription->setFocus();
    QTest::keyClicks(window.picdescription, u"harbour day"_s);
    QVERIFY(window.unsavedmark->isVisible());
    // One save writes each selected file: the description changes for all three, sea is appended
    // to Dan only, and titles, dates, locations and the others' subject order stay.
    QTest::mouseClick(window.update, Qt::LeftButton);

    const QStringList saved{u"Anna;2001-5-4;Bay;harbour day;sea;family.jpg"_s,
                            u"Cat;2001-5-6;Bay;harbour day;ocean;sea.jpg"_s,
                            u"Dan;2001-5-7;Bay;harbour day;beach;sea.jpg"_s};
    // Ben, not selected, keeps his name.
    QCOMPARE(namesIn(folder()), QStringList({saved[0], pictures[1], saved[1], saved[2]}));
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    // The same pictures stay selected under their new names, shown afresh.
    QCOMPARE(window.File1->SelectedNames(), saved);
    QCOMPARE(window.picdescription->text(), u"harbour day"_s);
    QVERIFY(!window.unsavedmark->isVisible());

    // One Ctrl+Z undoes all three renames, the selection follows back to the old names and the
    // fields return to "various".
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(namesIn(folder()), pictures);
    QCOMPARE(window.File1->SelectedNames(), QStringList({pictures[0], pictures[2], pictures[3]}));
    QCOMPARE(window.picdescription->placeholderText(), u"various"_s);
}

void tst_SeveralSelected::aSubjectRemovedFromAllThatHaveIt()
{
    tarvik &window = open();
    // The list takes the focus first so Ctrl+A selects every file in it.
    window.File1->setFocus();
    QVERIFY(clickFile(*window.File1, pictures[0]));
    QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    // family is removed from Anna and Ben; Cat and Dan, which never held it, keep their names.
    clickRow(*window.subjects, int(itemTexts(*window.subjects).indexOf(u"family"_s)));
    QTest::mouseClick(window.removecommand, Qt::LeftButton);
    // Enter saves, as for one picture.
    window.picdescription->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);

    // Ben's name loses its only subject and ends at the description, "walk".
    QCOMPARE(namesIn(folder()),
             QStringList({u"Anna;2001-5-4;Bay;swim;sea.jpg"_s, u"Ben;2001-5-5;Hill;walk.jpg"_s,
                          pictures[2], pictures[3]}));
    QCOMPARE(window.File1->SelectedCount(), 4);
}

void tst_SeveralSelected::aPictureThatCannotBeRenamedIsSkippedAndNamed()
{
    // Cat's new name is taken by a file that is not selected.
    const QString taken = u"Cat;2001-5-6;Cove;boat trip;ocean;sea.jpg"_s;
    // The taken name exists before the window opens, so it is listed but not selected.
    QVERIFY(writePicture(path(taken)));
    tarvik &window = open();
    select(window, pictures[0], {pictures[2], pictures[3]});
    // Selecting the line edit's text first makes the typed "Cove" replace "Bay".
    window.piclocation->lineEdit()->selectAll();
    window.piclocation->setFocus();
    QTest::keyClicks(window.piclocation->lineEdit(), u"Cove"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);

    // Sorted: Anna's new name, Ben, Cat unchanged, the taken file, Dan's new name.
    const QStringList after{u"Anna;2001-5-4;Cove;swim;sea;family.jpg"_s, pictures[1], pictures[2],
                            taken, u"Dan;2001-5-7;Cove;rest;beach.jpg"_s};
    QCOMPARE(namesIn(folder()), after);
    // One report for the whole save, counting the two renamed and naming Cat by the name it kept.
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    const QString report = m_fixture->reporter.messages.first();
    QVERIFY2(report.contains(u"2 pictures renamed"_s), qPrintable(report));
    QVERIFY2(report.contains(pictures[2]), qPrintable(report));
    // All three stay selected: the one skipped under its old name, for another try.
    QCOMPARE(window.File1->SelectedNames(), QStringList({after[0], after[2], after[4]}));

    // The two renamed are one step.
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    // Undo reverts Anna and Dan only; the taken file stays.
    QCOMPARE(namesIn(folder()),
             QStringList({pictures[0], pictures[1], pictures[2], taken, pictures[3]}));
}

void tst_SeveralSelected::editsAreNotDroppedWhenTheSelectionChanges()
{
    using SaveAnswer = Questioner::SaveAnswer;
    tarvik &window = open();
    select(window, pictures[0], {pictures[2]});
    window.picdescription->setFocus();
    QTest::keyClicks(window.picdescription, u"dusk"_s);

    // The first save question is answered Cancel, the second Save.
    m_fixture->questioner.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::Save};
    // Not verified, as the cancelled click leaves the selection where it was.
    clickFile(*window.File1, pictures[1]);
    // Asked once, naming the two pictures with edits.
    QCOMPARE(m_fixture->questioner.savesAsked.size(), 1);
    QVERIFY2(m_fixture->questioner.savesAsked.first().contains(u"2 pictures"_s),
             qPrintable(m_fixture->questioner.savesAsked.first()));
    QCOMPARE(window.File1->SelectedNames(), QStringList({pictures[0], pictures[2]}));
    QCOMPARE(window.picdescription->text(), u"dusk"_s);
    // Cancel writes nothing.
    QCOMPARE(namesIn(folder()), pictures);

    // Saved, then the picture chosen is shown.
    QVERIFY(clickFile(*window.File1, pictures[1]));
    // The second click's Save writes "dusk" as the description of both before Ben is shown.
    QCOMPARE(namesIn(folder()),
             QStringList({u"Anna;2001-5-4;Bay;dusk;sea;family.jpg"_s, pictures[1],
                          u"Cat;2001-5-6;Bay;dusk;ocean;sea.jpg"_s, pictures[3]}));
    QCOMPARE(window.filename->text(), u"Ben"_s);
}

void tst_SeveralSelected::aRecordCopiedIsPastedOntoTheSelection()
{
    tarvik &window = open();
    QVERIFY(clickFile(*window.File1, pictures[0]));
    // Ctrl+Shift+C copies Anna's record before the selection moves to Ben and Dan.
    QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    select(window, pictures[1], {pictures[3]});

    // Location and subjects, as ticked; the title is offered unticked.
    m_fixture->questioner.ticks = {{false, false, true, false, true}};
    // Ctrl+Shift+V asks one question, whose text lists the parts with their default ticks; the
    // prepared ticks answer it.
    QTest::keyClick(window.windowHandle(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_fixture->questioner.asked.size(), 1);
    QVERIFY(m_fixture->questioner.asked.first().proceed.startsWith(u"[ ] Title|[x] Date"_s));

    // Ben's Hill becomes Bay and sea is added after his family; Dan gets sea and family after
    // beach, each missing subject appended in Anna's order.
    const QStringList pasted{u"Ben;2001-5-5;Bay;walk;family;sea.jpg"_s,
                             u"Dan;2001-5-7;Bay;rest;beach;sea;family.jpg"_s};
    QCOMPARE(namesIn(folder()), QStringList({pictures[0], pasted[0], pictures[2], pasted[1]}));
    QCOMPARE(window.File1->SelectedNames(), pasted);
    // One Ctrl+Z restores both files.
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(namesIn(folder()), pictures);
}

void tst_SeveralSelected::savedPicturesStayInSightOfTheFilter()
{
    tarvik &window = open();
    window.filterbox->setFocus();
    // The filter lists only Anna and Cat, waited for as it may apply after the typing.
    QTest::keyClicks(window.filterbox, u"subject:sea"_s);
    QTRY_COMPARE(listed(*window.File1), QStringList({pictures[0], pictures[2]}));
    select(window, pictures[0], {pictures[2]});
    clickRow(*window.subjects, int(itemTexts(*window.subjects).indexOf(u"sea"_s)));
    QTest::mouseClick(window.removecommand, Qt::LeftButton);
    // With sea removed and saved, neither matches the filter any more.
    QTest::mouseClick(window.update, Qt::LeftButton);

    // No longer "sea", both stay shown and selected until others are chosen.
    const QStringList saved{u"Anna;2001-5-4;Bay;swim;family.jpg"_s,
                            u"Cat;2001-5-6;Bay;boat trip;ocean.jpg"_s};
    QCOMPARE(listed(*window.File1), saved);
    QCOMPARE(window.File1->SelectedNames(), saved);
    // A plain click re-applies the filter: Cat, unmatched and no longer selected, leaves the list,
    // while Anna stays as the one selected.
    QVERIFY(clickFile(*window.File1, saved[0]));
    QCOMPARE(listed(*window.File1), QStringList{saved[0]});
}

void tst_SeveralSelected::aFilterKeepsTheSelectionInSight()
{
    tarvik &window = open();
    select(window, pictures[0], {pictures[2]});
    window.filterbox->setFocus();
    QTest::keyClicks(window.filterbox, u"subject:family"_s);

    // Cat holds no "family", but stays shown and selected while the fields show its record.
    QTRY_COMPARE(listed(*window.File1), QStringList({pictures[0], pictures[1], pictures[2]}));
    // Cat lacks family but stays listed and selected beside Anna and Ben, who match.
    QCOMPARE(window.File1->SelectedNames(), QStringList({pictures[0], pictures[2]}));
    // Selecting Ben drops Cat from the list; Anna stays as a match.
    QVERIFY(clickFile(*window.File1, pictures[1]));
    QCOMPARE(listed(*window.File1), QStringList({pictures[0], pictures[1]}));
}

void tst_SeveralSelected::renamingEverywhereKeepsTheSelection()
{
    tarvik &window = open();
    select(window, pictures[0], {pictures[2]});
    // The one question the rename asks is answered yes.
    m_fixture->questioner.answers = {true};
    // Anna's sea turns to ocean, and Cat, holding both, keeps a single ocean.
    window.renameEverywhere({.from = u"sea"_s, .to = u"ocean"_s});

    const QStringList renamed{u"Anna;2001-5-4;Bay;swim;ocean;family.jpg"_s,
                              u"Cat;2001-5-6;Bay;boat trip;ocean.jpg"_s};
    QCOMPARE(window.File1->SelectedNames(), renamed);
    // ocean is now held by both, family by Anna alone.
    QCOMPARE(shownSubjects(*window.subjects), QStringList({u"ocean"_s, u"family \u2014 1 of 2"_s}));
}

void tst_SeveralSelected::movingTheFocusAloneAsksNothing()
{
    tarvik &window = open();
    select(window, pictures[0], {pictures[2]});
    window.picdescription->setFocus();
    QTest::keyClicks(window.picdescription, u"dusk"_s);
    window.File1->setFocus();
    // Ctrl+Down moves the list's current row without changing the selection, so no save question
    // comes and the typed text stays.
    QTest::keyClick(window.windowHandle(), Qt::Key_Down, Qt::ControlModifier);

    QVERIFY(m_fixture->questioner.savesAsked.isEmpty());
    QCOMPARE(window.File1->SelectedNames(), QStringList({pictures[0], pictures[2]}));
    QCOMPARE(window.picdescription->text(), u"dusk"_s);
}

void tst_SeveralSelected::aLargeSelectionFollowsItsSave()
{
    // Enough pictures for what they share to be told from the table of records, which then
    // follows a save of all of them.
    constexpr int count = 1200;
    // Opening for writing creates each empty file; arg pads to four digits, so i = 3 gives
    // "p0003", and every third from 0 gets sky, 400 in all (0, 3, …, 1197).
    for (int i = 0; i < count; ++i) {
        QFile file(path(u"p%1;2001-5-4;Bay;d;sea%2.jpg"_s.arg(i, 4, 10, QLatin1Char('0'))
                            .arg(i % 3 == 0 ? u";sky"_s : QString())));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // 1200 plus the four pictures gives 1204, so sky shows as 400 of 1204.
    const int total = count + int(pictures.size());
    const QString skyHeld = u"sky \u2014 400 of %1"_s.arg(total);
    tarvik &window = open();
    window.File1->setFocus();
    QVERIFY(clickFile(*window.File1, pictures[0]));
    QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window.File1->SelectedCount(), total);
    QVERIFY(shownSubjects(*window.subjects).contains(skyHeld));

    window.newsubj->setFocus();
    QTest::keyClicks(window.newsubj, u"harbour"_s);
    // Return in the new-subject box adds harbour to the selection; the click on update saves it
    // into every file.
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QTest::mouseClick(window.update, Qt::LeftButton);

    // All 1204 stay selected after the save; harbour is held by all and sky's count is unchanged.
    QCOMPARE(window.File1->SelectedCount(), total);
    const QStringList shown = shownSubjects(*window.subjects);
    QVERIFY2(shown.contains(u"harbour"_s) && shown.contains(skyHeld), qPrintable(shown.join(u'|')));
    // p0003 held sky, so harbour is appended after it.
    QVERIFY(namesIn(folder()).contains(u"p0003;2001-5-4;Bay;d;sea;sky;harbour.jpg"_s));
}

// Builds the application object and runs every slot above, with init and cleanup around each test
// and data row.
QTEST_MAIN(tst_SeveralSelected)
#include "tst_severalselected.moc"
