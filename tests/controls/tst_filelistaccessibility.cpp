// A screen reader is told what a change of the folder moves under it: rows moved in place, and a
// selection carried to another row or lost. Qt's view tells it what the model and the selection
// model signal themselves; the list tells the rest, and only while a reader listens.

#include "fakefileservice.h"
#include "filelist.h"
#include "filelistfixture.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The list with what it tells a reader written down, one line an event: "removed 1..1",
// "inserted 4..4", "selection 2", "focus -1". The offscreen platform has no accessibility bridge:
// QAccessible::isActive() is false there and Qt drops every event, so the list is told whether a
// reader listens and its events are caught before they reach Qt.
class ListenedFileList : public FileList
{
public:
    ListenedFileList(FolderModel &folder, bool listened) : FileList(folder), m_listened(listened) {}

    QStringList told;

protected:
    bool readerListens() const override { return m_listened || FileList::readerListens(); }

    void tellReader(QAccessibleEvent &event) override
    {
        QCOMPARE(event.object(), this);
        switch (event.type()) {
        case QAccessible::TableModelChanged: {
            const auto &change = static_cast<QAccessibleTableModelChangeEvent &>(event);
            const QString kind =
                change.modelChangeType() == QAccessibleTableModelChangeEvent::RowsRemoved
                    ? u"removed"_s
                : change.modelChangeType() == QAccessibleTableModelChangeEvent::RowsInserted
                    ? u"inserted"_s
                    : u"table change %1"_s.arg(int(change.modelChangeType()));
            told.append(u"%1 %2..%3"_s.arg(kind).arg(change.firstRow()).arg(change.lastRow()));
            break;
        }
        case QAccessible::Selection:
            told.append(u"selection %1"_s.arg(event.child()));
            break;
        case QAccessible::Focus:
            told.append(u"focus %1"_s.arg(event.child()));
            break;
        default:
            told.append(u"event %1 %2"_s.arg(int(event.type()), 0, 16).arg(event.child()));
            break;
        }
    }

private:
    bool m_listened;
};

} // namespace

class tst_FileListAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readerIsToldWhatMoved_data();
    void readerIsToldWhatMoved();

private:
    FakeFileService m_files;
};

void tst_FileListAccessibility::readerIsToldWhatMoved_data()
{
    QTest::addColumn<bool>("listened");
    QTest::addColumn<QString>("selected");
    // A file another program takes away, and one it puts in; either may be empty.
    QTest::addColumn<QString>("gone");
    QTest::addColumn<QString>("came");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("stillSelected");

    // The folder holds a.jpg to e.jpg. A rename moves one row in place.
    QTest::newRow("a picture renamed past the selection")
        << true << u"c.jpg"_s << u"b.jpg"_s << u"x.jpg"_s
        << QStringList{u"removed 1..1"_s, u"inserted 4..4"_s} << u"c.jpg"_s;
    QTest::newRow("the selected picture renamed")
        << true << u"b.jpg"_s << u"b.jpg"_s << u"z.jpg"_s
        << QStringList{u"removed 1..1"_s, u"inserted 4..4"_s, u"focus -1"_s} << QString();
    // Rows that come or go above the selection carry it along silently.
    QTest::newRow("a picture added above the selection")
        << true << u"c.jpg"_s << QString() << u"a1.jpg"_s
        << QStringList{u"selection 3"_s, u"focus 3"_s} << u"c.jpg"_s;
    QTest::newRow("a picture taken away above the selection")
        << true << u"c.jpg"_s << u"a.jpg"_s << QString()
        << QStringList{u"selection 1"_s, u"focus 1"_s} << u"c.jpg"_s;
    QTest::newRow("the selected picture taken away")
        << true << u"c.jpg"_s << u"c.jpg"_s << QString() << QStringList{u"focus -1"_s} << QString();
    // The row inserted is Qt's to tell; the selection stays on its row.
    QTest::newRow("a picture added below the selection")
        << true << u"a.jpg"_s << QString() << u"z.jpg"_s << QStringList() << u"a.jpg"_s;
    QTest::newRow("no reader listens")
        << false << u"c.jpg"_s << u"b.jpg"_s << u"a1.jpg"_s << QStringList() << u"c.jpg"_s;
}

void tst_FileListAccessibility::readerIsToldWhatMoved()
{
    QFETCH(bool, listened);
    QFETCH(QString, selected);
    QFETCH(QString, gone);
    QFETCH(QString, came);
    QFETCH(QStringList, told);
    QFETCH(QString, stillSelected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    FolderModel folder(m_files);
    ListenedFileList list(folder, listened);
    QVERIFY(showListing(list, dir.path()));
    list.setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(list.hasFocus());
    list.setListIndex(list.rowOf(selected));
    QVERIFY(list.told.isEmpty());

    const QDir folderDir(dir.path());
    if (!gone.isEmpty() && !came.isEmpty())
        QVERIFY(QFile::rename(folderDir.filePath(gone), folderDir.filePath(came)));
    else if (!gone.isEmpty())
        QVERIFY(QFile::remove(folderDir.filePath(gone)));
    else
        createFiles(dir.path(), {came});
    QVERIFY(folder.follow().ok());

    QCOMPARE(list.told, told);
    QCOMPARE(list.ListIndex() >= 0 ? list.List(list.ListIndex()) : QString(), stillSelected);
}

QTEST_MAIN(tst_FileListAccessibility)
#include "tst_filelistaccessibility.moc"
