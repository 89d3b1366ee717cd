// The catalog window: start-up with and without a remembered folder, the folder chain and the
// known lists.

#include "startfolderfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "folderlist.h"
#include "imagebox.h"
#include "protectedfolder.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Each test inherits a fresh root whose "start" folder, holding here.jpg and There.GIF, is the
// process's current folder, plus a fresh CatalogFixture. The tests set the remembered folder, the
// drive list or failing file-service calls before calling m_fixture->open(), because the window
// reads them as it starts.
class tst_CatalogWindow : public StartFolderTest
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartListsTheCurrentFolder();
    void startWithRememberedFolder();
    void startWithRememberedFolderThatIsGone();
    void failingSettingsReadIsReported();

    void browseOpensTheFolderListAtTheListedFolder();
    void folderChosenWithTheKeyboard();
    void openingAFolderInDir1ListsAndRemembersIt();
    void openingTheShownFolderAgainChangesNothing();
    void folderThatCannotBeReadIsReportedAndNothingMoves();
    void drivesOpenAtTheOneHoldingTheCurrentFolder();
    void pickingADriveMovesTheChain();
    void driveNotReadyIsTriedTwiceWithoutAMessage();
    void browseListsCloseTogether_data();
    void browseListsCloseTogether();
    void anotherFolderShowsAnEmptyRecord_data();
    void anotherFolderShowsAnEmptyRecord();
    void failingSettingsWriteStopsBeforeTheLists();

    void knownLists_data();
    void knownLists();
};

// With nothing remembered, the folder box stays empty and File1 and Dir1 both sit at "start".
// remembered() still gives "<absent>", so opening the window stores no folder by itself. The
// expected order puts here.jpg before There.GIF, which a case-sensitive sort would reverse.
void tst_CatalogWindow::firstStartListsTheCurrentFolder()
{
    tarvik &window = m_fixture->open();
    QCOMPARE(window.directory->text(), QString());
    QCOMPARE(window.File1->Path(), QDir::currentPath());
    QCOMPARE(listed(*window.File1), (QStringList{u"here.jpg"_s, u"There.GIF"_s}));
    QCOMPARE(m_fixture->remembered(), u"<absent>"_s);
    QCOMPARE(window.Dir1->Path(), QDir::currentPath());
}

void tst_CatalogWindow::startWithRememberedFolder()
{
    // notes.txt is written so that the check below shows only pictures are listed. Only the first
    // name carries fields: Rome as its location, Trip as its description, family and sea as its
    // subjects. That is why there is one known location and two known subjects.
    const QString photos = makeFolder(u"photos"_s, {u"Anna;2001-5-4;Rome;Trip;family;sea.jpg"_s,
                                                    u"IMG_0002.JPG"_s, u"notes.txt"_s});
    // Stored in another form than the file list gives back.
    m_fixture->remember(photos + u"/../photos/"_s);

    tarvik &window = m_fixture->open();
    // The folder box keeps the text exactly as remembered, while File1 and the stored value become
    // the canonical path. So the window rewrites the remembered value once the folder is opened.
    QCOMPARE(window.directory->text(), photos + u"/../photos/"_s);
    QCOMPARE(window.File1->Path(), photos);
    QCOMPARE(listed(*window.File1),
             (QStringList{u"Anna;2001-5-4;Rome;Trip;family;sea.jpg"_s, u"IMG_0002.JPG"_s}));
    QCOMPARE(m_fixture->remembered(), photos);
    QCOMPARE(window.piclocation->count(), 1);
    QCOMPARE(window.sublist->count(), 2);
    // The browse lists stay at the process's current folder.
    QCOMPARE(window.Dir1->Path(), QDir::currentPath());
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_CatalogWindow::startWithRememberedFolderThatIsGone()
{
    // "gone" is never created, so the remembered path names nothing on disk.
    const QString gone = m_root->filePath(u"gone"_s);
    m_fixture->remember(gone);

    tarvik &window = m_fixture->open();
    QCOMPARE(window.directory->text(), gone);
    // The window falls back to the current folder but leaves the remembered value as it was, and
    // gives exactly one message, which names the path.
    QCOMPARE(window.File1->Path(), QDir::currentPath());
    QCOMPARE(m_fixture->remembered(), gone);
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(gone),
             qPrintable(m_fixture->reporter.messages.first()));
}

void tst_CatalogWindow::failingSettingsReadIsReported()
{
    // A settings file that cannot be read: a folder where the file should be.
    QVERIFY(QDir(m_fixture->settingsFolder.path()).mkdir(tarvik::settingsApplication + u".conf"_s));
    tarvik &window = m_fixture->open();
    QCOMPARE(window.directory->text(), QString());
    QCOMPARE(listed(*window.File1), (QStringList{u"here.jpg"_s, u"There.GIF"_s}));
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
}

void tst_CatalogWindow::browseOpensTheFolderListAtTheListedFolder()
{
    const QString photos = makeFolder(u"photos"_s, {u"a.jpg"_s});
    const QString year = makeFolder(u"photos/2003"_s, {u"harbour.jpg"_s});
    m_fixture->remember(photos);
    tarvik &window = m_fixture->open();
    // The ListFiles count is taken after open() so that any listing caused by the browse click
    // shows up as a difference.
    const int listingsBefore = m_fixture->files.calls.value(SwitchableFileService::ListFiles);

    QTest::mouseClick(window.browse, Qt::LeftButton);
    QVERIFY(window.Dir1->isVisible());
    QVERIFY(window.Drive1->isVisible());
    // At the listed folder, not the process's, its sub-folders shown at once, and with the
    // keyboard.
    QCOMPARE(window.Dir1->Path(), photos);
    // The current row is the listed folder's own entry, and the row after it is its sub-folder.
    // That is the order a later Down key relies on.
    QCOMPARE(window.Dir1->currentItem()->text(), u"photos"_s);
    QCOMPARE(window.Dir1->item(window.Dir1->currentRow() + 1)->text(), u"2003"_s);
    QTRY_COMPARE(QApplication::focusWidget(), window.Dir1);
    // Nothing is listed or remembered again: the folder box and the file list are there already.
    QCOMPARE(window.File1->Path(), photos);
    QCOMPARE(window.directory->text(), photos);
    QCOMPARE(m_fixture->files.calls.value(SwitchableFileService::ListFiles), listingsBefore);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    // "year" exists only so that photos has a sub-folder to show; this check confirms makeFolder
    // succeeded.
    QVERIFY(!year.isEmpty());
}

void tst_CatalogWindow::folderChosenWithTheKeyboard()
{
    const QString photos = makeFolder(u"photos"_s, {u"a.jpg"_s});
    const QString year = makeFolder(u"photos/2003"_s, {u"harbour.jpg"_s});
    m_fixture->remember(photos);
    tarvik &window = m_fixture->open();
    // Keys go to the window handle, so each one reaches whichever widget has the focus, as real
    // typing would. QTRY is used because focus moves through queued events.
    QWindow *keyboard = window.windowHandle();
    QTRY_COMPARE(QApplication::focusWidget(), window.File1);

    // Tab to "browse...", Space presses it; Down chooses the sub-folder, Enter opens it.
    const QList<QWidget *> path{window.dtpick,  window.piclocation, window.picdescription,
                                window.newsubj, window.update,      window.browse};
    for (QWidget *next : path) {
        QTest::keyClick(keyboard, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(keyboard, Qt::Key_Space);
    QTRY_COMPARE(QApplication::focusWidget(), window.Dir1);
    // Down moves from the "photos" entry to "2003", the row after it. Return opens it, and File1,
    // Dir1 and the remembered value all follow.
    QTest::keyClick(keyboard, Qt::Key_Down);
    QTest::keyClick(keyboard, Qt::Key_Return);
    QCOMPARE(window.Dir1->Path(), year);
    QCOMPARE(window.File1->Path(), year);
    QCOMPARE(listed(*window.File1), QStringList{u"harbour.jpg"_s});
    QCOMPARE(m_fixture->remembered(), year);

    // Tab leaves the folder list for the drive list, then for the file list, which closes both.
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), window.Drive1);
    QVERIFY(window.Dir1->isVisible());
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), window.File1);
    QVERIFY(window.Dir1->isHidden());
    QVERIFY(window.Drive1->isHidden());
    // Home selects File1's first row. The name box then shows the name without its extension.
    QTest::keyClick(keyboard, Qt::Key_Home);
    QCOMPARE(window.filename->text(), u"harbour"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_CatalogWindow::openingAFolderInDir1ListsAndRemembersIt()
{
    // inner is made under "start" so that Dir1 shows it as an entry at the current folder. The
    // subject snow appears in both names but is counted once, which gives two subjects: snow and
    // rain.
    const QString inner = makeFolder(u"start/inner"_s, {u"x;2001-1-1;Oslo;d;snow.bmp"_s,
                                                        u"y;2001-1-1;Bergen;d;rain;snow.tif"_s});
    tarvik &window = m_fixture->open();
    QTest::mouseClick(window.browse, Qt::LeftButton);

    openFolderInDir1(window, u"inner"_s);
    QCOMPARE(window.Dir1->Path(), inner);
    QCOMPARE(window.directory->text(), inner);
    QCOMPARE(window.File1->Path(), inner);
    QCOMPARE(listed(*window.File1), (QStringList{u"x;2001-1-1;Oslo;d;snow.bmp"_s,
                                                 u"y;2001-1-1;Bergen;d;rain;snow.tif"_s}));
    QCOMPARE(m_fixture->remembered(), inner);
    QCOMPARE(window.piclocation->count(), 2);
    QCOMPARE(window.piclocation->itemText(0), u"Oslo"_s);
    QCOMPARE(window.sublist->count(), 2);
    // The type box takes the extension of the last name listed. In knownLists the same holds: .gif
    // after .jpg, and .JPG after .jpg.
    QCOMPARE(window.filetype->text(), u".tif"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_CatalogWindow::openingTheShownFolderAgainChangesNothing()
{
    const QString inner = makeFolder(u"start/inner"_s, {u"a;2001-1-1;Oslo;d.jpg"_s});
    m_fixture->remember(inner);
    tarvik &window = m_fixture->open();
    QCOMPARE(window.directory->text(), inner);
    QCOMPARE(window.piclocation->count(), 1);
    // Emptying the location list first means a rebuild would bring back Oslo. So a count of 0 at
    // the end shows that no rebuild happened.
    window.piclocation->clearListAndText();
    const int listingsBefore = m_fixture->files.calls.value(SwitchableFileService::ListFiles);

    // The folder list moves to the folder the folder box shows already: its text stays, so the
    // file list is not read again and the known lists are not rebuilt.
    QTest::mouseClick(window.browse, Qt::LeftButton);
    openFolderInDir1(window, u"inner"_s);
    QCOMPARE(window.Dir1->Path(), inner);
    QCOMPARE(m_fixture->files.calls.value(SwitchableFileService::ListFiles), listingsBefore);
    QCOMPARE(window.piclocation->count(), 0);
}

void tst_CatalogWindow::folderThatCannotBeReadIsReportedAndNothingMoves()
{
    const QString inner = makeFolder(u"start/inner"_s, {u"a.jpg"_s});
    tarvik &window = m_fixture->open();
    QTest::mouseClick(window.browse, Qt::LeftButton);
    const QString before = window.File1->Path();

    // The failure is switched on only after open() and the browse click, so that only the folder
    // opening fails.
    m_fixture->files.failing.insert(SwitchableFileService::ListFiles);
    openFolderInDir1(window, u"inner"_s);
    // The folder box takes the new path even though listing fails. The file list, the remembered
    // value and the known lists stay as they were.
    QCOMPARE(window.directory->text(), inner);
    QCOMPARE(window.File1->Path(), before);
    QCOMPARE(listed(*window.File1), (QStringList{u"here.jpg"_s, u"There.GIF"_s}));
    QCOMPARE(m_fixture->remembered(), u"<absent>"_s);
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY(m_fixture->reporter.messages.first().contains(inner));
}

void tst_CatalogWindow::drivesOpenAtTheOneHoldingTheCurrentFolder()
{
    const QString volume = makeFolder(u"volume"_s, {u"v.jpg"_s});
    // The current folder lies under both the root and "above", but not under "volume". Index 2
    // rather than 0 shows the choice is not simply the first drive that holds it.
    const QString above = QDir(m_root->path()).canonicalPath();
    m_fixture->files.drives = QStringList{QDir::rootPath(), volume, above};
    tarvik &window = m_fixture->open();

    // The root and the folder above both hold it; the nearer one is chosen.
    QCOMPARE(window.Drive1->ListCount(), 3);
    QCOMPARE(window.Drive1->ListIndex(), 2);
    // Picking the drive at start does not move Dir1 away from the current folder.
    QCOMPARE(window.Dir1->Path(), QDir::currentPath());
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_CatalogWindow::pickingADriveMovesTheChain()
{
    const QString volume = makeFolder(u"volume"_s, {u"v.jpg"_s});
    // The current folder is drive 0, so the window starts on it. Down in the drive list then moves
    // Dir1, the folder box, File1 and the remembered value to the volume.
    m_fixture->files.drives = QStringList{QDir::currentPath(), volume};
    tarvik &window = m_fixture->open();
    QCOMPARE(window.Drive1->ListCount(), 2);
    QCOMPARE(window.Drive1->ListIndex(), 0);

    QTest::mouseClick(window.browse, Qt::LeftButton);
    window.Drive1->setFocus();
    QTest::keyClick(window.Drive1, Qt::Key_Down);
    QCOMPARE(window.Drive1->ListIndex(), 1);
    QCOMPARE(window.Dir1->Path(), volume);
    QCOMPARE(window.directory->text(), volume);
    QCOMPARE(listed(*window.File1), QStringList{u"v.jpg"_s});
    QCOMPARE(m_fixture->remembered(), volume);
}

void tst_CatalogWindow::driveNotReadyIsTriedTwiceWithoutAMessage()
{
    // "not-mounted" is never created. Unlike an unreadable folder, it moves nothing and gives no
    // message; only the drive list's index changes.
    const QString notReady = m_root->filePath(u"not-mounted"_s);
    m_fixture->files.drives = QStringList{QDir::currentPath(), notReady};
    tarvik &window = m_fixture->open();
    const QString before = window.Dir1->Path();
    const int attemptsBefore = m_fixture->files.calls.value(SwitchableFileService::ListFolders);

    QTest::mouseClick(window.browse, Qt::LeftButton);
    window.Drive1->setFocus();
    QTest::keyClick(window.Drive1, Qt::Key_Down);
    QCOMPARE(window.Drive1->ListIndex(), 1);
    QCOMPARE(window.Dir1->Path(), before);
    QCOMPARE(window.directory->text(), QString());
    QCOMPARE(window.File1->Path(), QDir::currentPath());
    QCOMPARE(m_fixture->remembered(), u"<absent>"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    // A folder that does not exist may be refused before any listing is asked for; at most two
    // attempts reach the file service.
    QVERIFY(m_fixture->files.calls.value(SwitchableFileService::ListFolders) - attemptsBefore <= 2);
}

void tst_CatalogWindow::browseListsCloseTogether_data()
{
    // "to" is either the object name of a widget to click, or "Tab" or "Backtab" for a key.
    // "closed" says whether both lists end up hidden.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("closed");

    QTest::newRow("folder list, a click on the description")
        << u"Dir1"_s << u"picdescription"_s << true;
    // Saving with nothing selected leaves the lists over the thumbnail no more.
    QTest::newRow("folder list, a click on Save Changes") << u"Dir1"_s << u"update"_s << true;
    QTest::newRow("folder list, Tab to the drive list") << u"Dir1"_s << u"Tab"_s << false;
    QTest::newRow("drive list, Tab to the file list") << u"Drive1"_s << u"Tab"_s << true;
    QTest::newRow("drive list, Shift+Tab to the folder list")
        << u"Drive1"_s << u"Backtab"_s << false;
    QTest::newRow("drive list, a click on the description")
        << u"Drive1"_s << u"picdescription"_s << true;
}

void tst_CatalogWindow::browseListsCloseTogether()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, closed);
    tarvik &window = m_fixture->open();
    QWindow *keyboard = window.windowHandle();
    QTest::mouseClick(window.browse, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), window.Dir1);
    // The drive list is reached by Tab from the folder list, the order folderChosenWithTheKeyboard
    // checks.
    if (from == u"Drive1") {
        QTest::keyClick(keyboard, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), window.Drive1);
    }

    if (to == u"Tab" || to == u"Backtab")
        QTest::keyClick(keyboard, to == u"Tab" ? Qt::Key_Tab : Qt::Key_Backtab);
    else
        QTest::mouseClick(window.findChild<QWidget *>(to), Qt::LeftButton);

    // Only the first check waits, because hiding may follow the event. Drive1 is then expected to
    // match at once, since both lists close together.
    QTRY_COMPARE(window.Dir1->isHidden(), closed);
    QCOMPARE(window.Drive1->isHidden(), closed);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_CatalogWindow::anotherFolderShowsAnEmptyRecord_data()
{
    QTest::addColumn<bool>("byDrive");

    QTest::newRow("a folder opened in the folder list") << false;
    QTest::newRow("a drive picked") << true;
}

void tst_CatalogWindow::anotherFolderShowsAnEmptyRecord()
{
    QFETCH(bool, byDrive);
    const QString start = QDir::currentPath();
    const QString other =
        makeFolder(u"start/other"_s, {u"Coin;100-1-1;Rome;old;silver.jpg"_s, u"b.jpg"_s});
    // Both paths lead to "other": Down in the drive list picks drive 1, and Dir1 opens it as an
    // entry under "start".
    m_fixture->files.drives = QStringList{start, other};
    tarvik &window = m_fixture->open();
    // A picture is shown first, so that the empty record later proves its thumbnail, size and
    // fields were cleared.
    QVERIFY(clickFile(*window.File1, u"here.jpg"_s));
    QTRY_VERIFY(window.Image1->Picture());
    QVERIFY(!window.lblsize->text().isEmpty());

    QTest::mouseClick(window.browse, Qt::LeftButton);
    if (byDrive) {
        // Tab moves the focus from the folder list, focused by the browse click, to the drive
        // list.
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), window.Drive1);
        QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    } else {
        openFolderInDir1(window, u"other"_s);
    }
    QCOMPARE(window.File1->Path(), other);

    // Nothing is selected, and nothing of the picture before is shown.
    QCOMPARE(window.File1->ListIndex(), -1);
    QVERIFY(!window.Image1->Picture());
    QVERIFY(window.Image1->image().isNull());
    QCOMPARE(window.Image1->message(), QString());
    QCOMPARE(window.lblsize->text(), QString());
    QCOMPARE(window.filename->text(), QString());
    QCOMPARE(window.dtpick->text().trimmed(), QString());
    QCOMPARE(window.piclocation->Text(), QString());
    QCOMPARE(window.picdescription->text(), QString());
    QCOMPARE(window.subjects->count(), 0);
    // Saving has nothing to save.
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(other), (QStringList{u"Coin;100-1-1;Rome;old;silver.jpg"_s, u"b.jpg"_s}));
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    // A picture selected shows its record again, its date too when it is the earliest the box
    // holds, the date that stood for none.
    QVERIFY(clickFile(*window.File1, u"Coin;100-1-1;Rome;old;silver.jpg"_s));
    QCOMPARE(window.dtpick->text(), u"0100-01-01"_s);
    QCOMPARE(window.filename->text(), u"Coin"_s);
    QTRY_VERIFY(window.Image1->Picture());
    QVERIFY(!window.lblsize->text().isEmpty());
    // b.jpg has no date in its name, so the date box takes the file's modification date.
    QVERIFY(clickFile(*window.File1, u"b.jpg"_s));
    QCOMPARE(window.dtpick->date(),
             QFileInfo(QDir(other).filePath(u"b.jpg"_s)).lastModified().date());
}

void tst_CatalogWindow::failingSettingsWriteStopsBeforeTheLists()
{
    const QString inner = makeFolder(u"start/inner"_s, {u"x;2001-1-1;Oslo;d;snow.bmp"_s});
    // A settings file that cannot be written.
    const ProtectedFolder protection(m_fixture->settingsFolder.path());
    if (!protection.isProtected())
        QSKIP("this user cannot be kept from writing in a folder here");

    tarvik &window = m_fixture->open();
    QTest::mouseClick(window.browse, Qt::LeftButton);
    openFolderInDir1(window, u"inner"_s);
    // The folder is still listed, and the failure to store it gives exactly one message.
    QCOMPARE(window.File1->Path(), inner);
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    // The lists still hold the start folder's values.
    QCOMPARE(window.piclocation->count(), 0);
}

void tst_CatalogWindow::knownLists_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("locations");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QString>("filetype");

    // With no names the folder is empty, and the type box keeps .GIF from There.GIF, the last name
    // listed in "start".
    QTest::newRow("empty folder keeps the extension box")
        << QStringList() << QStringList() << QStringList() << u".GIF"_s;
    // Rome and rome are both kept, so locations are not merged by case. Ben's empty last field
    // adds an empty subject, and family is listed only once. The expected order matches the order
    // of first appearance: family, sea, then the empty one.
    QTest::newRow("letter case, trailing separator")
        << QStringList{u"Anna;2001-05-04;Rome;Trip;family;sea.jpg"_s,
                       u"Ben;2001-05-05;rome;;family;.gif"_s}
        << QStringList{u"Rome"_s, u"rome"_s} << QStringList{u"family"_s, u"sea"_s, QString()}
        << u".gif"_s;
    QTest::newRow("plain names contribute nothing")
        << QStringList{u"holiday.jpg"_s, u"IMG_0001.JPG"_s} << QStringList() << QStringList()
        << u".JPG"_s;
    // The moon is a surrogate pair in UTF-16. The name must be split at the separators without
    // breaking it.
    QTest::newRow("unicode") << QStringList{u"Café;2001-1-1;Zürich;x;夜;🌙.bmp"_s}
                             << QStringList{u"Zürich"_s} << QStringList{u"夜"_s, u"🌙"_s}
                             << u".bmp"_s;
}

void tst_CatalogWindow::knownLists()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, locations);
    QFETCH(QStringList, subjects);
    QFETCH(QString, filetype);

    // The folder is made under "start" so Dir1 lists it as an entry. An empty names list makes an
    // empty folder.
    const QString folder = makeFolder(u"start/listed"_s, names);
    tarvik &window = m_fixture->open();
    QTest::mouseClick(window.browse, Qt::LeftButton);
    openFolderInDir1(window, u"listed"_s);
    QCOMPARE(window.File1->Path(), folder);

    // The texts are gathered in row order, so the comparisons below check the order as well as the
    // contents.
    QStringList shownLocations;
    for (int i = 0; i < window.piclocation->count(); ++i)
        shownLocations.append(window.piclocation->itemText(i));
    QStringList shownSubjects;
    for (int i = 0; i < window.sublist->count(); ++i)
        shownSubjects.append(window.sublist->item(i)->text());
    QCOMPARE(shownLocations, locations);
    QCOMPARE(shownSubjects, subjects);
    QCOMPARE(window.filetype->text(), filetype);
    // Rebuilding the lists leaves the location box empty.
    QCOMPARE(window.piclocation->Text(), QString());
}

QTEST_MAIN(tst_CatalogWindow)
#include "tst_catalogwindow.moc"
