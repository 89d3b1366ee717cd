// The history of saves as the rename pipeline takes it, over folders held in memory: the order of
// undo and redo, each folder apart, and the refusals that change nothing.

#include "memoryfileservice.h"
#include "renamepipeline.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two folders, so each test can show that a step in one folder leaves the other folder's history
// alone.
const QString folderA = u"/pictures/a"_s;
const QString folderB = u"/pictures/b"_s;

// The rename of a step of one save.
Result<SavedRename> one(const Result<QList<SavedRename>> &step)
{
    // A failed step passes its own error through unchanged.
    if (!step)
        return Result<SavedRename>::failure(step.error());
    // Each saved step here holds exactly one rename, so any other count becomes a failure. For
    // example, an empty step gives "a step of 0 renames", and callers checking `.ok()` then see
    // false.
    if (step->size() != 1)
        return Result<SavedRename>::failure(u"a step of %1 renames"_s.arg(step->size()));
    return step->first();
}

} // namespace

class tst_SaveHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void savesAreWalkedInOrderInEachFolder();
    void aNewSaveEndsWhatCouldBeRedone();
    void refusedStepChangesNothing_data();
    void refusedStepChangesNothing();

private:
    // Renames as a save does, which records it.
    void save(const QString &folder, const QString &before, const QString &after)
    {
        // QVERIFY returns only from this helper, so a refused save marks the test failed while the
        // calling test function keeps running.
        QVERIFY(m_history->save(folder, before, before, after));
    }

    // The folders held in memory. Tests assign `folders` and `ignoresCase` directly to stage what
    // the disk holds before a step is tried.
    MemoryFileService m_files;
    std::unique_ptr<RenamePipeline> m_history;
};

void tst_SaveHistory::init()
{
    // The file service is reset first and the pipeline is then built over it, so no test function
    // inherits folders or history from the one before.
    m_files = MemoryFileService();
    m_history = std::make_unique<RenamePipeline>(m_files);
}

void tst_SaveHistory::savesAreWalkedInOrderInEachFolder()
{
    // Folder A goes a.jpg → a1.jpg → a2.jpg in two saves, and B has one save. Undo must give back
    // the latest save of A first.
    m_files.folders = {{folderA, {u"a.jpg"_s}}, {folderB, {u"b.jpg"_s}}};
    save(folderA, u"a.jpg"_s, u"a1.jpg"_s);
    save(folderA, u"a1.jpg"_s, u"a2.jpg"_s);
    save(folderB, u"b.jpg"_s, u"b1.jpg"_s);

    QCOMPARE(one(m_history->undo(folderA)).value(),
             (SavedRename{folderA, u"a1.jpg"_s, u"a2.jpg"_s}));
    QCOMPARE(m_files.folders.value(folderA), QStringList{u"a1.jpg"_s});
    QCOMPARE(one(m_history->undo(folderA)).value(),
             (SavedRename{folderA, u"a.jpg"_s, u"a1.jpg"_s}));
    QCOMPARE(m_files.folders.value(folderA), QStringList{u"a.jpg"_s});
    // Both saves of A are undone, so there is nothing left to undo there, and a further undo must
    // fail rather than return an empty step.
    QVERIFY(!m_history->canUndo(folderA));
    QVERIFY(!one(m_history->undo(folderA)).ok());
    // The other folder's save is untouched, and its own.
    QCOMPARE(m_files.folders.value(folderB), QStringList{u"b1.jpg"_s});
    // B keeps its own save undoable and has nothing to redo, because undoing in A did not touch
    // B's history.
    QVERIFY(m_history->canUndo(folderB));
    QVERIFY(!m_history->canRedo(folderB));

    // Redo replays in the order of saving: a→a1 first, then a1→a2, which leaves the folder as it
    // was after the last save.
    QCOMPARE(one(m_history->redo(folderA)).value(),
             (SavedRename{folderA, u"a.jpg"_s, u"a1.jpg"_s}));
    QCOMPARE(one(m_history->redo(folderA)).value(),
             (SavedRename{folderA, u"a1.jpg"_s, u"a2.jpg"_s}));
    QCOMPARE(m_files.folders.value(folderA), QStringList{u"a2.jpg"_s});
    QVERIFY(!m_history->canRedo(folderA));
    QVERIFY(!one(m_history->redo(folderA)).ok());
}

void tst_SaveHistory::aNewSaveEndsWhatCouldBeRedone()
{
    m_files.folders = {{folderA, {u"a.jpg"_s}}};
    save(folderA, u"a.jpg"_s, u"a1.jpg"_s);
    // The undo puts a→a1 on the redo side, which the next two lines check before and after a new
    // save.
    QVERIFY(one(m_history->undo(folderA)).ok());
    QVERIFY(m_history->canRedo(folderA));
    // A new save after an undo drops the undone a→a1. Only the new save remains, and it is the one
    // undo gives back.
    save(folderA, u"a.jpg"_s, u"other.jpg"_s);
    QVERIFY(!m_history->canRedo(folderA));
    QCOMPARE(one(m_history->undo(folderA)).value(),
             (SavedRename{folderA, u"a.jpg"_s, u"other.jpg"_s}));
    QVERIFY(!m_history->canUndo(folderA));
}

void tst_SaveHistory::refusedStepChangesNothing_data()
{
    // True tries an undo of the one save; false undoes it first and then tries a redo.
    QTest::addColumn<bool>("undo");
    // The names in the folder when the step is tried, and what the message says.
    QTest::addColumn<QStringList>("names");
    // Makes the memory folders match names without regard to letter case, as some file systems do.
    QTest::addColumn<bool>("ignoresCase");
    QTest::addColumn<QString>("reason");

    // Undo needs a1.jpg in the folder; only x.jpg is there.
    QTest::newRow("undo, file gone")
        << true << QStringList{u"x.jpg"_s} << false << u"\"a1.jpg\" is gone"_s;
    QTest::newRow("undo, old name taken")
        << true << QStringList{u"a1.jpg"_s, u"a.jpg"_s} << false << u"\"a.jpg\" is taken"_s;
    // With case ignored, A1.JPG matches a1.jpg but its letters differ, so the step is refused with
    // a message naming both spellings.
    QTest::newRow("undo, renamed in letter case by another program")
        << true << QStringList{u"A1.JPG"_s} << true
        << u"The file \"a1.jpg\" is named \"A1.JPG\" now: another program renamed it."_s;
    // Redo needs a.jpg back in the folder; only x.jpg is there.
    QTest::newRow("redo, file gone")
        << false << QStringList{u"x.jpg"_s} << false << u"\"a.jpg\" is gone"_s;
    QTest::newRow("redo, new name taken")
        << false << QStringList{u"a.jpg"_s, u"a1.jpg"_s} << false << u"\"a1.jpg\" is taken"_s;
}

void tst_SaveHistory::refusedStepChangesNothing()
{
    QFETCH(bool, undo);
    QFETCH(QStringList, names);
    QFETCH(bool, ignoresCase);
    QFETCH(QString, reason);

    m_files.folders = {{folderA, {u"a.jpg"_s}}};
    save(folderA, u"a.jpg"_s, u"a1.jpg"_s);
    // For a redo row, the one save is undone first so that a redo exists. The folder then holds
    // a.jpg again.
    if (!undo)
        QVERIFY(one(m_history->undo(folderA)).ok());
    // The folder is overwritten after the history is made, staging what another program left
    // behind.
    m_files.folders[folderA] = names;
    m_files.ignoresCase = ignoresCase;

    const Result<SavedRename> step =
        undo ? one(m_history->undo(folderA)) : one(m_history->redo(folderA));
    QVERIFY(!step.ok());
    // Checked as a substring, after a prefix that names the step. QVERIFY2 prints the whole
    // message if the check fails.
    QVERIFY2(step.error().contains(reason), qPrintable(step.error()));
    QVERIFY2(
        step.error().startsWith(undo ? u"The save was not undone"_s : u"The save was not redone"_s),
        qPrintable(step.error()));
    // A refused step leaves the folder exactly as staged.
    QCOMPARE(m_files.folders.value(folderA), names);
    // The history is as it was: the same step is still the next one.
    QCOMPARE(undo ? m_history->canUndo(folderA) : m_history->canRedo(folderA), true);
    // Nothing moved to the opposite side of the history.
    QCOMPARE(undo ? m_history->canRedo(folderA) : m_history->canUndo(folderA), false);
    // With the folder back to what the step expects, the very same step now succeeds, which shows
    // the refusal kept it.
    m_files.ignoresCase = false;
    m_files.folders[folderA] = {undo ? u"a1.jpg"_s : u"a.jpg"_s};
    QVERIFY(undo ? one(m_history->undo(folderA)).ok() : one(m_history->redo(folderA)).ok());
}

QTEST_MAIN(tst_SaveHistory)
#include "tst_savehistory.moc"
