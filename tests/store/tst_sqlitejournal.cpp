// The journal's file: the steps of programs that ended shown as cut off, the undo history kept
// within its bound across runs, files that are not journals, and a disk that is full.

#include "memoryfileservice.h"
#include "renamepipeline.h"
#include "sqlitejournal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs `statement` on the SQLite file at `path` as another program would.
bool runOn(const QString &path, const QString &statement)
{
    // The database and query live in an inner scope so that both are gone before removeDatabase
    // runs, which Qt requires of a connection it removes.
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        done = db.open() && query.exec(statement);
    }
    QSqlDatabase::removeDatabase(u"other"_s);
    return done;
}

// Each name is distinct and non-ASCII, and each rename changes only the subject rock to stone.
RenamePairs manyRenames(int count)
{
    RenamePairs renames;
    for (int i = 0; i < count; ++i)
        renames.append(
            {u"Ærø %1;2003-7-4;;;rock.jpg"_s.arg(i), u"Ærø %1;2003-7-4;;;stone.jpg"_s.arg(i)});
    return renames;
}

} // namespace

class tst_SqliteJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function, so each test gets a fresh temporary folder. The data
    // subfolder does not exist yet; only fileThatIsNotAJournal creates it itself.
    void init();
    void stepsOfEndedProgramsAreCutOff();
    void historyKeepsTheNewestSteps();
    void fileThatIsNotAJournal_data();
    void fileThatIsNotAJournal();
    void fullDiskRenamesNothing();

private:
    // Replacing the pointer in init destroys the previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_SqliteJournal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"data/journal.sqlite"_s);
}

// Two steps are begun with 3000 renames each. ended is ended, and cut is only marked as tried with
// 1234. Rewriting the owner of every row to one naming a program that is gone leaves only cut
// reported, with its tried value and new owner.
void tst_SqliteJournal::stepsOfEndedProgramsAreCutOff()
{
    SqliteJournal journal(m_path);
    const RenamePairs renames = manyRenames(3000);
    const Result<qint64> ended =
        journal.begin(JournalEntry::Kind::Renames, u"/a"_s, u"ended"_s, renames);
    const Result<qint64> cut = journal.begin(JournalEntry::Kind::Undo, u"/b"_s, u"cut"_s, renames);
    QVERIFY(ended && cut);
    QVERIFY(journal.markTried(*cut, 1234));
    QVERIFY(journal.end(*ended, {}));
    // A step of this program, which still runs, is its own to end.
    QCOMPARE(journal.interrupted()->size(), 0);

    // Once the program that began it has ended, the step is cut off.
    QVERIFY(runOn(m_path, u"UPDATE steps SET owner = '999999999 1 gone'"_s));
    // A second SqliteJournal on the same file reads what the first one wrote.
    const Result<QList<JournalEntry>> interrupted = SqliteJournal(m_path).interrupted();
    QVERIFY(interrupted);
    QCOMPARE(*interrupted, (QList<JournalEntry>{{.id = *cut,
                                                 .kind = JournalEntry::Kind::Undo,
                                                 .folder = u"/b"_s,
                                                 .description = u"cut"_s,
                                                 .renames = renames,
                                                 .tried = 1234,
                                                 .owner = u"999999999 1 gone"_s}}));
}

void tst_SqliteJournal::historyKeepsTheNewestSteps()
{
    // step(i) renames i.jpg to (i+1).jpg, so every i gives a distinct step.
    const auto step = [](int i) {
        return RenamePairs{{u"%1.jpg"_s.arg(i), u"%1.jpg"_s.arg(i + 1)}};
    };
    using Kind = HistoryChange::Kind;
    const auto change = [](SqliteJournal &journal, Kind kind, const QString &folder,
                           const RenamePairs &renames) {
        // True only when the call succeeded and the history actually moved; a refused undo or redo
        // yields false without an error.
        const Result<bool> changed = journal.changeHistory({kind, folder, renames});
        return changed && *changed;
    };
    {
        SqliteJournal journal(m_path);
        // Recording five steps more than keptSteps drops the oldest five, so step(5) comes first
        // afterwards.
        for (int i = 0; i < Journal::keptSteps + 5; ++i)
            QVERIFY(change(journal, Kind::Record, u"/a"_s, step(i)));
        QVERIFY(change(journal, Kind::Record, u"/b"_s, step(-1)));
        QVERIFY(change(journal, Kind::Undo, u"/a"_s, step(104)));
        // An undo moves the history only onto the step it names: taken twice, it moves it once.
        QVERIFY(!change(journal, Kind::Undo, u"/a"_s, step(104)));
        QVERIFY(change(journal, Kind::Undo, u"/a"_s, step(103)));
    }
    // The first journal is destroyed at the closing brace; this one checks that the history
    // outlived it.
    SqliteJournal journal(m_path);
    StoredHistory a = *journal.history(u"/a"_s);
    QCOMPARE(a.steps.size(), Journal::keptSteps);
    QCOMPARE(a.steps.first(), step(5));
    // Two undos that took effect leave done two below the number of steps.
    QCOMPARE(a.done, Journal::keptSteps - 2);
    QCOMPARE(*journal.history(u"/b"_s), (StoredHistory{.steps = {step(-1)}, .done = 1}));

    // A new step drops the two undone; a redo past the newest changes nothing.
    QVERIFY(change(journal, Kind::Record, u"/a"_s, step(1000)));
    QVERIFY(!change(journal, Kind::Redo, u"/a"_s, step(103)));
    a = *journal.history(u"/a"_s);
    QCOMPARE(a.steps.size(), Journal::keptSteps - 1);
    QCOMPARE(a.steps.last(), step(1000));
    QCOMPARE(a.done, a.steps.size());
}

void tst_SqliteJournal::fileThatIsNotAJournal_data()
{
    QTest::addColumn<QByteArray>("statementOrBytes");
    QTest::addColumn<bool>("isStatement");
    QTest::addColumn<bool>("setAside");

    // 8192 bytes of one value, which is not a database at all.
    QTest::newRow("garbage") << QByteArray(8192, '\x5a') << false << true;
    // The 16-byte SQLite header string followed by zeros: 100 bytes, the length of a SQLite file
    // header with no pages after it.
    QTest::newRow("a database cut short")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0') << false << true;
    // A valid SQLite file whose user_version is set above what this program accepts. It is
    // expected to be refused, not set aside.
    QTest::newRow("written by a newer version")
        << QByteArray("PRAGMA user_version = 99") << true << false;
}

void tst_SqliteJournal::fileThatIsNotAJournal()
{
    QFETCH(QByteArray, statementOrBytes);
    QFETCH(bool, isStatement);
    QFETCH(bool, setAside);

    // The bytes are written straight to the file, so its folder has to exist first.
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    if (isStatement) {
        QVERIFY(runOn(m_path, QString::fromUtf8(statementOrBytes)));
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(statementOrBytes);
    }
    // Captured before the journal opens, to compare against the copy that is set aside.
    const QByteArray before = [this] {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    SqliteJournal journal(m_path);
    const Result<StoredHistory> history = journal.history(u"/a"_s);
    const QStringList aside =
        QFileInfo(m_path).absoluteDir().entryList({u"journal.sqlite.damaged-*"_s}, QDir::Files);
    if (setAside) {
        // Kept as it was under a name of its own; a new journal serves at once.
        QVERIFY2(history, qPrintable(history.error()));
        QVERIFY(journal.notice().contains(u"set aside"_s));
        QCOMPARE(aside.size(), 1);
        QFile kept(QFileInfo(m_path).absoluteDir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), before);
        // The replacement journal accepts a change right after the damaged file is moved away.
        QVERIFY(journal.changeHistory({HistoryChange::Kind::Record, u"/a"_s, manyRenames(2)}));
    } else {
        // A journal this program cannot read is left to the program that can.
        QVERIFY(!history);
        QVERIFY2(history.error().contains(u"newer version"_s), qPrintable(history.error()));
        QVERIFY(aside.isEmpty());
        // Writing is refused as well as reading, so the newer file is left untouched.
        QVERIFY(!journal.begin(JournalEntry::Kind::Renames, u"/a"_s, u"x"_s, manyRenames(2)));
    }
}

// Without the rights to mount, the test is skipped. The scope guard unmounts on every exit,
// including a failed QVERIFY.
void tst_SqliteJournal::fullDiskRenamesNothing()
{
    // A small disk of its own, filled up.
    const QString disk = m_dir->filePath(u"disk"_s);
    QVERIFY(QDir().mkpath(disk));
    QProcess mount;
    mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=256k"_s, u"tmpfs"_s, disk});
    if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit ||
        mount.exitCode() != 0)
        QSKIP("A small disk cannot be mounted here (mounting tmpfs needs root).");
    const auto unmount = qScopeGuard([&disk] { QProcess::execute(u"umount"_s, {disk}); });

    SqliteJournal journal(disk + u"/journal.sqlite"_s);
    // Recorded before the disk fills, so the journal file already exists on the small disk.
    QVERIFY(journal.changeHistory({HistoryChange::Kind::Record, u"/a"_s, manyRenames(1)}));
    {
        QFile filler(disk + u"/filler"_s);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // Writes blocks until a write or flush falls short, which is taken as the disk being full.
        // The file closes at the end of the scope.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    MemoryFileService files;
    RenamePairs renames = manyRenames(3000);
    QStringList names;
    for (const auto &rename : renames)
        names.append(rename.first);
    files.folders.insert(u"/a"_s, names);
    RenamePipeline pipeline(files, nullptr, &journal);
    const Result<GardeningRun> run = pipeline.garden(u"/a"_s, {.renames = renames, .leftAlone = {}},
                                                     u"rock to stone"_s, {}, false);
    // The run must fail with a message containing "full", and the unchanged listing shows that not
    // one of the 3000 files was renamed.
    QVERIFY(!run);
    QVERIFY2(run.error().contains(u"full"_s), qPrintable(run.error()));
    QCOMPARE(files.folders.value(u"/a"_s), names);
}

QTEST_GUILESS_MAIN(tst_SqliteJournal)
#include "tst_sqlitejournal.moc"
