// Every host service made to fail at each step of the handlers that use it: the handler stops
// there, one message names the file or folder and the reason, nothing on disk changes, and the
// window goes on working. A picture that cannot be shown is no failure of what the user did: it
// says why in place, and no message is given.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "folderlist.h"
#include "form2.h"
#include "imagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>

namespace {

// One value per handler step that a data row makes fail. The test arranges that failure, drives
// the window to the step, then checks the messages, the disk and that the window still works.
enum class Step
{
    StartReadingSettings,
    StartListingRememberedFolder,
    StartListingDrives,
    OpeningFolderListingSubFolders,
    OpeningFolderListing,
    OpeningFolderWritingSettings,
    SelectingLoadingPicture,
    SelectingReadingFileTime,
    SavingLookingUpFile,
    SavingRenaming,
    // Used by a data row only on builds other than Windows; on Windows its case runs no checks.
    SavingRenamingOnWindowsFileSystem,
    // Here the rename itself goes through; only listing the folder fails.
    SavingWithFolderUnreadable,
    PickingDriveListingFolders,
    ZoomingDecodingPicture,
};

} // namespace

// A single data-driven test covers every failing step. init builds a photos folder with a
// sub-folder other and makes photos the working directory for the fixture's window.
class tst_Failures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void handlerStopsAtTheFailingStep_data();
    void handlerStopsAtTheFailingStep();

private:
    // Joins a folder and a file name into one path.
    QString path(const QString &folder, const QString &name) const
    {
        return QDir(folder).filePath(name);
    }
    // Clicks browse and double-clicks the Dir1 row named entry, or fails the test if there is
    // none.
    void openFolderInDir1(tarvik &window, const QString &entry);

    // Holds photos, which in turn holds other; deleting it in cleanup removes both.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<CatalogFixture> m_fixture;
    // The working directory from before init, restored in cleanup.
    QString m_startFolder;
    QString m_photos;
    QString m_other;
};

// Writes two pictures into photos and one into other, all with the same file time. Making photos
// the working directory is what several rows rely on when they expect the file list to be in
// photos after the remembered folder could not be used.
void tst_Failures::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_photos = QDir(m_root->path()).filePath(u"photos"_s);
    m_other = QDir(m_photos).filePath(u"other"_s);
    QVERIFY(QDir().mkpath(m_other));
    const QDateTime when(QDate(2004, 5, 6), QTime(10, 0));
    QVERIFY(writePictures(m_photos, {u"IMG_0001.JPG"_s, u"b;2001-1-2;Bay;d;sea.jpg"_s}, when));
    QVERIFY(writePictures(m_other, {u"o;2002-2-2;Oslo;x;snow.gif"_s}, when));
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_photos));
    m_fixture = std::make_unique<CatalogFixture>();
}

// Restores the working directory before the temporary root is deleted, since the current directory
// lies inside that root.
void tst_Failures::cleanup()
{
    m_fixture.reset();
    QDir::setCurrent(m_startFolder);
    m_root.reset();
}

void tst_Failures::openFolderInDir1(tarvik &window, const QString &entry)
{
    QTest::mouseClick(window.browse, Qt::LeftButton);
    for (int i = 0; i < window.Dir1->count(); ++i) {
        QListWidgetItem *item = window.Dir1->item(i);
        // Texts are compared trimmed, so blanks around a row's text do not prevent a match.
        if (item->text().trimmed() != entry)
            continue;
        window.Dir1->scrollToItem(item);
        // Scrolling first makes sure the item's rectangle lies inside the viewport when it is
        // double-clicked.
        QTest::mouseDClick(window.Dir1->viewport(), Qt::LeftButton, {},
                           window.Dir1->visualItemRect(item).center());
        return;
    }
    QFAIL(qPrintable(u"no folder entry "_s + entry));
}

// Each row gives the step, how many messages must be reported, and the text every one of those
// messages must contain. Rows expecting no message are failures the window shows in another way,
// or no failure at all.
void tst_Failures::handlerStopsAtTheFailingStep_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("messages");
    // What the message must name.
    QTest::addColumn<QString>("named");

    QTest::newRow("start-up, reading the remembered folder")
        << Step::StartReadingSettings << 1 << u"tarvikpath"_s;
    QTest::newRow("start-up, listing the remembered folder")
        << Step::StartListingRememberedFolder << 1 << u"other"_s;
    QTest::newRow("start-up, listing the drives")
        << Step::StartListingDrives << 1 << u"drive listing failed"_s;
    QTest::newRow("opening a folder, listing its sub-folders")
        << Step::OpeningFolderListingSubFolders << 1 << u"other"_s;
    QTest::newRow("opening a folder, listing it") << Step::OpeningFolderListing << 1 << u"other"_s;
    QTest::newRow("opening a folder, remembering it")
        << Step::OpeningFolderWritingSettings << 1 << u"other"_s;
    // A picture that cannot be loaded reports no message; the reason appears in the image box
    // instead.
    QTest::newRow("selecting, loading the picture")
        << Step::SelectingLoadingPicture << 0 << QString();
    QTest::newRow("selecting, reading the file's time")
        << Step::SelectingReadingFileTime << 1 << u"IMG_0001.JPG"_s;
    QTest::newRow("saving, looking the file up")
        << Step::SavingLookingUpFile << 1 << u"IMG_0001.JPG"_s;
    QTest::newRow("saving, renaming") << Step::SavingRenaming << 1 << u"IMG_0001.JPG"_s;
#if !defined(Q_OS_WIN)
    // A memory card formatted for Windows refuses characters that Linux takes.
    QTest::newRow("saving, renaming on a file system made for Windows")
        << Step::SavingRenamingOnWindowsFileSystem << 1
        << u"does not take these characters in a name: ? :"_s;
#endif
    // A save takes its rename into the list without reading the folder again: a folder that
    // cannot be listed just then does not stop it.
    QTest::newRow("saving, the folder unreadable")
        << Step::SavingWithFolderUnreadable << 0 << QString();
    // A drive that is not ready is tried twice and reported by nothing but staying where it was.
    QTest::newRow("picking a drive, listing its folders")
        << Step::PickingDriveListingFolders << 0 << QString();
    QTest::newRow("zooming, decoding the picture")
        << Step::ZoomingDecodingPicture << 0 << QString();
}

void tst_Failures::handlerStopsAtTheFailingStep()
{
    QFETCH(Step, step);
    QFETCH(int, messages);
    QFETCH(QString, named);

    using Files = SwitchableFileService;
    CatalogFixture &fixture = *m_fixture;
    // Snapshots of both folders, compared at the end to prove that nothing on disk changed.
    const QStringList photosBefore = namesIn(m_photos);
    const QStringList otherBefore = namesIn(m_other);
    // Set only when a save is expected to go through despite the failure.
    bool renamed = false;

    // Steps of the start-up fail before the window exists.
    if (step == Step::StartReadingSettings) {
        // Remembering other makes the failed settings read the reason the window does not start
        // there.
        fixture.remember(m_other);
        fixture.settings.failingRead = true;
    } else if (step == Step::StartListingRememberedFolder) {
        fixture.remember(m_other);
        // File listing is set to fail, with other named as the failing folder.
        fixture.files.failing.insert(Files::ListFiles);
        fixture.files.failingFolder = m_other;
    } else if (step == Step::StartListingDrives) {
        fixture.files.failing.insert(Files::ListDrives);
    }
    // The drive list holds photos and then other, so one Down key in the drive box moves it to
    // index 1.
    fixture.files.drives = QStringList{m_photos, m_other};
    tarvik &window = fixture.open();

    switch (step) {
    case Step::StartReadingSettings:
        // With the settings unreadable, the directory box stays empty and the file list falls back
        // to the working directory.
        QCOMPARE(window.directory->text(), QString());
        QCOMPARE(window.File1->Path(), m_photos);
        break;
    case Step::StartListingRememberedFolder:
        // The remembered folder is shown in the directory box, while the file list, which could
        // not list it, stays in photos.
        QCOMPARE(window.directory->text(), m_other);
        QCOMPARE(window.File1->Path(), m_photos);
        break;
    case Step::StartListingDrives:
        QCOMPARE(window.Drive1->ListCount(), 0);
        QCOMPARE(window.Dir1->Path(), m_photos);
        QCOMPARE(window.File1->Path(), m_photos);
        break;
    case Step::OpeningFolderListingSubFolders:
        // The failure is switched on only after open, so the start-up listings succeed and only
        // opening other meets it.
        fixture.files.failing.insert(Files::ListFolders);
        openFolderInDir1(window, u"other"_s);
        QCOMPARE(window.Dir1->Path(), m_photos);
        QCOMPARE(window.directory->text(), QString());
        QCOMPARE(window.File1->Path(), m_photos);
        // The fixture reports no remembered folder, so the failed open wrote nothing to the
        // settings.
        QCOMPARE(fixture.remembered(), u"<absent>"_s);
        break;
    case Step::OpeningFolderListing:
        fixture.files.failing.insert(Files::ListFiles);
        openFolderInDir1(window, u"other"_s);
        QCOMPARE(window.File1->Path(), m_photos);
        QCOMPARE(fixture.remembered(), u"<absent>"_s);
        break;
    case Step::OpeningFolderWritingSettings:
        fixture.settings.failingWrite = true;
        openFolderInDir1(window, u"other"_s);
        // The file list has already moved to other when writing the settings fails.
        QCOMPARE(window.File1->Path(), m_other);
        // Stopped before the known lists were rebuilt for the new folder.
        QCOMPARE(window.piclocation->count(), 1);
        QCOMPARE(window.piclocation->itemText(0), u"Bay"_s);
        break;
    case Step::SelectingLoadingPicture:
        fixture.pictures.failing = true;
        QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
        // The reason appears in the image box with the file's full path, and QTRY waits for the
        // load to finish.
        QTRY_COMPARE(window.Image1->message(),
                     u"Cannot show this picture: picture failed: %1."_s.arg(
                         path(m_photos, u"IMG_0001.JPG"_s)));
        QCOMPARE(window.lblsize->text(), u"picture size unknown"_s);
        QCOMPARE(window.filename->text(), u"IMG_0001"_s);
        // The name carries no date field, so the date shown is the file's time set in init.
        QCOMPARE(window.dtpick->date(), QDate(2004, 5, 6));
        break;
    case Step::SelectingReadingFileTime:
        fixture.files.failing.insert(Files::LastModified);
        QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
        // Although reading the file's time failed, the name field is still filled from the file
        // name.
        QCOMPARE(window.filename->text(), u"IMG_0001"_s);
        break;
    case Step::SavingRenamingOnWindowsFileSystem:
#if !defined(Q_OS_WIN)
        QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
        QTest::mouseClick(window.picdescription, Qt::LeftButton);
        QTest::keyClicks(window.picdescription, u"Who is this? 10:30"_s);
        fixture.files.failing.insert(Files::Rename);
        // The rename fails with EINVAL as if on a file system made for Windows. The row expects
        // the message to list the characters ? and : from the typed description.
        fixture.files.renameError = EINVAL;
        fixture.files.renameOnWindowsFileSystem = true;
        QTest::mouseClick(window.update, Qt::LeftButton);
        // The save stopped: the record stays marked, the description is kept, and the list still
        // shows the old name.
        QCOMPARE(window.isChanged(), true);
        QCOMPARE(window.picdescription->text(), u"Who is this? 10:30"_s);
        QCOMPARE(window.File1->List(window.File1->ListIndex()), u"IMG_0001.JPG"_s);
        QVERIFY(fixture.reporter.messages.value(0).contains(u"IMG_0001.JPG"_s));
#endif
        break;
    case Step::SavingLookingUpFile:
    case Step::SavingRenaming:
    case Step::SavingWithFolderUnreadable:
        QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
        // Picks the failing service: CurrentName for the lookup, Rename for the rename, ListFiles
        // for the unreadable folder.
        fixture.files.failing.insert(step == Step::SavingLookingUpFile ? Files::CurrentName
                                     : step == Step::SavingRenaming    ? Files::Rename
                                                                       : Files::ListFiles);
        QTest::mouseClick(window.update, Qt::LeftButton);
        // Only the unreadable folder lets the save go through. The list then shows the new name,
        // and the disk check below expects that rename.
        renamed = step == Step::SavingWithFolderUnreadable;
        QCOMPARE(window.isChanged(), true);
        QCOMPARE(window.File1->List(window.File1->ListIndex()) == u"IMG_0001.JPG"_s, !renamed);
        break;
    case Step::PickingDriveListingFolders: {
        // The count taken before this case lets the check below show exactly two listing attempts
        // for the drive that is not ready.
        const int listingsBefore = fixture.files.calls.value(Files::ListFolders);
        fixture.files.failing.insert(Files::ListFolders);
        QTest::mouseClick(window.browse, Qt::LeftButton);
        window.Drive1->setFocus();
        // The drive box moves to other, yet the file list stays in photos.
        QTest::keyClick(window.Drive1, Qt::Key_Down);
        QCOMPARE(window.Drive1->ListIndex(), 1);
        QCOMPARE(window.File1->Path(), m_photos);
        QCOMPARE(fixture.files.calls.value(Files::ListFolders) - listingsBefore, 2);
        break;
    }
    case Step::ZoomingDecodingPicture: {
        // The picture has to be shown first, so that its thumbnail exists when the zoom is tried.
        QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
        QTRY_VERIFY(window.Image1->Picture());
        // The file loses its contents after it was shown: the zoom cannot decode it again.
        const QByteArray kept = [&] {
            QFile file(path(m_photos, u"IMG_0001.JPG"_s));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Emptying the file makes a fresh decode fail while the picture already shown is kept.
        QVERIFY(QFile::resize(path(m_photos, u"IMG_0001.JPG"_s), 0));
        // Clicking the image opens the zoom view.
        QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
        QVERIFY(window.zoomView());
        QTRY_VERIFY(window.zoomView()->isVisible());
        QCOMPARE(window.zoomView()->Image1->message(),
                 u"Only the thumbnail can be shown: the file is empty."_s);
        // The zoom falls back to the same thumbnail the main view holds.
        QCOMPARE(window.zoomView()->Image1->image(), window.Image1->Picture()->thumbnail());
        QVERIFY(writeText(path(m_photos, u"IMG_0001.JPG"_s), kept));
        break;
    }
    }

    // Checks shared by every case: the message count, and that each message contains the row's
    // named text. QVERIFY2 prints the message when it does not.
    QCOMPARE(fixture.reporter.messages.size(), messages);
    for (const QString &message : std::as_const(fixture.reporter.messages))
        QVERIFY2(message.contains(named), qPrintable(message));

    // Nothing on disk changed, but for the rename of a save that went through.
    QStringList expected = photosBefore;
    if (renamed)
        expected.replace(expected.indexOf(u"IMG_0001.JPG"_s), u"IMG_0001;2004-5-6;;.JPG"_s);
    // Both lists are sorted, so the comparison does not depend on the order of the listing.
    expected.sort();
    QStringList photosAfter = namesIn(m_photos);
    photosAfter.sort();
    QCOMPARE(photosAfter, expected);
    QCOMPARE(namesIn(m_other), otherBefore);

    // With the services working again, the window does its work.
    fixture.files.failing.clear();
    fixture.pictures.failing = false;
    fixture.settings.failingRead = fixture.settings.failingWrite = false;
    fixture.reporter.messages.clear();
    QVERIFY(window.File1->setPath(m_photos));
    QVERIFY(clickFile(*window.File1, u"b;2001-1-2;Bay;d;sea.jpg"_s));
    QCOMPARE(window.filename->text(), u"b"_s);
    QTRY_VERIFY(window.Image1->Picture());
    QVERIFY(window.Image1->message().isEmpty());
    QVERIFY(fixture.reporter.messages.isEmpty());
}

QTEST_MAIN(tst_Failures)
#include "tst_failures.moc"
