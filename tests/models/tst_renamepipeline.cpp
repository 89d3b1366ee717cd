// The one path of the program's renames, without any window: gardening run on its own, each step
// telling its renames once, and the follower of the disk reading nothing for them.

#include "diskfollower.h"
#include "fakefolderwatcher.h"
#include "foldermodel.h"
#include "gardeningplan.h"
#include "memoryfileservice.h"
#include "renamepipeline.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString folder = u"/pictures/trip"_s;

using Renames = QList<std::pair<QString, QString>>;

// Folders in memory whose every rename changes the watcher's mark of the folder, as a file system
// changes a folder's modification time.
class MarkingFileService : public MemoryFileService
{
public:
    explicit MarkingFileService(FakeFolderWatcher &watcher) : m_watcher(watcher) {}

    Status rename(const QString &in, const QString &name, const QString &newName) override
    {
        const Status renamed = MemoryFileService::rename(in, name, newName);
        if (renamed)
            m_watcher.folderMark = m_watcher.folderMark.value_or(0) + 1;
        return renamed;
    }

private:
    FakeFolderWatcher &m_watcher;
};

// A folder of `names` shown by a model that the follower and the pipeline keep up to date.
struct FollowedFolder
{
    explicit FollowedFolder(const QStringList &names)
    {
        watcher.folderMark = 1;
        files.folders = {{folder, names}};
        QObject::connect(
            &pipeline, &RenamePipeline::renamed, &model,
            [this](const QString &, const Renames &renames) { model.takeRenames(renames); });
    }

    FakeFolderWatcher watcher;
    MarkingFileService files{watcher};
    FolderModel model{files};
    DiskFollower follower{watcher, model};
    RenamePipeline pipeline{files, &follower};
};

} // namespace

class tst_RenamePipeline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gardeningRunsWithoutAWindow_data();
    void gardeningRunsWithoutAWindow();
    void everyStepTellsItsRenamesOnce();
    void ownRenamesReadNothing();
    void manyRenamesArePlacedAsAListingPlacesThem();
    void theFolderIsNotReadWhileAStepRuns();
};

void tst_RenamePipeline::gardeningRunsWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("names");
    // After how many renames tried the stop flag is set; -1 for never.
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<int>("tried");

    const QStringList names{u"a;2003-7-4;;;sea.jpg"_s, u"b;2003-7-4;;;sea;sky.jpg"_s,
                            u"c;2003-7-4;;;sky.jpg"_s};
    QTest::newRow("every carrier renamed")
        << names << -1
        << QStringList{u"a;2003-7-4;;;coast.jpg"_s, u"b;2003-7-4;;;coast;sky.jpg"_s,
                       u"c;2003-7-4;;;sky.jpg"_s}
        << QStringList() << 2;
    QTest::newRow("a taken name skipped with its reason")
        << (names + QStringList{u"a;2003-7-4;;;coast.jpg"_s}) << -1
        << QStringList{u"a;2003-7-4;;;sea.jpg"_s, u"b;2003-7-4;;;coast;sky.jpg"_s,
                       u"c;2003-7-4;;;sky.jpg"_s, u"a;2003-7-4;;;coast.jpg"_s}
        << QStringList{u"a;2003-7-4;;;sea.jpg: \"a;2003-7-4;;;coast.jpg\" is taken"_s} << 2;
    QTest::newRow("stopped after the first")
        << names << 1
        << QStringList{u"a;2003-7-4;;;coast.jpg"_s, u"b;2003-7-4;;;sea;sky.jpg"_s,
                       u"c;2003-7-4;;;sky.jpg"_s}
        << QStringList() << 1;
}

void tst_RenamePipeline::gardeningRunsWithoutAWindow()
{
    QFETCH(QStringList, names);
    QFETCH(int, stopAt);
    QFETCH(QStringList, after);
    QFETCH(QStringList, failed);
    QFETCH(int, tried);

    MemoryFileService files;
    files.folders = {{folder, names}};
    const GardeningPlan plan = PlanGardening(names, u";", {.from = u"sea"_s, .to = u"coast"_s});
    std::atomic<bool> stop = false;
    QList<qsizetype> progress;
    const GardeningRun run = RunGardening(
        files, folder, plan,
        [&](qsizetype done) {
            progress.append(done);
            if (done == stopAt)
                stop = true;
        },
        stop);

    QCOMPARE(files.folders.value(folder), after);
    QStringList reasons;
    for (const auto &[name, reason] : run.failed)
        reasons.append(name + u": "_s + reason);
    QCOMPARE(reasons, failed);
    QCOMPARE(run.tried, qsizetype(tried));
    QCOMPARE(run.done.size(), qsizetype(tried - failed.size()));
    // Told before each rename, and once more before the stop is seen.
    QCOMPARE(progress.size(), stopAt < 0 ? qsizetype(tried) : qsizetype(tried + 1));
}

void tst_RenamePipeline::everyStepTellsItsRenamesOnce()
{
    MemoryFileService files;
    files.folders = {{folder, {u"a.jpg"_s, u"b;;;;sea.jpg"_s, u"c;;;;sea.jpg"_s, u"x.jpg"_s}}};
    RenamePipeline pipeline(files);
    QSignalSpy renamed(&pipeline, &RenamePipeline::renamed);
    const auto told = [&renamed] {
        const QList<QVariant> arguments = renamed.takeFirst();
        return std::pair(arguments.at(0).toString(), arguments.at(1).value<Renames>());
    };

    QVERIFY(pipeline.save(folder, u"a.jpg"_s, u"a.jpg"_s, u"a1.jpg"_s));
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(told(), std::pair(folder, Renames{{u"a.jpg"_s, u"a1.jpg"_s}}));

    const GardeningPlan plan =
        PlanGardening(files.folders.value(folder), u";", {.from = u"sea"_s, .to = u"coast"_s});
    const Result<GardeningRun> run = pipeline.garden(folder, plan, u"sea to coast"_s, {}, false);
    QVERIFY(run);
    QCOMPARE(run->done.size(), 2);
    QCOMPARE(renamed.size(), 1);
    const Renames gardened{{u"b;;;;sea.jpg"_s, u"b;;;;coast.jpg"_s},
                           {u"c;;;;sea.jpg"_s, u"c;;;;coast.jpg"_s}};
    QCOMPARE(told(), std::pair(folder, gardened));

    // An undo takes the renames back in the reverse order.
    QVERIFY(pipeline.undo(folder));
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(told(), std::pair(folder, Renames{{u"c;;;;coast.jpg"_s, u"c;;;;sea.jpg"_s},
                                               {u"b;;;;coast.jpg"_s, u"b;;;;sea.jpg"_s}}));

    // A refused save renames nothing and tells nothing.
    const Status refused = pipeline.save(folder, u"a1.jpg"_s, u"a1.jpg"_s, u"x.jpg"_s);
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(u"\"x.jpg\" is taken"_s), qPrintable(refused.error()));
    QCOMPARE(renamed.size(), 0);
    QVERIFY(files.folders.value(folder).contains(u"a1.jpg"_s));
}

void tst_RenamePipeline::ownRenamesReadNothing()
{
    FollowedFolder followedFolder({u"a.jpg"_s, u"b.jpg"_s});
    auto &[watcher, files, model, follower, pipeline] = followedFolder;
    QSignalSpy followed(&follower, &DiskFollower::followed);

    QVERIFY(model.open(folder));
    QCOMPARE(watcher.watched, folder);
    // The first notice after opening reads the folder: until then it is not known to be whole.
    follower.followTimer_Timeout();
    QCOMPARE(followed.size(), 1);

    QVERIFY(pipeline.save(folder, u"a.jpg"_s, u"a.jpg"_s, u"c.jpg"_s));
    QCOMPARE(model.names(), (QStringList{u"b.jpg"_s, u"c.jpg"_s}));
    follower.followTimer_Timeout();
    QCOMPARE(followed.size(), 1);

    // Another program's change is read and placed.
    files.folders[folder].append(u"d.jpg"_s);
    watcher.folderMark = *watcher.folderMark + 1;
    follower.followTimer_Timeout();
    QCOMPARE(followed.size(), 2);
    QCOMPARE(model.names(), (QStringList{u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s}));
}

void tst_RenamePipeline::theFolderIsNotReadWhileAStepRuns()
{
    FollowedFolder followedFolder({u"a;;;;rock.jpg"_s, u"b;;;;rock.jpg"_s, u"c;;;;rock.jpg"_s});
    auto &[watcher, files, model, follower, pipeline] = followedFolder;
    QVERIFY(model.open(folder));
    follower.followTimer_Timeout();
    QSignalSpy followed(&follower, &DiskFollower::followed);

    // The calm ends halfway through the step: the folder is not read, half renamed.
    const GardeningPlan plan =
        PlanGardening(model.names(), u";", {.from = u"rock"_s, .to = u"stone"_s});
    const Result<GardeningRun> run = pipeline.garden(
        folder, plan, u"test"_s,
        [&follower](qsizetype tried) {
            if (tried == 2)
                follower.followTimer_Timeout();
        },
        false);
    QVERIFY(run);
    QCOMPARE(run->done.size(), 3);
    QCOMPARE(followed.size(), 0);
    // Once made, the folder is read once, for what another program may have changed meanwhile.
    follower.followTimer_Timeout();
    QCOMPARE(followed.size(), 1);
    QCOMPARE(model.names(),
             QStringList({u"a;;;;stone.jpg"_s, u"b;;;;stone.jpg"_s, u"c;;;;stone.jpg"_s}));
}

void tst_RenamePipeline::manyRenamesArePlacedAsAListingPlacesThem()
{
    // More renames than are placed one by one: a third of 1,000 names, each to a place elsewhere
    // in the list, one of them to a name the list holds already.
    MemoryFileService files;
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names.append(u"p%1.jpg"_s.arg(i));
    files.folders = {{folder, names}};
    FolderModel model(files);
    QVERIFY(model.open(folder));
    const QStringList before = model.names();
    Renames renames;
    for (int i = 0; i < 1000; i += 3)
        renames.append({u"p%1.jpg"_s.arg(i), u"q%1.jpg"_s.arg(999 - i)});
    for (const auto &[from, to] : std::as_const(renames))
        QVERIFY(files.rename(folder, from, to));
    renames.append({u"gone.jpg"_s, u"p1.jpg"_s});
    ListedChange change;
    QObject::connect(&model, &FolderModel::changed,
                     [&change](const ListedChange &placed) { change = placed; });

    model.takeRenames(renames);

    FolderModel fresh(files);
    QVERIFY(fresh.open(folder));
    QCOMPARE(model.names(), fresh.names());
    // The change, made to the names before, gives the names after.
    QStringList changed = before;
    for (auto at = change.removed.crbegin(); at != change.removed.crend(); ++at)
        changed.removeAt(*at);
    for (qsizetype i = 0; i < change.inserted.size(); ++i)
        changed.insert(change.inserted.at(i), change.came.at(i));
    QCOMPARE(changed, model.names());
    QCOMPARE(change.came.size(), renames.size() - 1);
}

QTEST_MAIN(tst_RenamePipeline)
#include "tst_renamepipeline.moc"
