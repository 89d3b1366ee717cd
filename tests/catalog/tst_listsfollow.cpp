// The list and the known lists follow every change without reading the folder afresh: after any
// sequence of saves, undos, redos and changes other programs make (each told by the folder
// watcher), the window shows what a window opened afresh on the folder shows, known locations and
// subjects in the same order.
//
// TARVIK_SEED repeats a sequence (the seed is printed when a check fails).

#include "catalogfixture.h"

#include "combobox.h"
#include "fakefolderwatcher.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Returns the texts of all items in the box, in their order.
QStringList comboTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

} // namespace

class tst_ListsFollow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void randomChangesShowWhatAFreshWindowShows_data();
    void randomChangesShowWhatAFreshWindowShows();

private:
    QString path(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    // Returns a value from 0 up to bound minus one from the test's seeded generator, so one seed
    // repeats the whole run; bound must be above zero.
    quint32 below(quint32 bound) { return m_random.bounded(bound); }
    QString randomName();
    QString freeName();
    void save();
    void changeOutside();
    // The window against a window opened afresh on the folder.
    void compareWithFreshWindow();

    // One folder serves every row; cleanup empties it rather than deleting it.
    QTemporaryDir m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    // Not owned: it points at the window the fixture opened.
    tarvik *m_window = nullptr;
    QRandomGenerator m_random;
    // The recent steps, printed when a check fails; after trimming it holds at most 13 entries.
    QStringList m_log;
};

void tst_ListsFollow::init()
{
    m_fixture = std::make_unique<CatalogFixture>();
}

// Only the files are removed, because the temporary folder lives as long as the test object.
void tst_ListsFollow::cleanup()
{
    m_fixture.reset();
    m_log.clear();
    for (const QString &name : namesIn(m_folder.path()))
        QFile::remove(path(name));
}

QString tst_ListsFollow::randomName()
{
    // Few locations and subjects over many names, so that first carriers come and go often.
    static const QStringList places{u"Rome"_s, u"Oslo"_s, u"Bay"_s, u"rome"_s, QString()};
    static const QStringList topics{u"sea"_s, u"dog"_s,      u"cat"_s, u"Sea"_s,
                                    u"sun"_s, u"old town"_s, u"boat"_s};
    // Builds title;date;location;description then zero to three subjects and an extension, e.g.
    // "t7;2001-3-15;Oslo;d4;sea;dog.jpg"; an empty location gives "t7;2001-3-15;;d4".
    QString name = u"t%1;2001-%2-%3;%4;d%5"_s.arg(below(60))
                       .arg(1 + below(12))
                       .arg(1 + below(28))
                       .arg(places.at(below(quint32(places.size()))))
                       .arg(below(9));
    const quint32 subjects = below(4);
    for (quint32 i = 0; i < subjects; ++i)
        name += u';' + topics.at(below(quint32(topics.size())));
    static const QStringList extensions{u".jpg"_s, u".gif"_s, u".bmp"_s};
    return name + extensions.at(below(quint32(extensions.size())));
}

// Draws names until one does not exist in the folder, so a create or rename never overwrites a
// file.
QString tst_ListsFollow::freeName()
{
    for (;;) {
        const QString name = randomName();
        if (!QFileInfo::exists(path(name)))
            return name;
    }
}

void tst_ListsFollow::save()
{
    tarvik &window = *m_window;
    // With no files listed there is nothing to save.
    if (window.File1->ListCount() == 0)
        return;
    window.File1->setListIndex(int(below(quint32(window.File1->ListCount()))));
    const QString name = window.File1->List(window.File1->ListIndex());
    switch (below(4)) {
    case 0:
        window.piclocation->setText(randomName().section(u';', 3, 3));
        break;
    case 1:
        // Takes the first subject of a random name without its extension, e.g. "sea" from
        // "…;d2;sea;dog.jpg"; a name without subjects gives empty text.
        window.newsubj->setText(randomName().section(u';', 4, 4).section(u'.', 0, 0));
        window.newsub_Click();
        break;
    case 2:
        // The first subject is removed only if the picture has any.
        if (window.subjects->count() > 0) {
            window.subjects->setCurrentRow(0);
            window.removecommand_Click();
        }
        break;
    default:
        window.picdescription->setText(u"d%1"_s.arg(below(9)));
        break;
    }
    // The step is logged before saving so a failure inside the save still shows which file was
    // involved.
    m_log.last() += u" saved "_s + name;
    window.update_Click();
}

void tst_ListsFollow::changeOutside()
{
    const QStringList disk = namesIn(m_folder.path());
    const quint32 roll = below(3);
    // Creates a file on a roll of 0 or when fewer than four files exist, so a removal never leaves
    // fewer than three.
    if (roll == 0 || disk.size() < 4) {
        const QString name = freeName();
        m_log.last() += u" created "_s + name;
        QVERIFY(writePicture(path(name), QSize(8, 6)));
    } else if (roll == 1) {
        const QString name = disk.at(below(quint32(disk.size())));
        m_log.last() += u" removed "_s + name;
        QVERIFY(QFile::remove(path(name)));
    } else {
        const QString name = disk.at(below(quint32(disk.size())));
        const QString newName = freeName();
        m_log.last() += u" renamed %1 to %2"_s.arg(name, newName);
        QVERIFY(QFile::rename(path(name), path(newName)));
    }
    // The watcher tells of it; the list follows at the end of the calm.
    m_fixture->watcher.fire();
    // The list must have started its timer on the notification and must have caught up once the
    // timer stops.
    const auto *follow = m_window->findChild<QTimer *>(u"followTimer"_s);
    QVERIFY(follow);
    QVERIFY(follow->isActive());
    QTRY_VERIFY(!follow->isActive());
}

void tst_ListsFollow::compareWithFreshWindow()
{
    tarvik &window = *m_window;
    // The fresh window shares the same services but has its own watcher, so firing one watcher
    // never touches the other.
    FakeFolderWatcher freshWatcher;
    CatalogHost host = m_fixture->host();
    CatalogHost freshHost{
        host.files,    host.pictures,   host.settings, host.reporter, host.systemInformation,
        host.launcher, host.questioner, freshWatcher};
    tarvik fresh(freshHost);
    // The same filter is applied, because the list shown depends on it.
    fresh.filterbox->setText(window.filterbox->text());
    QCOMPARE(fresh.File1->Path(), window.File1->Path());
    // Names, listed rows, known locations and subjects must all match in the same order.
    QCOMPARE(window.File1->AllNames(), fresh.File1->AllNames());
    QCOMPARE(listed(*window.File1), listed(*fresh.File1));
    QCOMPARE(comboTexts(*window.piclocation), comboTexts(*fresh.piclocation));
    QCOMPARE(itemTexts(*window.sublist), itemTexts(*fresh.sublist));
    const int selected = window.File1->ListIndex();
    // ListIndex is -1 when nothing is selected, and then there is nothing to compare.
    if (selected >= 0) {
        // The same picture selected in the fresh window shows the same extension.
        fresh.File1->setListIndex(fresh.File1->rowOf(window.File1->List(selected)));
        QCOMPARE(fresh.File1->ListIndex(), selected);
        QCOMPARE(window.filetype->text(), fresh.filetype->text());
    }
}

void tst_ListsFollow::randomChangesShowWhatAFreshWindowShows_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("every picture shown") << QString();
    QTest::newRow("a filter applied") << u"subject:sea"_s;
}

void tst_ListsFollow::randomChangesShowWhatAFreshWindowShows()
{
    QFETCH(QString, filter);
    bool ok = false;
    // TARVIK_SEED, if set, repeats a run; otherwise a seed below 2^30 is drawn and printed on
    // failure.
    const int fromEnvironment = qEnvironmentVariableIntValue("TARVIK_SEED", &ok);
    const quint32 seed =
        ok ? quint32(fromEnvironment) : quint32(QRandomGenerator::global()->bounded(1 << 30));
    m_random.seed(seed);
    // Runs when the test leaves this scope and prints the seed and last steps only if a check
    // failed.
    const auto report = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qInfo("Failed with TARVIK_SEED=%u; the last steps:\n%s", seed,
                  qPrintable(m_log.join(u'\n')));
    });

    // Thirty random pictures give the run a starting folder.
    for (int i = 0; i < 30; ++i)
        QVERIFY(writePicture(path(freeName()), QSize(8, 6)));
    m_fixture->remember(m_folder.path());
    m_window = &m_fixture->open();
    // The run starts with no prepared answers in the questioner.
    m_fixture->questioner.answers.clear();
    m_window->filterbox->setText(filter);

    // Sixty steps at most, stopping once a check fails so later steps do not pile up errors.
    for (int step = 0; step < 60 && !QTest::currentTestFailed(); ++step) {
        if (m_log.size() > 12)
            m_log.removeFirst();
        m_log.append(u"step %1:"_s.arg(step));
        // Of six outcomes, two save, one undoes, one redoes and two change the folder from
        // outside.
        switch (below(6)) {
        case 0:
        case 1:
            save();
            break;
        case 2:
            m_log.last() += u" undo"_s;
            m_window->undoSave->trigger();
            break;
        case 3:
            m_log.last() += u" redo"_s;
            m_window->redoSave->trigger();
            break;
        default:
            changeOutside();
            break;
        }
        if (QTest::currentTestFailed())
            break;
        // The window is checked after every step, so a mismatch is caught at the step that caused
        // it.
        compareWithFreshWindow();
    }
}

QTEST_MAIN(tst_ListsFollow)
#include "tst_listsfollow.moc"
