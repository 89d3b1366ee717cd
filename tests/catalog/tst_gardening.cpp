// Finding and tidying a catalogue through the window: the filter box and its count, the context
// menus of the subjects and the location, a subject or location renamed, merged or removed in
// every picture, a file that fails in the middle, a run stopped, and the undo of the whole run.

#include "catalogfixture.h"

#include "combobox.h"
#include "recordgardening.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Four names with fields name;date;location;description;subjects. sea is in Anna and Cat, family
// is in Anna and Ben, Bay is the location of Anna, Cat and Dan, and Hill is Ben's. Tests compare
// the folder's contents with this list in this order.
const QStringList pictures{
    u"Anna;2001-5-4;Bay;swim;sea;family.jpg"_s,
    u"Ben;2001-5-5;Hill;walk;family.jpg"_s,
    u"Cat;2001-5-6;Bay;boat trip;ocean;sea.jpg"_s,
    u"Dan;2001-5-7;Bay;rest;beach.jpg"_s,
};

// A file service that, at its `stopAt`-th rename, presses Stop on the progress of `window`.
class StoppingFileService : public SwitchableFileService
{
public:
    // The window whose progress dialog is searched; it has to be set before the stopAt-th rename.
    QWidget *window = nullptr;
    // The default of -1 never equals the count, which starts at 1, so by default nothing is
    // stopped.
    int stopAt = -1;
    int renames = 0;

    // Counts every rename. On the stopAt-th it cancels the gardeningProgress dialog if one exists,
    // then still performs that rename, so the run ends after it.
    Status rename(const QString &folder, const QString &name, const QString &newName) override
    {
        if (++renames == stopAt)
            if (auto *progress = window->findChild<QProgressDialog *>(u"gardeningProgress"_s))
                progress->cancel();
        return SwitchableFileService::rename(folder, name, newName);
    }
};

} // namespace

// Tests of the filter box and of renaming, merging or removing a value across the whole folder.
// Each test starts from the four pictures written in init.
class tst_Gardening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void filterBoxNarrowsTheListAndCounts_data();
    void filterBoxNarrowsTheListAndCounts();
    void ctrlFReachesTheFilterAndEscapeShowsAll();
    void contextMenuShowsOnlyASubjectThenALocation();
    void savingInAFilteredListMovesToTheNextShownPicture();
    void renameMergeOrRemoveInEveryPicture_data();
    void renameMergeOrRemoveInEveryPicture();
    void keepingTheNamesChangesNothing();
    void aFileThatFailsIsSkippedAndNamed();
    void stoppingKeepsWhatWasDoneUndoable();
    void theWholeRunIsUndoneAndRedoneAsOneStep();
    void undoIsRefusedWhenAFileWasRenamedSince();
    void aFilteredListDuringARename();

private:
    QString folder() const { return m_folder->path(); }
    // Remembers the folder only here, so a test can add files in the folder before the window
    // lists it.
    tarvik &open();
    // Right-clicks `widget` at `position` and takes the action whose text begins with `text`.
    void chooseFromMenu(QWidget *widget, QPoint position, const QString &text);
    // Finds the subject's row in the known list, scrolls it into view and opens the menu at its
    // centre.
    void chooseForSubject(tarvik &window, const QString &subject, const QString &text);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    // One file time shared by every file the tests write.
    const QDateTime m_fileTime{QDate(2004, 5, 6), QTime(9, 15)};
};

void tst_Gardening::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(writePictures(folder(), pictures, m_fileTime));
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_Gardening::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

tarvik &tst_Gardening::open()
{
    m_fixture->remember(folder());
    return m_fixture->open();
}

// Sends a mouse context-menu event straight to the widget instead of a right click. It then waits
// until the active popup is a QMenu and clicks the first action whose text starts with text, or
// fails the test when none does.
void tst_Gardening::chooseFromMenu(QWidget *widget, QPoint position, const QString &text)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &event);
    QMenu *menu = nullptr;
    // The assignment inside QTRY_VERIFY is retried until the popup appears, which leaves menu set
    // to it.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(text)) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    QFAIL(qPrintable(u"no menu entry "_s + text));
}

void tst_Gardening::chooseForSubject(tarvik &window, const QString &subject, const QString &text)
{
    // indexOf gives -1 for a subject the list does not hold, and the QVERIFY then stops the test.
    const int row = int(itemTexts(*window.sublist).indexOf(subject));
    QVERIFY(row >= 0);
    QListWidgetItem *item = window.sublist->item(row);
    window.sublist->scrollToItem(item);
    chooseFromMenu(window.sublist->viewport(), window.sublist->visualItemRect(item).center(), text);
}

// Each row gives a filter text and the names it must leave listed. The rows cover a subject: term,
// a location: term (bay matches Bay), a bare word matched against the description, two terms that
// must both match, and a term matching nothing.
void tst_Gardening::filterBoxNarrowsTheListAndCounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("subject") << u"subject:sea"_s << QStringList{pictures[0], pictures[2]};
    QTest::newRow("location") << u"location:bay"_s
                              << QStringList{pictures[0], pictures[2], pictures[3]};
    QTest::newRow("word of a description") << u"trip"_s << QStringList{pictures[2]};
    QTest::newRow("subject and location")
        << u"subject:family location:Bay"_s << QStringList{pictures[0]};
    QTest::newRow("nothing matches") << u"subject:snow"_s << QStringList();
}

void tst_Gardening::filterBoxNarrowsTheListAndCounts()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    tarvik &window = open();
    // Without a filter, the count label is empty.
    QVERIFY(window.filtercount->text().isEmpty());

    window.filterbox->setFocus();
    QTest::keyClicks(window.filterbox, typed);
    QCOMPARE(listed(*window.File1), shown);
    // The count reads, for example, 2 of 4 pictures for subject:sea: shown pictures against all in
    // the folder.
    QCOMPARE(window.filtercount->text(), u"%1 of 4 pictures"_s.arg(shown.size()));
    QVERIFY(window.filtercount->isVisible());
    // The known lists still hold every listed picture's values.
    QCOMPARE(itemTexts(*window.sublist),
             (QStringList{u"sea"_s, u"family"_s, u"ocean"_s, u"beach"_s}));
}

void tst_Gardening::ctrlFReachesTheFilterAndEscapeShowsAll()
{
    tarvik &window = open();
    QVERIFY(clickFile(*window.File1, pictures[2]));
    // Ctrl+F is sent to the window as a whole, not to the box, so the shortcut is what moves the
    // focus.
    QTest::keyClick(window.windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(window.filterbox->hasFocus());
    QTest::keyClicks(window.filterbox, u"subject:sea"_s);
    QCOMPARE(window.File1->ListCount(), 2);
    // The selected picture is still shown, and still selected.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), pictures[2]);

    QTest::keyClick(window.filterbox, Qt::Key_Escape);
    QCOMPARE(window.filterbox->text(), QString());
    // Escape empties the box, so every file in the folder is listed again and the count is blank.
    QCOMPARE(listed(*window.File1), namesIn(folder()));
    QVERIFY(window.filtercount->text().isEmpty());
    QVERIFY(window.isVisible());
}

void tst_Gardening::contextMenuShowsOnlyASubjectThenALocation()
{
    tarvik &window = open();
    // Show only on a subject writes its term into the filter box.
    chooseForSubject(window, u"family"_s, u"Show only"_s);
    QCOMPARE(window.filterbox->text(), u"subject:family"_s);
    QCOMPARE(listed(*window.File1), (QStringList{pictures[0], pictures[1]}));

    // Setting the combo's text gives the location menu its value; the menu comes from the combo's
    // line edit.
    window.piclocation->setText(u"Bay"_s);
    QLineEdit *edit = window.piclocation->lineEdit();
    chooseFromMenu(edit, edit->rect().center(), u"Show only"_s);
    // The location term is appended to the subject term, so both must match and only Anna is left.
    QCOMPARE(window.filterbox->text(), u"subject:family location:Bay"_s);
    QCOMPARE(listed(*window.File1), QStringList{pictures[0]});
    QCOMPARE(window.filtercount->text(), u"1 of 4 pictures"_s);
}

void tst_Gardening::savingInAFilteredListMovesToTheNextShownPicture()
{
    tarvik &window = open();
    window.filterbox->setText(u"location:Bay"_s);
    QCOMPARE(window.File1->ListCount(), 3);
    QVERIFY(clickFile(*window.File1, pictures[0]));

    // Anna moves to the hill: she leaves the list, and Cat, the next shown, is selected.
    window.piclocation->setFocus();
    window.piclocation->lineEdit()->selectAll();
    QTest::keyClicks(window.piclocation->lineEdit(), u"Hill"_s);
    // With the save, Anna's name changes to Hill and she drops out of the location:Bay list.
    QTest::mouseClick(static_cast<QWidget *>(window.update), Qt::LeftButton);
    QVERIFY(QFile::exists(QDir(folder()).filePath(u"Anna;2001-5-4;Hill;swim;sea;family.jpg"_s)));
    QCOMPARE(listed(*window.File1), (QStringList{pictures[2], pictures[3]}));
    QCOMPARE(window.File1->List(window.File1->ListIndex()), pictures[2]);
    // The count follows the list at once: 2 of 4 after Anna left.
    QCOMPARE(window.filtercount->text(), u"2 of 4 pictures"_s);

    // A save that keeps the picture in the list moves on as ever.
    QTest::keyClicks(window.picdescription, u"!"_s);
    QTest::mouseClick(static_cast<QWidget *>(window.update), Qt::LeftButton);
    QCOMPARE(window.File1->List(window.File1->ListIndex()), pictures[3]);
}

// Each row gives whether a subject or the location is changed, the value, the menu entry, the text
// answering the rename prompt, and the expected names. Renaming sea to ocean in Cat, which already
// holds ocean, leaves a single ocean. Removing a location leaves its field empty.
void tst_Gardening::renameMergeOrRemoveInEveryPicture_data()
{
    QTest::addColumn<bool>("subject");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("menuEntry");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("rename a subject")
        << true << u"sea"_s << u"Rename"_s << u"coast"_s
        << QStringList{u"Anna;2001-5-4;Bay;swim;coast;family.jpg"_s, pictures[1],
                       u"Cat;2001-5-6;Bay;boat trip;ocean;coast.jpg"_s, pictures[3]};
    QTest::newRow("merge a subject into one listed before")
        << true << u"sea"_s << u"Rename"_s << u"ocean"_s
        << QStringList{u"Anna;2001-5-4;Bay;swim;ocean;family.jpg"_s, pictures[1],
                       u"Cat;2001-5-6;Bay;boat trip;ocean.jpg"_s, pictures[3]};
    QTest::newRow("remove a subject")
        << true << u"family"_s << u"Remove"_s << QString()
        << QStringList{u"Anna;2001-5-4;Bay;swim;sea.jpg"_s, u"Ben;2001-5-5;Hill;walk.jpg"_s,
                       pictures[2], pictures[3]};
    QTest::newRow("rename a location")
        << false << u"Bay"_s << u"Rename"_s << u"Cove"_s
        << QStringList{u"Anna;2001-5-4;Cove;swim;sea;family.jpg"_s, pictures[1],
                       u"Cat;2001-5-6;Cove;boat trip;ocean;sea.jpg"_s,
                       u"Dan;2001-5-7;Cove;rest;beach.jpg"_s};
    QTest::newRow("remove a location")
        << false << u"Hill"_s << u"Remove"_s << QString()
        << QStringList{pictures[0], u"Ben;2001-5-5;;walk;family.jpg"_s, pictures[2], pictures[3]};
}

void tst_Gardening::renameMergeOrRemoveInEveryPicture()
{
    QFETCH(bool, subject);
    QFETCH(QString, value);
    QFETCH(QString, menuEntry);
    QFETCH(QString, entered);
    QFETCH(QStringList, names);
    tarvik &window = open();
    // texts answers the prompt for the new value; answers confirms the run.
    m_fixture->questioner.texts = {entered};
    m_fixture->questioner.answers = {true};

    if (subject) {
        chooseForSubject(window, value, menuEntry);
    } else {
        window.piclocation->setText(value);
        QLineEdit *edit = window.piclocation->lineEdit();
        chooseFromMenu(edit, edit->rect().center(), menuEntry);
    }
    QTRY_COMPARE(namesIn(folder()), names);
    QCOMPARE(listed(*window.File1), names);
    // The count was told before anything changed.
    const QString question = m_fixture->questioner.asked.last().text;
    // Counts the expected names that are not in the original list, meaning the pictures renamed,
    // and checks the question stated that number.
    const qsizetype changed = std::count_if(
        names.cbegin(), names.cend(), [](const QString &name) { return !pictures.contains(name); });
    QVERIFY2(question.contains(u"renames %1 picture"_s.arg(changed)), qPrintable(question));
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    // The known lists were read again.
    if (subject && !entered.isEmpty())
        QVERIFY(!itemTexts(*window.sublist).contains(value));
}

// Declining the confirmation after giving the new value leaves every file as it was, with both
// questions asked.
void tst_Gardening::keepingTheNamesChangesNothing()
{
    tarvik &window = open();
    m_fixture->questioner.texts = {u"coast"_s};
    m_fixture->questioner.answers = {false};
    chooseForSubject(window, u"sea"_s, u"Rename"_s);
    QTRY_COMPARE(m_fixture->questioner.asked.size(), 2);
    QCOMPARE(namesIn(folder()), pictures);
}

void tst_Gardening::aFileThatFailsIsSkippedAndNamed()
{
    // Cat's new name is taken by another file: Cat is skipped, Anna renamed.
    const QString taken = u"Cat;2001-5-6;Bay;boat trip;ocean;coast.jpg"_s;
    QVERIFY(writePictures(folder(), {taken}, m_fileTime));
    tarvik &window = open();
    m_fixture->questioner.texts = {u"coast"_s};
    m_fixture->questioner.answers = {true};
    chooseForSubject(window, u"sea"_s, u"Rename"_s);

    QTRY_COMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY(QFile::exists(QDir(folder()).filePath(u"Anna;2001-5-4;Bay;swim;coast;family.jpg"_s)));
    QVERIFY(QFile::exists(QDir(folder()).filePath(pictures[2])));
    const QString message = m_fixture->reporter.messages.first();
    // One summary message gives the count done and names the file skipped.
    QVERIFY2(message.contains(u"1 picture renamed"_s), qPrintable(message));
    QVERIFY2(message.contains(pictures[2]), qPrintable(message));
}

// Builds a window on a copy of the fixture's host with only the file service replaced by the
// stopping one. The window lives on the stack, so it is destroyed when the test returns.
void tst_Gardening::stoppingKeepsWhatWasDoneUndoable()
{
    StoppingFileService files;
    m_fixture->remember(folder());
    CatalogHost host = m_fixture->host();
    CatalogHost stopping{
        files,         host.pictures,   host.settings, host.reporter, host.systemInformation,
        host.launcher, host.questioner, host.watcher};
    tarvik window(stopping);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Set once the window exists, and before the run starts.
    files.window = &window;
    files.stopAt = 2;
    m_fixture->questioner.answers = {true};
    // renameEverywhere is called directly, without the menu, so only the confirmation needs an
    // answer.
    window.renameEverywhere(
        {.field = GardenChange::Field::Location, .from = u"Bay"_s, .to = u"Cove"_s});

    // Stop was pressed during the second rename: two done, the third left.
    QStringList expected = pictures;
    expected[0] = u"Anna;2001-5-4;Cove;swim;sea;family.jpg"_s;
    expected[2] = u"Cat;2001-5-6;Cove;boat trip;ocean;sea.jpg"_s;
    // With stopAt 2, Anna and Cat were renamed and Dan kept Bay.
    QCOMPARE(namesIn(folder()), expected);
    QVERIFY(m_fixture->reporter.messages.last().contains(u"Stopped before 1 picture"_s));

    // Ctrl+Z undoes the two renames that were done, bringing back every original name.
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(namesIn(folder()), pictures);
}

void tst_Gardening::theWholeRunIsUndoneAndRedoneAsOneStep()
{
    tarvik &window = open();
    m_fixture->questioner.answers = {true};
    window.renameEverywhere(
        {.field = GardenChange::Field::Location, .from = u"Bay"_s, .to = u"Cove"_s});
    const QStringList renamed = namesIn(folder());
    QCOMPARE(renamed.filter(u";Cove;"_s).size(), 3);
    // The title reports the run, and later its undo, with the count of 3 pictures.
    QCOMPARE(window.windowTitle(), u"Tarvik tool \u2014 renamed: 3 pictures"_s);

    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(namesIn(folder()), pictures);
    QCOMPARE(window.windowTitle(), u"Tarvik tool \u2014 undone: 3 pictures renamed"_s);

    // Ctrl+Y redoes all three renames, and the list shows the redone names.
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(namesIn(folder()), renamed);
    QCOMPARE(listed(*window.File1), renamed);
}

void tst_Gardening::undoIsRefusedWhenAFileWasRenamedSince()
{
    tarvik &window = open();
    m_fixture->questioner.answers = {true};
    // With only from given, the run removes sea; Cat's name without sea is the one this test then
    // moves away.
    window.renameEverywhere({.from = u"sea"_s});
    // Another program renames one of the files.
    const QString moved = u"Cat;2001-5-6;Bay;boat trip;ocean.jpg"_s;
    // Another program renames Cat's file to x.jpg, so the undo refuses the whole run and leaves
    // Anna's renamed file as well.
    QVERIFY(QFile::rename(QDir(folder()).filePath(moved), QDir(folder()).filePath(u"x.jpg"_s)));
    const QStringList before = namesIn(folder());

    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY(m_fixture->reporter.messages.first().startsWith(
        u"The renaming was not undone, and nothing was changed."_s));
    QCOMPARE(namesIn(folder()), before);
}

// A rename run while the list is filtered on the value being renamed.
void tst_Gardening::aFilteredListDuringARename()
{
    tarvik &window = open();
    window.filterbox->setText(u"subject:sea"_s);
    QVERIFY(clickFile(*window.File1, pictures[2]));
    m_fixture->questioner.answers = {true};
    window.renameEverywhere({.from = u"sea"_s, .to = u"coast"_s});

    // Both renamed pictures no longer carry "sea": the list empties, the count tells it.
    QCOMPARE(window.File1->ListCount(), 0);
    QCOMPARE(window.filtercount->text(), u"0 of 4 pictures"_s);
    // Escape clears the filter, then the new subject is filtered on to find both renamed pictures.
    QTest::keyClick(window.filterbox, Qt::Key_Escape);
    window.filterbox->setText(u"subject:coast"_s);
    QCOMPARE(listed(*window.File1), (QStringList{u"Anna;2001-5-4;Bay;swim;coast;family.jpg"_s,
                                                 u"Cat;2001-5-6;Bay;boat trip;ocean;coast.jpg"_s}));
}

QTEST_MAIN(tst_Gardening)
#include "tst_gardening.moc"
