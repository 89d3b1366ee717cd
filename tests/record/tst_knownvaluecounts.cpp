/*
 * Checks that KnownValueCounts, built once from a sorted list of names and then updated with the
 * names that left and came, keeps the same location and subject lists as a fresh
 * CollectKnownValues over the new list. update also returns edits, and replaying them on the lists
 * from before must give the new lists, so a view can follow the change edit by edit. Each list
 * keeps the order in which values first appear in the sorted names. A value can therefore move
 * when its first carrier goes, or when a new carrier sorts ahead of it. One test walks fixed
 * cases, the other thousands of random changes from a seed that is printed on failure.
 */
#include "knownvaluecounts.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The list after `gone` left `names` and `came` came, in the order the test lists keep: the
// names' own.
QStringList changed(QStringList names, const QStringList &gone, const QStringList &came)
{
    // removeOne drops a single copy, so the lists passed here must not hold a name twice; the
    // random test checks contains before adding a name.
    for (const QString &name : gone)
        names.removeOne(name);
    names.append(came);
    // Sorting restores the order that build and locateIn work on: gone a… and came z… over a, b, c
    // give b, c, z.
    std::sort(names.begin(), names.end());
    return names;
}

KnownValueCounts::Locate locateIn(const QStringList &names)
{
    // Gives the place a name has, or would take, in the sorted list, found by binary search. The
    // lambda holds a reference to names, so that list must outlive every call, as after and names
    // do in the tests.
    return [&names](const QString &name) {
        return qsizetype(std::lower_bound(names.cbegin(), names.cend(), name) - names.cbegin());
    };
}

// The known lists as a window shows them, changed edit by edit.
KnownValues replayed(KnownValues values, const QList<KnownValueCounts::Edit> &edits)
{
    for (const KnownValueCounts::Edit &edit : edits) {
        // The edit's location flag picks the list it changes, and at indexes that list as it
        // stands after the edits before it.
        QStringList &list = edit.location ? values.locations : values.subjects;
        if (edit.insert) {
            list.insert(edit.at, edit.value);
        } else {
            // A removal must name the value that really sits at that place; otherwise the replay
            // stops and gives empty lists, which differ from any non-empty expectation below.
            if (list.value(edit.at) != edit.value)
                return {};
            list.removeAt(edit.at);
        }
    }
    return values;
}

} // namespace

class tst_KnownValueCounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changeGivesTheListsOfAFreshCollection_data();
    void changeGivesTheListsOfAFreshCollection();
    void randomChangesGiveTheListsOfAFreshCollection();
};

void tst_KnownValueCounts::changeGivesTheListsOfAFreshCollection_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("came");
    QTest::addColumn<QStringList>("locations");
    QTest::addColumn<QStringList>("subjects");

    // Fields read as title;date;location;description;subjects, with the extension stripped from
    // the last field, so a.jpg gives location Rome and subjects sea, dog. Together the three give
    // Rome, Oslo and sea, dog, cat, sun, in order of first appearance.
    const QStringList three{u"a;d;Rome;x;sea;dog.jpg"_s, u"b;d;Oslo;x;dog;cat.jpg"_s,
                            u"c;d;Rome;x;sun.gif"_s};
    QTest::newRow("nothing changes")
        << three << QStringList() << QStringList() << QStringList{u"Rome"_s, u"Oslo"_s}
        << QStringList{u"sea"_s, u"dog"_s, u"cat"_s, u"sun"_s};
    // Without a, Rome's first carrier is c, which sorts after b, so Rome moves behind Oslo; sea
    // goes because only a carried it.
    QTest::newRow("a value stays while another name carries it")
        << three << QStringList{u"a;d;Rome;x;sea;dog.jpg"_s} << QStringList()
        << QStringList{u"Oslo"_s, u"Rome"_s} << QStringList{u"dog"_s, u"cat"_s, u"sun"_s};
    QTest::newRow("a value leaves with its last carrier")
        << three << QStringList{u"b;d;Oslo;x;dog;cat.jpg"_s} << QStringList()
        << QStringList{u"Rome"_s} << QStringList{u"sea"_s, u"dog"_s, u"sun"_s};
    QTest::newRow("a save that keeps the values and the place")
        << three << QStringList{u"b;d;Oslo;x;dog;cat.jpg"_s}
        << QStringList{u"b;d;Oslo;y;dog;cat.jpg"_s} << QStringList{u"Rome"_s, u"Oslo"_s}
        << QStringList{u"sea"_s, u"dog"_s, u"cat"_s, u"sun"_s};
    // z sorts last, so sea, now carried by z alone, comes back at the end of the subjects instead
    // of the front.
    QTest::newRow("a save that moves the first carrier to the end")
        << three << QStringList{u"a;d;Rome;x;sea;dog.jpg"_s}
        << QStringList{u"z;d;Rome;x;sea;dog.jpg"_s} << QStringList{u"Oslo"_s, u"Rome"_s}
        << QStringList{u"dog"_s, u"cat"_s, u"sun"_s, u"sea"_s};
    // 0 sorts before a, so Bay and cat take the first places, and cat leaves its old place between
    // dog and sun.
    QTest::newRow("a new first carrier before all")
        << three << QStringList() << QStringList{u"0;d;Bay;x;cat;new.jpg"_s}
        << QStringList{u"Bay"_s, u"Rome"_s, u"Oslo"_s}
        << QStringList{u"cat"_s, u"new"_s, u"sea"_s, u"dog"_s, u"sun"_s};
    QTest::newRow("subjects swapped in their carrier")
        << three << QStringList{u"b;d;Oslo;x;dog;cat.jpg"_s}
        << QStringList{u"b;d;Oslo;x;cat;dog.jpg"_s} << QStringList{u"Rome"_s, u"Oslo"_s}
        << QStringList{u"sea"_s, u"dog"_s, u"cat"_s, u"sun"_s};
    // a carries s twice; if each occurrence were counted, removing a would leave s behind.
    QTest::newRow("a value twice in one name counts once")
        << QStringList{u"a;d;;x;s;s.jpg"_s, u"b;d;;x;t.jpg"_s} << QStringList{u"a;d;;x;s;s.jpg"_s}
        << QStringList() << QStringList() << QStringList{u"t"_s};
    // The stem of .jpg is empty and gives an empty subject, which is kept, while the empty
    // location field is dropped.
    QTest::newRow("empty location skipped, empty subject kept")
        << QStringList{u"a;d;;x;;s.jpg"_s} << QStringList{u"a;d;;x;;s.jpg"_s}
        << QStringList{u"b;d;;x;s;.jpg"_s} << QStringList() << QStringList{u"s"_s, QString()};
    QTest::newRow("letter case counts")
        << QStringList{u"a;d;Rome;x;Sea.jpg"_s, u"b;d;rome;x;sea.jpg"_s}
        << QStringList{u"a;d;Rome;x;Sea.jpg"_s} << QStringList() << QStringList{u"rome"_s}
        << QStringList{u"sea"_s};
    QTest::newRow("every name goes")
        << three << three << QStringList() << QStringList() << QStringList();
    QTest::newRow("into an empty list")
        << QStringList() << QStringList() << three << QStringList{u"Rome"_s, u"Oslo"_s}
        << QStringList{u"sea"_s, u"dog"_s, u"cat"_s, u"sun"_s};
}

void tst_KnownValueCounts::changeGivesTheListsOfAFreshCollection()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, came);
    QFETCH(QStringList, locations);
    QFETCH(QStringList, subjects);

    // The rows may list names in any order, and build and locateIn work on the sorted list.
    std::sort(names.begin(), names.end());
    KnownValueCounts counts;
    counts.build(names, u";");
    QCOMPARE(counts.values(), CollectKnownValues(names, u";"));
    const KnownValues before = counts.values();

    const QStringList after = changed(names, gone, came);
    // update gets the whole new list together with the names that went and came, and finds
    // positions in the new list through locateIn.
    const QList<KnownValueCounts::Edit> edits = counts.update(after, gone, came, locateIn(after));
    QCOMPARE(counts.values().locations, locations);
    QCOMPARE(counts.values().subjects, subjects);
    QCOMPARE(counts.values(), CollectKnownValues(after, u";"));
    // The edits turn the lists shown before into the lists after.
    QCOMPARE(replayed(before, edits).locations, locations);
    QCOMPARE(replayed(before, edits).subjects, subjects);
}

void tst_KnownValueCounts::randomChangesGiveTheListsOfAFreshCollection()
{
    // The seed comes from the global generator, so each run takes a new path; the guard prints it
    // after a failure so the run can be repeated with that seed.
    const quint32 seed = quint32(QRandomGenerator::global()->bounded(1 << 30));
    QRandomGenerator random(seed);
    const auto report = qScopeGuard([seed] {
        if (QTest::currentTestFailed())
            qInfo("failed with the seed %u", seed);
    });
    // Few values over many names, so that first carriers go and come often.
    const auto value = [&random](const char *kind) {
        return QString::fromLatin1(kind) + QString::number(random.bounded(12));
    };
    const auto randomName = [&] {
        QString name = u"t%1;d;"_s.arg(random.bounded(200));
        // One name in five has an empty location, so the locations also change with names that
        // carry none.
        name += random.bounded(5) == 0 ? QString() : value("L");
        name += u";x"_s;
        // Zero to three subjects; with none the name has four fields, and x, with the extension,
        // is the description.
        const int subjects = int(random.bounded(4));
        for (int i = 0; i < subjects; ++i)
            name += u';' + value("s");
        return name + (random.bounded(2) ? u".jpg"_s : u".gif"_s);
    };

    QStringList names;
    for (int i = 0; i < 40; ++i) {
        const QString name = randomName();
        // Whole names are kept unique, which removeOne in changed relies on.
        if (!names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    KnownValueCounts counts;
    counts.build(names, u";");
    KnownValues shown = counts.values();
    // The loop stops at the first failed comparison, so the log ends at the first mismatch.
    for (int step = 0; step < 2000 && !QTest::currentTestFailed(); ++step) {
        QStringList gone;
        QStringList came;
        const int going = int(random.bounded(3));
        // Up to two names go and up to two come each step; gone holds each name once, and came
        // holds only names not already in the list.
        for (int i = 0; i < going && !names.isEmpty(); ++i) {
            const QString name = names.at(random.bounded(int(names.size())));
            if (!gone.contains(name))
                gone.append(name);
        }
        const int coming = int(random.bounded(3));
        for (int i = 0; i < coming; ++i) {
            const QString name = randomName();
            if (!names.contains(name) && !came.contains(name))
                came.append(name);
        }
        names = changed(names, gone, came);
        const QList<KnownValueCounts::Edit> edits =
            counts.update(names, gone, came, locateIn(names));
        // shown is replayed from step to step and never rebuilt, so a wrong edit shows in every
        // later comparison.
        shown = replayed(shown, edits);
        const KnownValues fresh = CollectKnownValues(names, u";");
        QCOMPARE(counts.values(), fresh);
        QCOMPARE(shown.locations, fresh.locations);
        QCOMPARE(shown.subjects, fresh.subjects);
    }
}

QTEST_GUILESS_MAIN(tst_KnownValueCounts)
#include "tst_knownvaluecounts.moc"
