// Steps of many renames written down in the journal: a rename failing at any place of a step or of
// its undo, the undo history outliving the program, and a step cut off finished, put back or left
// as it is.

#include "memoryfileservice.h"
#include "renamepipeline.h"
#include "sqlitejournal.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString folder = u"/pictures/trip"_s;

// Folders in memory whose rename fails once, at the `failAt`-th call from now (1 for the next).
class FailingFileService : public MemoryFileService
{
public:
    int failAt = 0;

    Status rename(const QString &in, const QString &name, const QString &newName) override
    {
        if (failAt > 0 && --failAt == 0)
            return Status::failure(u"\"%1\" is locked"_s.arg(name));
        return MemoryFileService::rename(in, name, newName);
    }
};

QStringList pictures(const QString &subject, int count = 4)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(u"p%1;2003-7-4;Bay;;%2.jpg"_s.arg(i).arg(subject));
    return names;
}

RenamePairs pairs(const QStringList &before, const QStringList &after)
{
    RenamePairs renames;
    for (qsizetype i = 0; i < before.size(); ++i)
        renames.append({before.at(i), after.at(i)});
    return renames;
}

// Runs `statement` on the journal file at `path` as another program would; the first value of
// its answer, or -1.
qint64 onJournal(const QString &path, const QString &statement)
{
    qint64 value = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"peek"_s);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(statement))
            value = query.next() ? query.value(0).toLongLong() : 0;
    }
    QSqlDatabase::removeDatabase(u"peek"_s);
    return value;
}

// How many steps the journal file at `path` holds begun and not ended, whoever began them.
qsizetype openSteps(const QString &path)
{
    return onJournal(path, u"SELECT count(*) FROM steps"_s);
}

} // namespace

class tst_JournaledRenames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void renameFailingInAStep_data();
    void renameFailingInAStep();
    void renameFailingInAnUndo_data();
    void renameFailingInAnUndo();
    void historyOutlivesTheProgram();
    void cutOffStepResolved_data();
    void cutOffStepResolved();
    void cutOffStepInAFolderAwayIsKept();

private:
    // Gardens rock to stone in the folder through `pipeline`.
    static Result<GardeningRun> garden(RenamePipeline &pipeline, FileService &files);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_JournaledRenames::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"journal.sqlite"_s);
}

Result<GardeningRun> tst_JournaledRenames::garden(RenamePipeline &pipeline, FileService &files)
{
    const GardeningPlan plan =
        PlanGardening(*files.listFiles(folder), u";", {.from = u"rock"_s, .to = u"stone"_s});
    return pipeline.garden(folder, plan, u"rock to stone"_s, {}, false);
}

void tst_JournaledRenames::renameFailingInAStep_data()
{
    QTest::addColumn<int>("failAt");
    for (int k = 1; k <= 4; ++k)
        QTest::addRow("rename %d of 4 fails", k) << k;
}

void tst_JournaledRenames::renameFailingInAStep()
{
    QFETCH(int, failAt);
    FailingFileService files;
    files.folders.insert(folder, pictures(u"rock"_s));
    SqliteJournal journal(m_path);
    RenamePipeline pipeline(files, nullptr, &journal);

    files.failAt = failAt;
    const Result<GardeningRun> run = garden(pipeline, files);
    QVERIFY(run);
    // The file that failed is skipped with its reason, the rest go on.
    const QString skipped = pictures(u"rock"_s).at(failAt - 1);
    QCOMPARE(run->failed,
             (QList<std::pair<QString, QString>>{{skipped, u"\"%1\" is locked"_s.arg(skipped)}}));
    QStringList expected = pictures(u"stone"_s);
    expected[failAt - 1] = skipped;
    QCOMPARE(files.folders.value(folder), expected);
    QCOMPARE(openSteps(m_path), 0);

    // The undo takes back the three made, and only those.
    QVERIFY(pipeline.undo(folder));
    QCOMPARE(files.folders.value(folder), pictures(u"rock"_s));
    QCOMPARE(openSteps(m_path), 0);
}

void tst_JournaledRenames::renameFailingInAnUndo_data()
{
    QTest::addColumn<int>("failAt");
    for (int k = 1; k <= 4; ++k)
        QTest::addRow("rename %d of 4 fails", k) << k;
}

void tst_JournaledRenames::renameFailingInAnUndo()
{
    QFETCH(int, failAt);
    FailingFileService files;
    files.folders.insert(folder, pictures(u"rock"_s));
    SqliteJournal journal(m_path);
    RenamePipeline pipeline(files, nullptr, &journal);
    QVERIFY(garden(pipeline, files));

    // Whichever rename of the undo fails, those made before it are taken back: the step stays
    // whole, and may be undone again.
    files.failAt = failAt;
    const Result<QList<SavedRename>> undone = pipeline.undo(folder);
    QVERIFY(!undone);
    QVERIFY2(undone.error().contains(u"is locked"_s), qPrintable(undone.error()));
    QCOMPARE(files.folders.value(folder), pictures(u"stone"_s));
    QCOMPARE(openSteps(m_path), 0);
    QVERIFY(pipeline.canUndo(folder));
    QVERIFY(pipeline.undo(folder));
    QCOMPARE(files.folders.value(folder), pictures(u"rock"_s));
}

void tst_JournaledRenames::historyOutlivesTheProgram()
{
    MemoryFileService files;
    files.folders.insert(folder, pictures(u"rock"_s));
    {
        SqliteJournal journal(m_path);
        RenamePipeline pipeline(files, nullptr, &journal);
        QVERIFY(pipeline.save(folder, pictures(u"rock"_s).at(0), pictures(u"rock"_s).at(0),
                              u"first.jpg"_s));
        QVERIFY(garden(pipeline, files));
        QVERIFY(pipeline.undo(folder));
    }
    // The next run undoes the save and redoes the gardening as this one would have.
    SqliteJournal journal(m_path);
    RenamePipeline pipeline(files, nullptr, &journal);
    QVERIFY(pipeline.canRedo(folder));
    QCOMPARE(pipeline.nextStepSize(folder, false), 3);
    QVERIFY(pipeline.undo(folder));
    QCOMPARE(files.folders.value(folder), pictures(u"rock"_s));
    QVERIFY(!pipeline.canUndo(folder));
    QVERIFY(pipeline.redo(folder));
    QVERIFY(pipeline.redo(folder));
    QStringList expected = pictures(u"stone"_s);
    expected[0] = u"first.jpg"_s;
    QCOMPARE(files.folders.value(folder), expected);
}

void tst_JournaledRenames::cutOffStepResolved_data()
{
    QTest::addColumn<InterruptedChoice>("choice");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("failed");
    // What an undo then gives back.
    QTest::addColumn<QStringList>("afterUndo");

    // Two of four renames were made when the step was cut off; another program has since taken
    // the fourth file's new name for a file of its own.
    const QStringList rock = pictures(u"rock"_s);
    const QStringList stone = pictures(u"stone"_s);
    const QStringList half{stone.at(0), stone.at(1), rock.at(2), rock.at(3), stone.at(3)};
    QTest::newRow("finish") << InterruptedChoice::Finish
                            << QStringList{stone.at(0), stone.at(1), stone.at(2), rock.at(3),
                                           stone.at(3)}
                            << true
                            << QStringList{rock.at(0), rock.at(1), rock.at(2), rock.at(3),
                                           stone.at(3)};
    QTest::newRow("put back") << InterruptedChoice::PutBack
                              << QStringList{rock.at(0), rock.at(1), rock.at(2), rock.at(3),
                                             stone.at(3)}
                              << true << QStringList();
    QTest::newRow("leave as is") << InterruptedChoice::Leave << half << false
                                 << QStringList{rock.at(0), rock.at(1), rock.at(2), rock.at(3),
                                                stone.at(3)};
}

void tst_JournaledRenames::cutOffStepResolved()
{
    QFETCH(InterruptedChoice, choice);
    QFETCH(QStringList, after);
    QFETCH(bool, failed);
    QFETCH(QStringList, afterUndo);

    const QStringList rock = pictures(u"rock"_s);
    const QStringList stone = pictures(u"stone"_s);
    MemoryFileService files;
    files.folders.insert(
        folder, QStringList{stone.at(0), stone.at(1), rock.at(2), rock.at(3), stone.at(3)});
    SqliteJournal journal(m_path);
    const Result<qint64> id =
        journal.begin(JournalEntry::Kind::Renames, folder, u"rock to stone"_s, pairs(rock, stone));
    QVERIFY(id);
    // The program that began it has ended.
    QVERIFY(onJournal(m_path, u"UPDATE steps SET owner = '999999999 1 gone'"_s) >= 0);
    const Result<QList<JournalEntry>> waiting = journal.interrupted();
    QVERIFY(waiting && waiting->size() == 1);
    const JournalEntry entry = waiting->first();
    QCOMPARE(entry.renames, pairs(rock, stone));
    const Result<QList<RenameStanding>> standings = AssessInterrupted(files, entry);
    QVERIFY(standings);
    QCOMPARE(MadeCount(*standings), 2);
    QCOMPARE(standings->at(3).stand, RenameStanding::Stand::Changed);

    RenamePipeline pipeline(files, nullptr, &journal);
    const Result<GardeningRun> resolved = pipeline.resolveInterrupted(entry, choice, {}, false);
    QVERIFY(resolved);
    const GardeningRun &run = *resolved;
    QCOMPARE(files.folders.value(folder), after);
    // The file another program changed is left alone and named.
    QCOMPARE(run.failed.size(), failed ? 1 : 0);
    if (failed)
        QCOMPARE(run.failed.first().first, rock.at(3));
    QCOMPARE(openSteps(m_path), 0);

    // What stays renamed is one step of the history, undone as any.
    QCOMPARE(pipeline.canUndo(folder), !afterUndo.isEmpty());
    if (!afterUndo.isEmpty()) {
        QVERIFY(pipeline.undo(folder));
        QCOMPARE(files.folders.value(folder), afterUndo);
    }
}

void tst_JournaledRenames::cutOffStepInAFolderAwayIsKept()
{
    // The card holding the folder is not in its reader.
    MemoryFileService files;
    SqliteJournal journal(m_path);
    const RenamePairs renames = pairs(pictures(u"rock"_s), pictures(u"stone"_s));
    QVERIFY(journal.begin(JournalEntry::Kind::Renames, folder, u"rock to stone"_s, renames));
    QVERIFY(onJournal(m_path, u"UPDATE steps SET owner = '999999999 1 gone'"_s) >= 0);
    const JournalEntry entry = journal.interrupted()->first();

    RenamePipeline pipeline(files, nullptr, &journal);
    const Result<GardeningRun> run =
        pipeline.resolveInterrupted(entry, InterruptedChoice::Finish, {}, false);
    QVERIFY(!run);
    QVERIFY2(run.error().contains(u"offered again"_s), qPrintable(run.error()));
    QCOMPARE(openSteps(m_path), 1);

    // Back in its reader, the step is finished.
    files.folders.insert(folder, pictures(u"rock"_s));
    QVERIFY(onJournal(m_path, u"UPDATE steps SET owner = '999999999 1 gone'"_s) >= 0);
    const Result<GardeningRun> finished = pipeline.resolveInterrupted(
        journal.interrupted()->first(), InterruptedChoice::Finish, {}, false);
    QVERIFY(finished);
    QCOMPARE(files.folders.value(folder), pictures(u"stone"_s));
    QCOMPARE(openSteps(m_path), 0);
    // A second copy resolving the same step finds it taken.
    QVERIFY(!pipeline.resolveInterrupted(entry, InterruptedChoice::PutBack, {}, false));
    QCOMPARE(files.folders.value(folder), pictures(u"stone"_s));
}

QTEST_GUILESS_MAIN(tst_JournaledRenames)
#include "tst_journaledrenames.moc"
