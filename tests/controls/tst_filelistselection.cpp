// The file list's selection: Click once per click or keyboard move, a selection that stays until
// another entry is chosen, and several entries selected that follow the program's renames.

#include "fakefileservice.h"
#include "filelist.h"
#include "filelistfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Renames = QList<std::pair<QString, QString>>;

namespace {

// Left-clicks the centre of the row's rectangle. If that centre is outside the viewport, the
// QVERIFY records a failure but returns only from this helper.
void clickEntry(FileList &list, int row)
{
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    QVERIFY(list.viewport()->rect().contains(rect.center()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

// A list of the five entries a.jpg to e.jpg of a folder of their own.
struct FiveEntries
{
    // model is built from the service and list from model, in the order the members are declared.
    // The list is therefore also destroyed before the model it uses.
    explicit FiveEntries(FileService &files) : model(files), list(model) {}

    // Returns false when no temporary folder could be made. Otherwise it writes the five files and
    // shows the list over them.
    bool listed()
    {
        if (!dir.isValid())
            return false;
        createFiles(dir.path(), {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
        return showListing(list, dir.path());
    }
    // Renames the file on disk only. The caller tells the model of the change with takeRenames.
    bool rename(const QString &before, const QString &after)
    {
        return QFile::rename(QDir(dir.path()).filePath(before), QDir(dir.path()).filePath(after));
    }

    // The structured bindings auto &[dir, model, list] depend on this order of the members.
    QTemporaryDir dir;
    FolderModel model;
    FileList list;
};

} // namespace

class tst_FileListSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mouseClickRaisesClickOncePerClick();
    void keyboardMoveRaisesClick();
    void firstKeyAfterFocusSelectsTheEntryUnderTheCursor();
    void controlClickKeepsTheSelection();
    void settingListIndexRaisesClick();
    void renamedEntryMovesAndSelectionFollowsItsName_data();
    void renamedEntryMovesAndSelectionFollowsItsName();
    void hiddenSelectionFollowsRenamesThatLeaveTheListAsItWas();
    void severalSelectedFollowTheirRenames_data();
    void severalSelectedFollowTheirRenames();

private:
    // Shared by every test function in this object.
    FakeFileService m_files;
};

void tst_FileListSelection::mouseClickRaisesClickOncePerClick()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg", "c.jpg"});

    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(showListing(list, dir.path()));
    QSignalSpy clicks(&list, &FileList::Click);

    clickEntry(list, 1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(list.ListIndex(), 1);

    // Clicking the entry that is already selected raises Click again, and the index stays the
    // same.
    clickEntry(list, 1);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(list.ListIndex(), 1);

    clickEntry(list, 2);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(list.ListIndex(), 2);

    // Only the left button selects; the others leave selection and Click alone.
    const QRect first = list.visualRect(list.model()->index(0, 0));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, first.center());
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(list.ListIndex(), 2);
}

void tst_FileListSelection::keyboardMoveRaisesClick()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});

    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(showListing(list, dir.path()));
    // The spy is made after this call, so the Click it raises is not counted.
    list.setListIndex(0);
    QSignalSpy clicks(&list, &FileList::Click);

    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(list.ListIndex(), 1);

    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(list.ListIndex(), 2);

    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(list.ListIndex(), 3);

    // At the end the arrow moves nothing, so nothing is clicked.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(list.ListIndex(), 3);

    // Home jumps back to the first row and counts as a move, so it raises the fourth Click.
    QTest::keyClick(&list, Qt::Key_Home);
    QCOMPARE(clicks.count(), 4);
    QCOMPARE(list.ListIndex(), 0);
}

void tst_FileListSelection::firstKeyAfterFocusSelectsTheEntryUnderTheCursor()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg"});
    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(showListing(list, dir.path()));
    list.setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(&list, &FileList::Click);

    // Taking the focus puts the cursor on the first entry; Home stays there, and selects it.
    QTest::keyClick(&list, Qt::Key_Home);
    QCOMPARE(list.ListIndex(), 0);
    // Click is raised even though the cursor did not move.
    QCOMPARE(clicks.count(), 1);
}

void tst_FileListSelection::controlClickKeepsTheSelection()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg"});
    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(showListing(list, dir.path()));
    list.setListIndex(0);

    const QModelIndex first = list.model()->index(0, 0);
    // A Ctrl+click and a Ctrl+Space on the selected entry leave it selected: the index stays 0
    // instead of falling to -1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualRect(first).center());
    QCOMPARE(list.ListIndex(), 0);
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(list.ListIndex(), 0);
}

void tst_FileListSelection::settingListIndexRaisesClick()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg", "c.jpg"});

    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(list.setPath(dir.path()).ok());
    // Starts at -2 so that it can be told apart both from "no selection" (-1) and from the slot
    // never running.
    int indexSeenByClick = -2;
    // Reads the index while Click is being emitted, which shows the index is already set when the
    // signal fires.
    connect(&list, &FileList::Click, this, [&] { indexSeenByClick = list.ListIndex(); });
    QSignalSpy clicks(&list, &FileList::Click);

    list.setListIndex(2);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(indexSeenByClick, 2);
    QCOMPARE(list.ListIndex(), 2);

    // Setting the same index again raises Click again.
    list.setListIndex(2);
    QCOMPARE(clicks.count(), 2);

    // Clearing the selection with -1 raises no Click.
    list.setListIndex(-1);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(list.ListIndex(), -1);
}

void tst_FileListSelection::renamedEntryMovesAndSelectionFollowsItsName_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("listed");
    // The entry selected afterwards; empty when nothing is.
    QTest::addColumn<QString>("stillSelected");

    // Row 2 is c.jpg. b.jpg becomes x.jpg and moves to the end, so c.jpg moves up to row 1 and
    // stays selected.
    QTest::newRow("moves down past the selection")
        << 2 << "b.jpg"
        << "x.jpg" << QStringList{"a.jpg", "c.jpg", "d.jpg", "e.jpg", "x.jpg"} << "c.jpg";
    // Row 1 is b.jpg. e.jpg becomes a1.jpg and lands at row 1, so b.jpg moves down to row 2 and
    // stays selected.
    QTest::newRow("moves up past the selection")
        << 1 << "e.jpg"
        << "a1.jpg" << QStringList{"a.jpg", "a1.jpg", "b.jpg", "c.jpg", "d.jpg"} << "b.jpg";
    // c.jpg becomes d1.jpg and lands after d.jpg. The selected a.jpg at row 0 is not touched.
    QTest::newRow("moves beyond the selection")
        << 0 << "c.jpg"
        << "d1.jpg" << QStringList{"a.jpg", "b.jpg", "d.jpg", "d1.jpg", "e.jpg"} << "a.jpg";
    // b1.jpg sorts where b.jpg stood, so no row moves and d.jpg stays at row 3.
    QTest::newRow("stays in its place")
        << 3 << "b.jpg"
        << "b1.jpg" << QStringList{"a.jpg", "b1.jpg", "c.jpg", "d.jpg", "e.jpg"} << "d.jpg";
    // The selection follows the old name, not the file, so once b.jpg is renamed nothing is
    // selected.
    QTest::newRow("the selected entry renamed: nothing is selected")
        << 1 << "b.jpg"
        << "z.jpg" << QStringList{"a.jpg", "c.jpg", "d.jpg", "e.jpg", "z.jpg"} << QString();
}

void tst_FileListSelection::renamedEntryMovesAndSelectionFollowsItsName()
{
    QFETCH(int, selected);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, listed);
    QFETCH(QString, stillSelected);

    FiveEntries shown(m_files);
    QVERIFY(shown.listed());
    auto &[dir, model, list] = shown;
    list.setListIndex(selected);
    QSignalSpy clicks(&list, &FileList::Click);

    // The file is renamed on disk first, so the Refresh at the end reads the same names that
    // takeRenames gave the model.
    QVERIFY(shown.rename(before, after));
    // takeRenames tells the model of the rename without reading the folder again.
    model.takeRenames({{before, after}});

    QCOMPARE(entries(list), listed);
    QCOMPARE(list.AllNames(), listed);
    // What the view shows for each row is the list's name there.
    for (int row = 0; row < listed.size(); ++row)
        QCOMPARE(list.model()->index(row, 0).data().toString(), listed.at(row));
    QCOMPARE(list.ListIndex() >= 0 ? list.List(list.ListIndex()) : QString(), stillSelected);
    // A selection that is carried along, or lost, by a rename raises no Click.
    QCOMPARE(clicks.count(), 0);
    // The list read afresh agrees.
    QVERIFY(list.Refresh().ok());
    QCOMPARE(entries(list), listed);
}

void tst_FileListSelection::severalSelectedFollowTheirRenames_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<Renames>("renames");
    QTest::addColumn<QStringList>("stillSelected");

    QTest::newRow("one of them moves past the other")
        << QStringList{"b.jpg", "d.jpg"} << Renames{{"b.jpg", "x.jpg"}}
        << QStringList{"d.jpg", "x.jpg"};
    QTest::newRow("another moves across them")
        << QStringList{"b.jpg", "d.jpg"} << Renames{{"e.jpg", "a1.jpg"}}
        << QStringList{"b.jpg", "d.jpg"};
    // The selected names come back in list order, so y.jpg comes before z.jpg.
    QTest::newRow("both renamed at once")
        << QStringList{"a.jpg", "c.jpg"} << Renames{{"a.jpg", "z.jpg"}, {"c.jpg", "y.jpg"}}
        << QStringList{"y.jpg", "z.jpg"};
}

void tst_FileListSelection::severalSelectedFollowTheirRenames()
{
    QFETCH(QStringList, selected);
    QFETCH(Renames, renames);
    QFETCH(QStringList, stillSelected);

    FiveEntries shown(m_files);
    QVERIFY(shown.listed());
    auto &[dir, model, list] = shown;
    // Selects several names without raising Click; the second argument, the first selected name,
    // is passed as the current one.
    list.selectQuietly(selected, selected.first());
    QCOMPARE(list.SelectedNames(), selected);
    QSignalSpy clicks(&list, &FileList::Click);

    // Every rename is made on disk before the model is told of all of them in a single call.
    for (const auto &[before, after] : std::as_const(renames))
        QVERIFY(shown.rename(before, after));
    model.takeRenames(renames);

    QCOMPARE(list.SelectedNames(), stillSelected);
    QCOMPARE(clicks.count(), 0);
}

void tst_FileListSelection::hiddenSelectionFollowsRenamesThatLeaveTheListAsItWas()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg", "c.jpg"});
    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(showListing(list, dir.path()));
    list.setListIndex(0);
    // The filter returns the rows to show, here only the row of c.jpg. This hides the selected
    // a.jpg, so ListIndex reads -1.
    list.setRowFilter(
        [](const QStringList &names) { return QList<qsizetype>{names.indexOf("c.jpg")}; });
    QCOMPARE(list.ListIndex(), -1);

    // The two pictures swap their names: the list holds the same names as before.
    model.takeRenames({{"a.jpg", "t.jpg"}, {"b.jpg", "a.jpg"}, {"t.jpg", "b.jpg"}});
    QCOMPARE(list.AllNames(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));

    // Shown again, the picture that was selected is selected under its new name.
    list.setRowFilter({});
    // Once the filter is cleared, row 1 is selected. That row is b.jpg, the name that the file
    // selected as a.jpg now has.
    QCOMPARE(list.ListIndex(), 1);
}

QTEST_MAIN(tst_FileListSelection)
#include "tst_filelistselection.moc"
