// The live list through the system's own change notification: files another program adds,
// removes or renames appear in the list on their own, the selection and the record being edited
// left as they are, and an import of many files shows in one update.

#include "catalogfixture.h"

#include "combobox.h"
#include "qtfolderwatcher.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

class tst_LiveList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void outsideChangesAppear_data();
    void outsideChangesAppear();
    void editedPictureTakenAwayKeepsItsRecord();
    void importOfAThousandFilesIsOneUpdate();

private:
    QString path(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    // A window over the real services and the real folder watcher, on the test's folder.
    tarvik &open(const QStringList &names);
    // What a new list on the same folder and pattern shows: the reference the live list must
    // match.
    QStringList freshList() const;

    QTemporaryDir m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    // The real watcher, so the system's own notifications drive the list.
    std::unique_ptr<QtFolderWatcher> m_watcher;
    // Owned here rather than by the fixture, because it is built over the real watcher.
    std::unique_ptr<tarvik> m_window;
};

void tst_LiveList::init()
{
    m_fixture = std::make_unique<CatalogFixture>();
    m_watcher = std::make_unique<QtFolderWatcher>();
}

void tst_LiveList::cleanup()
{
    // The window goes first because it was built over references to the watcher and the fixture's
    // services.
    m_window.reset();
    m_watcher.reset();
    m_fixture.reset();
    for (const QString &name : namesIn(m_folder.path()))
        QFile::remove(path(name));
}

tarvik &tst_LiveList::open(const QStringList &names)
{
    for (const QString &name : names)
        writePicture(path(name));
    m_fixture->remember(m_folder.path());
    const CatalogHost host = m_fixture->host();
    m_window = std::make_unique<tarvik>(CatalogHost{host.files, host.pictures, host.settings,
                                                    host.reporter, host.systemInformation,
                                                    host.launcher, host.questioner, *m_watcher});
    m_window->show();
    // A window that does not become active only warns; the test goes on.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the catalog window did not become active");
    return *m_window;
}

QStringList tst_LiveList::freshList() const
{
    FolderModel freshFolder(m_fixture->files);
    FileList fresh(freshFolder);
    fresh.setPattern(m_window->File1->Pattern());
    // If the folder cannot be set, the list is empty.
    if (!fresh.setPath(m_folder.path()))
        return {};
    return listed(fresh);
}

void tst_LiveList::outsideChangesAppear_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("created") << u"created"_s;
    QTest::newRow("removed") << u"removed"_s;
    QTest::newRow("renamed") << u"renamed"_s;
    // Renames the file listed before the selected one to a name after it, so the selected row
    // moves while the selection must stay on the same picture.
    QTest::newRow("renamed before the selection") << u"renamed first"_s;
}

void tst_LiveList::outsideChangesAppear()
{
    QFETCH(QString, change);
    const QString edited = u"b;2001-1-2;Bay;d;sea.jpg"_s;
    tarvik &window = open({u"a;2001-1-1;Rome;d.jpg"_s, edited, u"c;2001-1-3;Oslo;d;dog.jpg"_s});
    QVERIFY(clickFile(*window.File1, edited));
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    window.picdescription->selectAll();
    QTest::keyClicks(window.picdescription, u"typed"_s);

    if (change == u"created")
        QVERIFY(writePicture(path(u"0;2002-2-2;Lima;d;cat.gif"_s)));
    else if (change == u"removed")
        QVERIFY(QFile::remove(path(u"c;2001-1-3;Oslo;d;dog.jpg"_s)));
    else if (change == u"renamed")
        QVERIFY(
            QFile::rename(path(u"c;2001-1-3;Oslo;d;dog.jpg"_s), path(u"z;2001-1-3;Oslo.jpg"_s)));
    else
        QVERIFY(QFile::rename(path(u"a;2001-1-1;Rome;d.jpg"_s), path(u"x;2001-1-1;Rome;d.jpg"_s)));

    // The expected list is read from the disk after the change, without waiting for the watcher.
    const QStringList expected = freshList();
    // Allows up to three seconds for the notification and the list update.
    QTRY_COMPARE_WITH_TIMEOUT(listed(*window.File1), expected, 3000);
    // The selection stays on the picture being edited, whatever rows moved.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), edited);
    QCOMPARE(window.picdescription->text(), u"typed"_s);
    // The typed description is still unsaved.
    QVERIFY(window.isChanged());
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    // The save goes on from there as ever.
    QTest::mouseClick(window.update, Qt::LeftButton);
    // The save renames the picture with the typed description.
    QVERIFY(QFileInfo::exists(path(u"b;2001-1-2;Bay;typed;sea.jpg"_s)));
    QCOMPARE(listed(*window.File1), freshList());
}

void tst_LiveList::editedPictureTakenAwayKeepsItsRecord()
{
    const QString edited = u"b;2001-1-2;Bay;d;sea.jpg"_s;
    tarvik &window = open({u"a;2001-1-1;Rome;d.jpg"_s, edited});
    QVERIFY(clickFile(*window.File1, edited));
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    window.picdescription->selectAll();
    QTest::keyClicks(window.picdescription, u"typed"_s);

    QVERIFY(QFile::rename(path(edited), path(u"moved away.jpg"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(listed(*window.File1),
                              (QStringList{u"a;2001-1-1;Rome;d.jpg"_s, u"moved away.jpg"_s}), 3000);
    // Nothing else is selected in its place: the fields still show its record.
    QCOMPARE(window.File1->ListIndex(), -1);
    // The title field still shows the first field of the vanished name.
    QCOMPARE(window.filename->text(), u"b"_s);
    QCOMPARE(window.picdescription->text(), u"typed"_s);

    // A save says what became of it, and renames nothing.
    QTest::mouseClick(window.update, Qt::LeftButton);
    // The save reports once, naming the name the picture had.
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(u"b;2001-1-2;Bay;d;sea.jpg"_s),
             qPrintable(m_fixture->reporter.messages.first()));
    // The folder still holds only the two files: nothing was renamed.
    QCOMPARE(namesIn(m_folder.path()),
             (QStringList{u"a;2001-1-1;Rome;d.jpg"_s, u"moved away.jpg"_s}));
}

void tst_LiveList::importOfAThousandFilesIsOneUpdate()
{
    tarvik &window = open({u"a;2001-1-1;Rome;d.jpg"_s, u"b;2001-1-2;Bay;d;sea.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"b;2001-1-2;Bay;d;sea.jpg"_s));
    // Counts both ways the list can update, a full reset and row insertion.
    QSignalSpy afresh(window.File1->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(window.File1->model(), &QAbstractItemModel::rowsInserted);

    // A camera import: a thousand files written one after another.
    for (int i = 0; i < 1000; ++i) {
        QFile file(path(u"DSC_%1;2024-6-1;Harbour;d;boats.jpg"_s.arg(i, 4, 10, QLatin1Char('0'))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only five bytes, so each file carries a name but no picture.
        QVERIFY(file.write("bytes") == 5);
    }
    // Allows up to five seconds for all 1000 files plus the two already listed.
    QTRY_COMPARE_WITH_TIMEOUT(window.File1->ListCount(), 1002, 5000);
    const auto *follow = window.findChild<QTimer *>(u"followTimer"_s);
    QVERIFY(follow);
    QTRY_VERIFY(!follow->isActive());
    // The whole import arrives as a single reset or a single insertion.
    QCOMPARE(afresh.size() + inserted.size(), 1);
    QCOMPARE(window.File1->List(window.File1->ListIndex()), u"b;2001-1-2;Bay;d;sea.jpg"_s);
    // The location from the imported names joins the known locations.
    QCOMPARE(window.piclocation->findText(u"Harbour"_s) >= 0, true);
}

QTEST_MAIN(tst_LiveList)
#include "tst_livelist.moc"
