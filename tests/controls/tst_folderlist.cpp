/*
 * Tests FolderList and DriveList against a folder tree in a temporary folder that init rebuilds
 * before each test, with a FakeFileService whose failing flag and drive list the tests set to make
 * reads fail or to supply volumes. FolderList shows the folders from the root down to its path,
 * then the visible sub-folders; a double-click or Return raises Open, which openOnRequest answers
 * with openCurrent, as the window does. Change is expected only when the path really moves, and a
 * failed read leaves the path and the rows as they were. The DriveList tests check Refresh, the
 * chosen ListIndex and when Change is raised.
 */
#include "drivelist.h"
#include "fakefileservice.h"
#include "folderlist.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The texts of every row, in row order, so a comparison checks the order as well as the names.
QStringList entries(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// The folder names from the root down to `folder`, the root as written.
QStringList chainOf(const QString &folder)
{
    // SkipEmptyParts drops the empty piece before a leading slash: "/tmp/x" gives "tmp", "x", and
    // with the root "/" prepended the chain is "/", "tmp", "x".
    QStringList chain = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    chain.prepend(QDir::toNativeSeparators(QDir::rootPath()));
    return chain;
}

int rowOf(const QListWidget &list, const QString &text)
{
    const QList<QListWidgetItem *> found = list.findItems(text, Qt::MatchExactly);
    // The last match is taken because a name can stand both in the chain above and among the
    // sub-folders below it; the sub-folder row is the later one.
    return found.isEmpty() ? -1 : list.row(found.last());
}

// Opens what the user asks to open, as the window does, keeping the messages of the failures.
void openOnRequest(FolderList &list, QStringList &failures)
{
    // The list is the context object, so the connection goes when the list is destroyed; failures
    // is captured by reference and collects each error message openCurrent returns.
    QObject::connect(&list, &FolderList::Open, &list, [&list, &failures] {
        if (const Status opened = list.openCurrent(); !opened)
            failures.append(opened.error());
    });
}

void doubleClickRow(QListWidget &list, int row)
{
    // QVERIFY returns from this helper only: the failure is recorded, but the caller's next lines
    // still run.
    QVERIFY(row >= 0);
    // Scrolling first makes the row's rect one inside the viewport, so the double-click lands on
    // that row and not on whatever lies at a stale position.
    list.scrollToItem(list.item(row));
    const QRect rect = list.visualItemRect(list.item(row));
    QVERIFY(list.viewport()->rect().contains(rect.center()));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class tst_FolderList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void showsChainThenSubFolders();
    void doubleClickOpensFolder();
    void enterOpensFolder();
    void folderNamedLikeAResourceOpens();
    void openingSameFolderRaisesNothing();
    void unreadableFolderKeepsPreviousPath();
    void openingVanishedFolderReportsFailure();
    void lostFocusWithinWindow();
    void driveListChoosesVolumes();
    void driveListStartsAtCurrentFolder();
    void driveListRefreshKeepsChoice();
    void driveListUnreadableIsEmpty();

private:
    // Kept for the whole run and shared by all tests; init resets its failing flag and drive list.
    FakeFileService m_files;
    // Made once for the test object, so anything a test leaves in it is seen by the tests after
    // it.
    QTemporaryDir m_dir;
    QString m_root;
};

void tst_FolderList::init()
{
    // The fake's fields outlive each test, so a test that set failing or drives must not affect
    // the next.
    m_files.failing = false;
    m_files.drives.clear();
    QVERIFY(m_dir.isValid());
    // Cleaned so that comparisons with list.Path(), which the tests expect in cleaned form, match
    // character for character.
    m_root = QDir::cleanPath(m_dir.path());
    QDir root(m_root);
    // Emptying b leaves "inner" as its only sub-folder, which doubleClickOpensFolder expects;
    // mkpath below creates it again.
    QDir(m_root + QStringLiteral("/b")).removeRecursively();
    // The names test the order "A", "b", "c9", "c10" expected below (case ignored, numbers by
    // value), and ".hidden" tests that hidden folders are left out; mkpath also succeeds for
    // folders that exist, and recreates c9 after a test removes it.
    for (const char *name : {"b/inner", "A", "c10", "c9", ".hidden"})
        QVERIFY(root.mkpath(QString::fromLatin1(name)));
    // A file in the root, so the expected rows show that files are not listed.
    QFile file(root.filePath(QStringLiteral("picture.jpg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void tst_FolderList::showsChainThenSubFolders()
{
    FolderList list(m_files);
    // A path through ".." must come back as the folder it names, here the root itself.
    QVERIFY(list.setPath(m_root + QStringLiteral("/c9/..")).ok());

    QCOMPARE(list.Path(), m_root);
    // Hidden folders are left out, as a file manager does.
    QCOMPARE(entries(list), chainOf(m_root) + QStringList({"A", "b", "c9", "c10"}));
    // The current folder is the entry highlighted.
    QCOMPARE(list.currentRow(), int(chainOf(m_root).size()) - 1);
}

void tst_FolderList::doubleClickOpensFolder()
{
    FolderList list(m_files);
    QStringList failures;
    openOnRequest(list, failures);
    QVERIFY(list.setPath(m_root).ok());
    // Large enough to show the rows that the double-clicks below aim at.
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QString pathSeenByChange;
    // Read inside the handler, this shows that Path already holds the new folder when Change is
    // raised.
    connect(&list, &FolderList::Change, this, [&] { pathSeenByChange = list.Path(); });
    QSignalSpy changes(&list, &FolderList::Change);

    doubleClickRow(list, rowOf(list, QStringLiteral("b")));

    const QString opened = m_root + QStringLiteral("/b");
    QCOMPARE(list.Path(), opened);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(pathSeenByChange, opened);
    QCOMPARE(entries(list), chainOf(opened) + QStringList{"inner"});

    // Back up the chain to the parent.
    doubleClickRow(list, rowOf(list, QFileInfo(m_root).fileName()));
    QCOMPARE(list.Path(), m_root);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(failures, QStringList());
}

void tst_FolderList::enterOpensFolder()
{
    FolderList list(m_files);
    QStringList failures;
    openOnRequest(list, failures);
    QVERIFY(list.setPath(m_root).ok());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &FolderList::Change);
    QSignalSpy requests(&list, &FolderList::Open);

    // Return on the selected row raises Open once; the connected handler then opens it.
    list.setCurrentRow(rowOf(list, QStringLiteral("c10")));
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.Path(), m_root + QStringLiteral("/c10"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(failures, QStringList());
}

void tst_FolderList::folderNamedLikeAResourceOpens()
{
    // Qt takes a path that begins with ":" for one of its resources: the sub-folder's path must be
    // the folder's own, never the bare name.
    const QString name = QStringLiteral(":colon");
    // A folder on disk whose name begins with ":".
    QVERIFY(QDir().mkpath(m_root + u'/' + name));
    FolderList list(m_files);
    QStringList failures;
    openOnRequest(list, failures);
    QVERIFY(list.setPath(m_root).ok());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QVERIFY(rowOf(list, name) >= 0);
    list.setCurrentRow(rowOf(list, name));
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(failures, QStringList());
    QCOMPARE(list.Path(), m_root + u'/' + name);
    // Removed because the temporary folder outlives this test, and later tests expect the root's
    // usual rows only.
    QVERIFY(QDir(m_root + u'/' + name).removeRecursively());
}

void tst_FolderList::openingSameFolderRaisesNothing()
{
    FolderList list(m_files);
    QStringList failures;
    openOnRequest(list, failures);
    QVERIFY(list.setPath(m_root).ok());
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &FolderList::Change);

    // Double-clicking the row of the current folder in the chain, and then setting the same path
    // with a trailing slash, both leave the path unchanged, so no Change is raised.
    doubleClickRow(list, rowOf(list, QFileInfo(m_root).fileName()));
    QVERIFY(list.setPath(m_root + QStringLiteral("/")).ok());
    QCOMPARE(list.Path(), m_root);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(failures, QStringList());
}

void tst_FolderList::unreadableFolderKeepsPreviousPath()
{
    FolderList list(m_files);
    QVERIFY(list.setPath(m_root).ok());
    const QStringList before = entries(list);
    QSignalSpy changes(&list, &FolderList::Change);

    const QString missing = m_root + QStringLiteral("/missing");
    const Status failed = list.setPath(missing);
    QVERIFY(!failed.ok());
    // The error message names the path that could not be read.
    QVERIFY(failed.error().contains(missing));

    // With the fake failing, even the existing folder "A" cannot be read.
    m_files.failing = true;
    QVERIFY(!list.setPath(m_root + QStringLiteral("/A")).ok());

    QCOMPARE(list.Path(), m_root);
    QCOMPARE(entries(list), before);
    QCOMPARE(changes.count(), 0);
}

void tst_FolderList::openingVanishedFolderReportsFailure()
{
    FolderList list(m_files);
    QStringList failures;
    openOnRequest(list, failures);
    QVERIFY(list.setPath(m_root).ok());
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &FolderList::Change);

    // Removed after the rows were listed, so the row for c9 is still shown but opening it fails.
    QVERIFY(QDir(m_root).rmdir(QStringLiteral("c9")));
    doubleClickRow(list, rowOf(list, QStringLiteral("c9")));

    // One failure, reported through openCurrent's error, and the path stays on the root.
    QCOMPARE(failures.count(), 1);
    QVERIFY(failures.at(0).contains(m_root + QStringLiteral("/c9")));
    QCOMPARE(list.Path(), m_root);
    QCOMPARE(changes.count(), 0);
}

void tst_FolderList::lostFocusWithinWindow()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Added to the window's layout, so the window owns the list and the edit and deletes them.
    auto *list = new FolderList(m_files);
    auto *edit = new QLineEdit;
    layout->addWidget(list);
    layout->addWidget(edit);
    QVERIFY(list->setPath(m_root).ok());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // Spied only after the list holds the focus, so setting it up raises nothing counted here.
    QSignalSpy lostFocus(list, &FolderList::LostFocus);

    // Another window taking the activation is not a loss within the window.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(lostFocus.count(), 0);

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(lostFocus.count(), 0);

    // Moving the focus to another control in the same window is the one loss counted.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(lostFocus.count(), 1);
}

void tst_FolderList::driveListChoosesVolumes()
{
    // Two folders stand for the volumes the fake reports.
    m_files.drives = {m_root + QStringLiteral("/A"), m_root + QStringLiteral("/b")};
    DriveList drives(m_files);
    QVERIFY(drives.Refresh().ok());
    FolderList folders(m_files);
    drives.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drives));
    QSignalSpy changes(&drives, &DriveList::Change);

    QCOMPARE(drives.ListCount(), 2);
    QCOMPARE(drives.List(0), m_files.drives.at(0));
    QCOMPARE(drives.List(1), m_files.drives.at(1));
    QCOMPARE(drives.ListIndex(), 0);

    // Choosing an index raises Change once; choosing the same index again raises nothing.
    drives.setListIndex(1);
    QCOMPARE(changes.count(), 1);
    drives.setListIndex(1);
    QCOMPARE(changes.count(), 1);

    // A volume's text is a path the folder list takes.
    QVERIFY(folders.setPath(drives.List(drives.ListIndex())).ok());
    QCOMPARE(folders.Path(), m_files.drives.at(1));

    drives.setFocus();
    // Up moves the choice from index 1 to 0 and raises Change, as setListIndex does.
    QTest::keyClick(&drives, Qt::Key_Up);
    QCOMPARE(drives.ListIndex(), 0);
    QCOMPARE(changes.count(), 2);
}

void tst_FolderList::driveListStartsAtCurrentFolder()
{
    // The working folder is restored right after Refresh, before any check, so a failing check
    // cannot leave it changed for later tests.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_root + QStringLiteral("/b/inner")));
    m_files.drives = {QDir::rootPath(), m_root + QStringLiteral("/A"),
                      m_root + QStringLiteral("/b")};
    DriveList drives(m_files);
    const Status read = drives.Refresh();
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(read.ok());
    // The working folder lies under both the root and b; index 2, b, is chosen and not the root.
    QCOMPARE(drives.ListIndex(), 2);
}

void tst_FolderList::driveListRefreshKeepsChoice()
{
    const QString a = m_root + QStringLiteral("/A");
    const QString b = m_root + QStringLiteral("/b");
    const QString c = m_root + QStringLiteral("/c9");
    m_files.drives = {a, b};
    DriveList drives(m_files);
    QVERIFY(drives.Refresh().ok());
    drives.setListIndex(1);
    QSignalSpy changes(&drives, &DriveList::Change);

    // A new volume inserted before the others: the choice follows b to its new index 2 without
    // raising Change.
    m_files.drives = {c, a, b};
    QVERIFY(drives.Refresh().ok());
    QCOMPARE(drives.ListCount(), 3);
    QCOMPARE(drives.List(drives.ListIndex()), b);
    QCOMPARE(changes.count(), 0);

    // A failed Refresh keeps the earlier three volumes and the choice.
    m_files.failing = true;
    QVERIFY(!drives.Refresh().ok());
    QCOMPARE(drives.ListCount(), 3);
    QCOMPARE(drives.List(drives.ListIndex()), b);
}

void tst_FolderList::driveListUnreadableIsEmpty()
{
    // When the first Refresh fails there are no volumes and ListIndex is -1.
    m_files.failing = true;
    DriveList drives(m_files);
    QVERIFY(!drives.Refresh().ok());
    QCOMPARE(drives.ListCount(), 0);
    QCOMPARE(drives.ListIndex(), -1);
}

QTEST_MAIN(tst_FolderList)
#include "tst_folderlist.moc"
