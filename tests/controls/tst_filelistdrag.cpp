// An entry dragged out of the file list offers its file to other programs as a file URL; a press
// that moves less than the drag distance stays a click.

#include "caughtdrag.h"
#include "filelist.h"
#include "filelistfixture.h"
#include "foldermodel.h"
#include "memoryfileservice.h"

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using DraggedFileList = CaughtDrag<FileList>;

} // namespace

class tst_FileListDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragOffersTheFile_data();
    void dragOffersTheFile();
    void dragThroughTheWindowSystem();
};

void tst_FileListDrag::dragOffersTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::MouseButton>("button");
    // Pixels moved with the button down, beyond the application's start-drag distance.
    QTest::addColumn<int>("beyondDistance");
    // What other programs are given, as text/uri-list; empty when nothing is dragged.
    QTest::addColumn<QByteArray>("uris");
    QTest::addColumn<int>("clicks");

    const QString record = u"Anna;2001-5-4;Rome;Trip;family;sea.jpg"_s;
    QTest::newRow("dragged at the distance")
        << record << Qt::LeftButton << 0
        << QByteArray("file:///photos/Anna;2001-5-4;Rome;Trip;family;sea.jpg\r\n") << 1;
    QTest::newRow("dragged further") << u"IMG 0002.JPG"_s << Qt::LeftButton << 20
                                     << QByteArray("file:///photos/IMG%200002.JPG\r\n") << 1;
    // A byte that is not UTF-8 text reaches the other program as that byte.
    QTest::newRow("a name that is not UTF-8") << u"caf\xDCE9.jpg"_s << Qt::LeftButton << 0
                                              << QByteArray("file:///photos/caf%E9.jpg\r\n") << 1;
    QTest::newRow("short of the distance: a click")
        << record << Qt::LeftButton << -1 << QByteArray() << 1;
    QTest::newRow("the right button drags nothing")
        << record << Qt::RightButton << 20 << QByteArray() << 0;
}

void tst_FileListDrag::dragOffersTheFile()
{
    QFETCH(QString, name);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, beyondDistance);
    QFETCH(QByteArray, uris);
    QFETCH(int, clicks);

    MemoryFileService files;
    files.folders.insert(u"/photos"_s, {u"Anna;2001-5-4;Rome;Trip;family;sea.jpg"_s,
                                        u"IMG 0002.JPG"_s, u"caf\xDCE9.jpg"_s});
    FolderModel folder(files);
    DraggedFileList list(folder);
    QVERIFY(showListing(list, u"/photos"_s));
    const int row = list.rowOf(name);
    QVERIFY(row >= 0);
    QSignalSpy clicked(&list, &FileList::Click);

    // Along the entry, so that the mouse stays on it.
    const QPoint pressed = list.visualRect(list.model()->index(row, 0)).center();
    const QPoint moved = pressed + QPoint(QApplication::startDragDistance() + beyondDistance, 0);
    QVERIFY(list.viewport()->rect().contains(moved));
    QTest::mousePress(list.viewport(), button, {}, pressed);
    QTest::mouseMove(list.viewport(), moved);
    QTest::mouseRelease(list.viewport(), button, {}, moved);

    QCOMPARE(list.drags, uris.isEmpty() ? 0 : 1);
    if (!uris.isEmpty()) {
        QVERIFY(list.offered->hasUrls());
        QCOMPARE(list.offered->data(u"text/uri-list"_s), uris);
    }
    // The entry pressed is selected, and raises Click once, whether clicked or dragged.
    QCOMPARE(clicked.size(), clicks);
    QCOMPARE(list.ListIndex(), clicks > 0 ? row : -1);

    // A click after the drag is a click as ever.
    const int other = (row + 1) % list.ListCount();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(other, 0)).center());
    QCOMPARE(clicked.size(), clicks + 1);
    QCOMPARE(list.ListIndex(), other);
}

// The drag itself, which the offscreen platform ends at once as given up: the list is ready for
// the next click.
void tst_FileListDrag::dragThroughTheWindowSystem()
{
    MemoryFileService files;
    files.folders.insert(u"/photos"_s, {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
    FolderModel folder(files);
    FileList list(folder);
    QVERIFY(showListing(list, u"/photos"_s));
    QSignalSpy clicked(&list, &FileList::Click);

    const QPoint pressed = list.visualRect(list.model()->index(1, 0)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, pressed);
    QTest::mouseMove(list.viewport(), pressed + QPoint(QApplication::startDragDistance(), 0));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(list.ListIndex(), 1);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(2, 0)).center());
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(list.ListIndex(), 2);
}

QTEST_MAIN(tst_FileListDrag)
#include "tst_filelistdrag.moc"
