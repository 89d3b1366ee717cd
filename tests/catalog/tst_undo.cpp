// Undoing and redoing saves with Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y: every check reads the names on
// disk after the step.

#include "catalogfixture.h"

#include "datepicker.h"
#include "sqlitejournal.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Ways the file can be disturbed between a save and its undo or redo. Renamed moves it to
// renamed.jpg in the same folder, MovedAway moves it into the subfolder "elsewhere", Removed
// deletes it, and NameTaken puts another file at the name the step would give it.
enum class Obstacle
{
    Renamed,
    Removed,
    MovedAway,
    NameTaken,
};

} // namespace

// Each test function gets a fresh temporary folder and fixture. openWith writes the pictures with
// the fixed time m_fileTime, which is why every saved name carries the same date.
class tst_Undo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void savesAreUndoneAndRedoneToTheExactNames();
    void titleTellsWhatWasDoneUntilTheNextAction_data();
    void titleTellsWhatWasDoneUntilTheNextAction();
    void refusedStepChangesNothingAndKeepsTheHistory_data();
    void refusedStepChangesNothingAndKeepsTheHistory();
    void eachFolderKeepsItsHistory();
    void undoAfterTheListWasReadAgain();
    void typingIsUndoneBeforeASave();
    void aNewSaveEndsWhatCouldBeRedone();
    void undoOutlivesTheProgram();

private:
    QString folder() const { return m_folder->path(); }
    QString path(const QString &name) const { return QDir(folder()).filePath(name); }
    // Writes `names` into the folder, points the fixture at it and opens the window. A failure
    // only warns: QVERIFY returns from the function, which works only in functions returning void,
    // and the checks that follow then fail instead.
    tarvik &openWith(const QStringList &names);
    // Selects `name`, types `description` and presses Enter; gives the names on disk after.
    QStringList save(tarvik &window, const QString &name, const QString &description);
    // Sends the keys to the widget that holds the focus, as a real keypress would. This matters
    // because the description box handles Ctrl+Z itself while it has typing to undo.
    void press(QKeyCombination keys);
    // The text of the entry currently selected in the file list.
    QString selected(const tarvik &window) const
    {
        return window.File1->List(window.File1->ListIndex());
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    // 6 May 2004 appears in saved names as "2004-5-6": saving "one" on a.jpg gives
    // a;2004-5-6;;one.jpg.
    const QDateTime m_fileTime{QDate(2004, 5, 6), QTime(9, 15)};
};

Q_DECLARE_METATYPE(Obstacle)

namespace {

// The bare title. After an undo or redo, " — " (U+2014) and a status such as "undone: c.jpg" are
// appended to it.
const QString windowTitle = u"Tarvik tool"_s;
const QKeyCombination undoKey(Qt::ControlModifier, Qt::Key_Z);
// Ctrl+Shift+Z and Ctrl+Y both redo. The tests switch between them to show both keys work.
const QKeyCombination redoKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
const QKeyCombination otherRedoKey(Qt::ControlModifier, Qt::Key_Y);

} // namespace

void tst_Undo::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_Undo::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

tarvik &tst_Undo::openWith(const QStringList &names)
{
    // QVERIFY cannot be used here, because it returns without a value and this function returns a
    // reference.
    if (!writePictures(folder(), names, m_fileTime))
        qWarning("could not write the pictures");
    // The folder is remembered before open(), so the window starts on it.
    m_fixture->remember(folder());
    return m_fixture->open();
}

QStringList tst_Undo::save(tarvik &window, const QString &name, const QString &description)
{
    if (!clickFile(*window.File1, name))
        qWarning("no entry %s", qPrintable(name));
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, description);
    // Enter in the description box does the save; the update button is not clicked.
    QTest::keyClick(window.picdescription, Qt::Key_Return);
    return namesIn(folder());
}

void tst_Undo::press(QKeyCombination keys)
{
    // QKeyCombination is split into the key and its modifiers because QTest::keyClick takes them
    // separately.
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
}

void tst_Undo::savesAreUndoneAndRedoneToTheExactNames()
{
    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
    // The update button's tooltip must name both the undo key and a redo key.
    QVERIFY(window.update->toolTip().contains(u"Ctrl+Z"_s));
    QVERIFY(window.update->toolTip().contains(u"Ctrl+Y"_s));

    // A listing is taken before the first save and after each one, so every undo and redo can be
    // compared with an exact earlier state.
    const QStringList names0 = namesIn(folder());
    const QStringList names1 = save(window, u"a.jpg"_s, u"one"_s);
    const QStringList names2 = save(window, u"b.jpg"_s, u"two"_s);
    const QStringList names3 = save(window, u"c.jpg"_s, u"three"_s);
    QCOMPARE(names3, (QStringList{u"a;2004-5-6;;one.jpg"_s, u"b;2004-5-6;;two.jpg"_s,
                                  u"c;2004-5-6;;three.jpg"_s}));

    // Back, save by save; each file is selected with its record.
    press(undoKey);
    QCOMPARE(namesIn(folder()), names2);
    QCOMPARE(selected(window), u"c.jpg"_s);
    QCOMPARE(window.filename->text(), u"c"_s);
    // The title names the file as it is called after the undo, here c.jpg rather than its saved
    // name.
    QCOMPARE(window.windowTitle(), windowTitle + u" \u2014 undone: c.jpg"_s);
    press(undoKey);
    QCOMPARE(namesIn(folder()), names1);
    QCOMPARE(selected(window), u"b.jpg"_s);
    press(undoKey);
    QCOMPARE(namesIn(folder()), names0);
    QCOMPARE(selected(window), u"a.jpg"_s);
    QCOMPARE(window.picdescription->text(), QString());
    // A fourth undo with nothing left changes no name and only reports it in the title.
    press(undoKey);
    QCOMPARE(namesIn(folder()), names0);
    QCOMPARE(window.windowTitle(), windowTitle + u" \u2014 nothing to undo"_s);

    // And forward again, with either key.
    press(redoKey);
    QCOMPARE(namesIn(folder()), names1);
    // Redo selects the file under its saved name and shows the description it was saved with.
    QCOMPARE(selected(window), u"a;2004-5-6;;one.jpg"_s);
    QCOMPARE(window.picdescription->text(), u"one"_s);
    QCOMPARE(window.windowTitle(), windowTitle + u" \u2014 redone: a;2004-5-6;;one.jpg"_s);
    press(otherRedoKey);
    QCOMPARE(namesIn(folder()), names2);
    press(redoKey);
    QCOMPARE(namesIn(folder()), names3);
    QCOMPARE(selected(window), u"c;2004-5-6;;three.jpg"_s);
    // An extra redo after the last save changes nothing and only reports it in the title.
    press(otherRedoKey);
    QCOMPARE(namesIn(folder()), names3);
    QCOMPARE(window.windowTitle(), windowTitle + u" \u2014 nothing to redo"_s);

    // Undo and redo in normal conditions raise no message and ask no question.
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    QVERIFY(m_fixture->questioner.asked.isEmpty());
}

void tst_Undo::titleTellsWhatWasDoneUntilTheNextAction_data()
{
    QTest::addColumn<QString>("action");

    QTest::newRow("a key") << u"key"_s;
    QTest::newRow("a click") << u"click"_s;
    QTest::newRow("nothing, for a few seconds") << QString();
}

// The undo status in the title is cleared by the next key press, by the next click, or by a timer.
void tst_Undo::titleTellsWhatWasDoneUntilTheNextAction()
{
    QFETCH(QString, action);

    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s});
    QCOMPARE(window.windowTitle(), windowTitle);
    save(window, u"a.jpg"_s, u"one"_s);
    press(undoKey);
    QCOMPARE(window.windowTitle(), windowTitle + u" \u2014 undone: a.jpg"_s);

    if (action == u"key")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else if (action == u"click")
        QTest::mouseClick(window.picdescription, Qt::LeftButton);
    // A key or a click gives the title back at once; otherwise it comes back by itself.
    if (action.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), windowTitle, 10000);
    else
        QCOMPARE(window.windowTitle(), windowTitle);
}

// Eight rows: both directions, each with all four obstacles. `reason` is text the refusal message
// must contain; the three obstacles that make the file vanish share one reason.
void tst_Undo::refusedStepChangesNothingAndKeepsTheHistory_data()
{
    QTest::addColumn<bool>("undo");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason");

    const QString gone = u"it was deleted or renamed by another program"_s;
    for (const bool undo : {true, false}) {
        const char *step = undo ? "undo" : "redo";
        QTest::addRow("%s, renamed by another program", step) << undo << Obstacle::Renamed << gone;
        QTest::addRow("%s, removed", step) << undo << Obstacle::Removed << gone;
        QTest::addRow("%s, moved to another folder", step) << undo << Obstacle::MovedAway << gone;
        QTest::addRow("%s, its other name taken", step)
            << undo << Obstacle::NameTaken << u"already exists"_s;
    }
}

void tst_Undo::refusedStepChangesNothingAndKeepsTheHistory()
{
    QFETCH(bool, undo);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);

    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s});
    // The target of the MovedAway case is made for every row, so the switch below stays simple.
    QVERIFY(QDir(folder()).mkdir(u"elsewhere"_s));
    const QString saved = u"a;2004-5-6;;one.jpg"_s;
    save(window, u"a.jpg"_s, u"one"_s);
    // For a redo row, the save is undone first, so that a redo is pending and the file is back at
    // a.jpg.
    if (!undo)
        press(undoKey);
    // The name the file has, and the one the step would give it.
    const QString from = undo ? saved : u"a.jpg"_s;
    const QString to = undo ? u"a.jpg"_s : saved;
    QVERIFY(QFile::exists(path(from)));
    // The bytes are kept to prove that the same file ends under the new name, and to rewrite the
    // file after the Removed case deletes it.
    const QByteArray contents = [&] {
        QFile file(path(from));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Stays empty for Removed and NameTaken, so the rename below runs only when the file was
    // moved.
    QString away;
    switch (obstacle) {
    case Obstacle::Renamed:
        away = path(u"renamed.jpg"_s);
        break;
    case Obstacle::MovedAway:
        away = path(u"elsewhere/"_s + from);
        break;
    case Obstacle::Removed:
        QVERIFY(QFile::remove(path(from)));
        break;
    case Obstacle::NameTaken:
        // A different file now sits at the name the step would give, so the step must refuse
        // instead of overwriting it.
        QVERIFY(writeText(path(to), "another picture"));
        break;
    }
    if (!away.isEmpty())
        QVERIFY(QFile::rename(path(from), away));

    // Selecting b.jpg and typing without saving sets up a window state that a refused step must
    // leave untouched.
    QVERIFY(clickFile(*window.File1, u"b.jpg"_s));
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"typed"_s);
    // From the file list: in the description box the key would undo the typing first.
    window.File1->setFocus();
    QTRY_VERIFY(window.File1->hasFocus());
    const QStringList before = namesIn(folder());
    press(undo ? undoKey : redoKey);

    // Exactly one message names the file under its current name and gives the reason.
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    const QString message = m_fixture->reporter.messages.first();
    QVERIFY2(message.contains(from), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(namesIn(folder()), before);
    // No "undone:" or "redone:" status, because nothing was done.
    QCOMPARE(window.windowTitle(), windowTitle);
    // The window stays as the user left it.
    QCOMPARE(selected(window), u"b.jpg"_s);
    QCOMPARE(window.picdescription->text(), u"typed"_s);

    // Once the file is back under that name and the other name is free, the same step is made.
    if (!away.isEmpty())
        QVERIFY(QFile::rename(away, path(from)));
    if (obstacle == Obstacle::Removed)
        QVERIFY(writeText(path(from), contents));
    if (obstacle == Obstacle::NameTaken)
        QVERIFY(QFile::remove(path(to)));
    // The same key repeats the step that was refused, which shows the refusal left the history
    // intact.
    press(undo ? undoKey : redoKey);
    // Still one message: the repeated step succeeds silently.
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY(!QFile::exists(path(from)));
    QFile file(path(to));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), contents);
    // The moved file becomes the selected entry, under its new name.
    QCOMPARE(selected(window), to);
}

void tst_Undo::eachFolderKeepsItsHistory()
{
    const QString other = QDir(folder()).filePath(u"other"_s);
    QVERIFY(QDir().mkpath(other));
    QVERIFY(writePictures(other, {u"o.jpg"_s}, m_fileTime));
    tarvik &window = openWith({u"a.jpg"_s});

    save(window, u"a.jpg"_s, u"here"_s);
    // Setting the folder box's text switches the file list to that folder.
    window.directory->setText(other);
    QCOMPARE(window.File1->Path(), other);
    // Nothing was saved in this folder yet: the other folder's save stays.
    press(undoKey);
    QCOMPARE(window.windowTitle(), windowTitle + u" \u2014 nothing to undo"_s);
    QCOMPARE(namesIn(folder()), QStringList{u"a;2004-5-6;;here.jpg"_s});

    // A key press, which also gives the title back, before working in the other folder.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(clickFile(*window.File1, u"o.jpg"_s));
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"there"_s);
    QTest::keyClick(window.picdescription, Qt::Key_Return);
    QCOMPARE(namesIn(other), QStringList{u"o;2004-5-6;;there.jpg"_s});
    // The undo affects only the other folder's save.
    press(undoKey);
    QCOMPARE(namesIn(other), QStringList{u"o.jpg"_s});

    window.directory->setText(folder());
    // Back in the first folder, its own history still holds the "here" save.
    press(undoKey);
    QCOMPARE(namesIn(folder()), QStringList{u"a.jpg"_s});
    QCOMPARE(selected(window), u"a.jpg"_s);
    press(redoKey);
    QCOMPARE(namesIn(folder()), QStringList{u"a;2004-5-6;;here.jpg"_s});

    window.directory->setText(other);
    // In the other folder, Ctrl+Y redoes the "there" save that was undone there.
    press(otherRedoKey);
    QCOMPARE(namesIn(other), QStringList{u"o;2004-5-6;;there.jpg"_s});
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_Undo::undoAfterTheListWasReadAgain()
{
    const QString other = QDir(folder()).filePath(u"other"_s);
    QVERIFY(QDir().mkpath(other));
    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s});
    save(window, u"a.jpg"_s, u"one"_s);
    save(window, u"b.jpg"_s, u"two"_s);

    // Another program adds a picture; the folder is opened again, which reads the list afresh.
    QVERIFY(writePicture(path(u"new.jpg"_s)));
    // Leaving the folder and coming back makes the list be read again, so it now includes new.jpg.
    window.directory->setText(other);
    window.directory->setText(folder());
    QCOMPARE(listed(*window.File1),
             (QStringList{u"a;2004-5-6;;one.jpg"_s, u"b;2004-5-6;;two.jpg"_s, u"new.jpg"_s}));

    // Two undos reverse b.jpg and then a.jpg. new.jpg, which no save touched, stays as it is, and
    // the list still matches the disk.
    press(undoKey);
    press(undoKey);
    QCOMPARE(namesIn(folder()), (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"new.jpg"_s}));
    QCOMPARE(listed(*window.File1), namesIn(folder()));
    QCOMPARE(selected(window), u"a.jpg"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_Undo::typingIsUndoneBeforeASave()
{
    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s});
    save(window, u"a.jpg"_s, u"one"_s);
    QVERIFY(clickFile(*window.File1, u"b.jpg"_s));
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"typed"_s);

    // The description box undoes its typing first, then the last save is undone.
    QTest::keyClick(window.picdescription, Qt::Key_Z, Qt::ControlModifier);
    // The first Ctrl+Z only empties the box: the names on disk and the title are unchanged.
    QCOMPARE(window.picdescription->text(), QString());
    QCOMPARE(namesIn(folder()), (QStringList{u"a;2004-5-6;;one.jpg"_s, u"b.jpg"_s}));
    QCOMPARE(window.windowTitle(), windowTitle);
    // With no typing left to undo, the same key undoes the last save.
    QTest::keyClick(window.picdescription, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(namesIn(folder()), (QStringList{u"a.jpg"_s, u"b.jpg"_s}));
    QCOMPARE(selected(window), u"a.jpg"_s);
}

void tst_Undo::aNewSaveEndsWhatCouldBeRedone()
{
    tarvik &window = openWith({u"a.jpg"_s});
    // After the undo the file is a.jpg again. The new save makes a;2004-5-6;;two.jpg, and the
    // "one" save can no longer be redone.
    save(window, u"a.jpg"_s, u"one"_s);
    press(undoKey);
    save(window, u"a.jpg"_s, u"two"_s);
    press(redoKey);
    QCOMPARE(namesIn(folder()), QStringList{u"a;2004-5-6;;two.jpg"_s});
    QCOMPARE(window.windowTitle(), windowTitle + u" \u2014 nothing to redo"_s);
    // The undo reverses the "two" save, which gives a.jpg back.
    press(undoKey);
    QCOMPARE(namesIn(folder()), QStringList{u"a.jpg"_s});
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"

void tst_Undo::undoOutlivesTheProgram()
{
    // The journal is kept outside the pictures folder. Otherwise its file would appear in
    // namesIn(folder()) and break the exact name comparisons.
    const QTemporaryDir journalFolder;
    const QString journalPath = journalFolder.filePath(u"journal.sqlite"_s);
    {
        // The fixture holds a plain pointer to this journal. The fixture is replaced inside the
        // scope, so the old one and its window are gone before the journal is destroyed.
        SqliteJournal journal(journalPath);
        m_fixture->journal = &journal;
        tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s});
        save(window, u"a.jpg"_s, u"one"_s);
        save(window, u"b.jpg"_s, u"two"_s);
        m_fixture = std::make_unique<CatalogFixture>();
    }
    // Closing the first run keeps both saves on disk.
    QCOMPARE(namesIn(folder()), (QStringList{u"a;2004-5-6;;one.jpg"_s, u"b;2004-5-6;;two.jpg"_s}));

    // The next run undoes the last save first, with the same checks as before.
    SqliteJournal journal(journalPath);
    // A new journal object on the same path brings back the history written by the first run.
    m_fixture->journal = &journal;
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();
    // No save has been made in this run, yet the first undo reverses b.jpg's save from the earlier
    // run and selects b.jpg.
    press(undoKey);
    QCOMPARE(namesIn(folder()), (QStringList{u"a;2004-5-6;;one.jpg"_s, u"b.jpg"_s}));
    QCOMPARE(selected(window), u"b.jpg"_s);
    press(undoKey);
    QCOMPARE(namesIn(folder()), (QStringList{u"a.jpg"_s, u"b.jpg"_s}));
    press(redoKey);
    QCOMPARE(namesIn(folder()), (QStringList{u"a;2004-5-6;;one.jpg"_s, u"b.jpg"_s}));
}
