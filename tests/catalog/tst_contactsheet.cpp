// The contact sheet: opened with Ctrl+T over the pictures the list shows, each thumbnail with its
// title or "no record", a picture that cannot be shown telling why, one selection with the list
// both ways, Enter to zoom, Escape to close, the size of the thumbnails remembered, and a save
// shown in place.

#include "catalogfixture.h"

#include "contactsheet.h"
#include "form2.h"
#include "freedesktopthumbnailcache.h"
#include "thumbnailpool.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolTip>
#include <QUrl>

namespace {

const QStringList pictures{
    u"Anna;2001-5-4;Bay;swim;sea.jpg"_s,
    u"Ben;2001-5-5;Hill;walk;family.jpg"_s,
    u"IMG_0003.jpg"_s,
};
const QString broken = u"broken.jpg"_s;

QRect cellOf(const QListView &grid, int row)
{
    return grid.visualRect(grid.model()->index(row, 0));
}

} // namespace

class tst_ContactSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensOverThePicturesShown();
    void aPictureThatCannotBeShownTellsWhy();
    void theSelectionIsOneWithTheList();
    void enterZoomsAndEscapeCloses();
    void theSizeIsRemembered();
    void aSaveIsShownInPlace();
    void theDesktopsThumbnailsAreSharedAndFollowRenames();
    void theOnlyPictureSelectedStaysSelected();

private:
    QString folder() const { return m_folder->path(); }
    tarvik &open();
    ContactSheet &openSheet(tarvik &window);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
};

void tst_ContactSheet::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(writePictures(folder(), pictures, QDateTime(QDate(2004, 5, 6), QTime(9, 15))));
    QVERIFY(writeText(QDir(folder()).filePath(broken), "not a picture"));
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_ContactSheet::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

tarvik &tst_ContactSheet::open()
{
    m_fixture->remember(folder());
    return m_fixture->open();
}

ContactSheet &tst_ContactSheet::openSheet(tarvik &window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the catalog window did not become active");
    QTest::keyClick(window.windowHandle(), Qt::Key_T, Qt::ControlModifier);
    ContactSheet *sheet = window.contactSheet();
    if (!sheet)
        qFatal("Ctrl+T opened no contact sheet");
    if (!QTest::qWaitForWindowExposed(sheet))
        qWarning("the contact sheet was not shown");
    return *sheet;
}

void tst_ContactSheet::opensOverThePicturesShown()
{
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    QListView &grid = *sheet.grid();
    QCOMPARE(grid.model()->rowCount(), 4);
    // Each picture's thumbnail is decoded and drawn, in the middle of its square.
    const QRect first = cellOf(grid, 0);
    const auto drawn = [&] {
        const QColor middle = grid.viewport()->grab(first).toImage().pixelColor(
            first.width() / 2, 6 + sheet.thumbnailSize() / 2);
        return std::abs(middle.red() - 40) < 16 && std::abs(middle.green() - 120) < 16 &&
               std::abs(middle.blue() - 200) < 16;
    };
    QTRY_VERIFY(drawn());
    QVERIFY(first.height() > sheet.thumbnailSize());
}

void tst_ContactSheet::aPictureThatCannotBeShownTellsWhy()
{
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    QListView &grid = *sheet.grid();
    const int row = int(listed(*window.File1).indexOf(broken));
    QVERIFY(row >= 0);
    const QPoint centre = cellOf(grid, row).center();
    // Asked once to be drawn, the tooltip tells why once its decode failed.
    QTRY_VERIFY([&] {
        QHelpEvent help(QEvent::ToolTip, centre, grid.viewport()->mapToGlobal(centre));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::text().contains(u"Cannot show this picture"_s);
    }());
    QVERIFY(QToolTip::text().contains(broken));
}

void tst_ContactSheet::theSelectionIsOneWithTheList()
{
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    QListView &grid = *sheet.grid();

    // Chosen in the sheet: the list selects it and the window shows its record.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 1).center());
    QCOMPARE(window.File1->SelectedNames(), QStringList{pictures[1]});
    QCOMPARE(window.filename->text(), u"Ben"_s);

    // Chosen in the list: the sheet shows it selected; several as well.
    QVERIFY(clickFile(*window.File1, pictures[0]));
    QVERIFY(grid.selectionModel()->isSelected(grid.model()->index(0, 0)));
    QVERIFY(!grid.selectionModel()->isSelected(grid.model()->index(1, 0)));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellOf(grid, 1).center());
    QCOMPARE(window.File1->SelectedNames(), QStringList({pictures[0], pictures[1]}));
    QCOMPARE(window.lblsize->text(), u"2 pictures selected"_s);
}

void tst_ContactSheet::enterZoomsAndEscapeCloses()
{
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    QListView &grid = *sheet.grid();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 0).center());
    QTest::keyClick(&grid, Qt::Key_Return);
    QTRY_VERIFY(window.zoomView() && window.zoomView()->isVisible());
    window.zoomView()->close();

    QTest::keyClick(&grid, Qt::Key_Escape);
    QTRY_VERIFY(!window.contactSheet());
}

void tst_ContactSheet::theSizeIsRemembered()
{
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    const int before = sheet.thumbnailSize();
    QTest::keyClick(sheet.grid(), Qt::Key_Plus, Qt::ControlModifier);
    const int larger = sheet.thumbnailSize();
    QVERIFY(larger > before);
    QTest::keyClick(sheet.grid(), Qt::Key_Escape);
    QTRY_VERIFY(!window.contactSheet());

    QCOMPARE(openSheet(window).thumbnailSize(), larger);
}

void tst_ContactSheet::aSaveIsShownInPlace()
{
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    QListView &grid = *sheet.grid();
    QVERIFY(clickFile(*window.File1, pictures[0]));
    window.picdescription->setFocus();
    QTest::keyClicks(window.picdescription, u" again"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);

    QCOMPARE(grid.model()->index(0, 0).data(Qt::UserRole).toString(),
             u"Anna;2001-5-4;Bay;swim again;sea.jpg"_s);
    // The save moved on to the next picture, in both.
    QVERIFY(grid.selectionModel()->isSelected(grid.model()->index(1, 0)));
}

void tst_ContactSheet::theOnlyPictureSelectedStaysSelected()
{
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    QListView &grid = *sheet.grid();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 1).center());
    QCOMPARE(window.File1->SelectedNames(), QStringList{pictures[1]});

    // Neither Ctrl+click on it, nor a click between the cells, leaves nothing selected.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellOf(grid, 1).center());
    const QRect last = cellOf(grid, grid.model()->rowCount() - 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(grid.viewport()->width() - 2, grid.viewport()->height() - 2));
    QVERIFY(!last.contains(QPoint(grid.viewport()->width() - 2, grid.viewport()->height() - 2)));
    QCOMPARE(window.File1->SelectedNames(), QStringList{pictures[1]});
    QCOMPARE(window.filename->text(), u"Ben"_s);
}

namespace {

// The real loader, counting the pictures it was asked to decode.
class CountingLoader : public QtPictureLoader
{
public:
    Result<PictureRef> load(const QString &path, QSize bound) override
    {
        ++loads;
        return QtPictureLoader::load(path, bound);
    }
    std::atomic<int> loads = 0;
};

// The thumbnail files kept under `root`, in any size.
QStringList keptThumbnails(const QString &root)
{
    QStringList kept;
    for (const QString &size : {u"normal"_s, u"large"_s})
        for (const QString &file : QDir(QDir(root).filePath(size)).entryList(QDir::Files))
            kept.append(size + u'/' + file);
    return kept;
}

} // namespace

void tst_ContactSheet::theDesktopsThumbnailsAreSharedAndFollowRenames()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    FreedesktopThumbnailCache desktop(root.path(), u"tarvik-test"_s);
    CountingLoader loader;
    m_fixture->loader = &loader;
    m_fixture->thumbnails = &desktop;
    // The window's threads use the loader and the cache: it goes before them, however the test
    // ends.
    const auto closed = qScopeGuard([this] { m_fixture->window.reset(); });

    // Shown once: every picture that can be shown is decoded and kept for the desktop.
    {
        tarvik &window = open();
        openSheet(window);
        QTRY_COMPARE(keptThumbnails(root.path()).size(), 3);
        m_fixture->window.reset();
    }
    loader.loads = 0;

    // Shown again by a new window: taken from the desktop's cache.
    tarvik &window = open();
    ContactSheet &sheet = openSheet(window);
    ThumbnailPool &pool = *window.findChild<ThumbnailPool *>();
    const auto allDelivered = [&] {
        bool all = true;
        for (const QString &name : namesIn(folder()))
            all = pool.thumbnail(QDir(folder()).filePath(name), sheet.thumbnailSize()) && all;
        return all;
    };
    QTRY_VERIFY(allDelivered());
    // Only the file that cannot be shown is read again, to tell why.
    QCOMPARE(loader.loads.load(), 1);

    // A save renames the picture: its thumbnail follows it, under the new name's URI.
    const QStringList before = keptThumbnails(root.path());
    QVERIFY(clickFile(*window.File1, pictures[1]));
    window.picdescription->setFocus();
    QTest::keyClicks(window.picdescription, u" far"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QVERIFY(QFile::exists(QDir(folder()).filePath(u"Ben;2001-5-5;Hill;walk far;family.jpg"_s)));
    const auto keptFiles = [&] {
        QStringList files;
        for (const QString &kept : keptThumbnails(root.path()))
            files.append(
                QUrl::fromEncoded(
                    QImage(QDir(root.path()).filePath(kept)).text(u"Thumb::URI"_s).toUtf8())
                    .toLocalFile());
        files.sort();
        return files;
    };
    QStringList now;
    for (const QString &name : namesIn(folder()))
        if (name != broken)
            now.append(QDir(folder()).filePath(name));
    now.sort();
    QTRY_COMPARE(keptFiles(), now);
    QVERIFY(keptThumbnails(root.path()) != before);
}

QTEST_MAIN(tst_ContactSheet)
#include "tst_contactsheet.moc"
