// Placing the names that came or went after a folder is read again gives the list a full sort
// gives, or says that too much changed.

#include "filelisting.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A folder read twice, and what the list shows after the second read.
struct Rereading
{
    // Both scans, in the order they were read.
    QStringList before;
    QStringList after;
    // Value-initialized when a row names no filter; the rows that leave it so keep every name they
    // read.
    ListingFilter filter{};
    // The new list; none when too much changed for the changes to be placed one by one.
    std::optional<QStringList> listed;
};

// "IMG_<first>.jpg" to "IMG_<last>.jpg".
QStringList numbered(int first, int last)
{
    QStringList names;
    // Both ends are included: numbered(1, 4) gives four names, and a first greater than last gives
    // none.
    for (int i = first; i <= last; ++i)
        names.append(u"IMG_%1.jpg"_s.arg(i));
    return names;
}

// The same names in strings of their own, so that what the list shares is what the merge shared.
QStringList copied(const QStringList &names)
{
    QStringList copies;
    for (const QString &name : names)
        copies.append(QString(name.constData(), name.size()));
    return copies;
}

} // namespace

// Lets a QTest column hold Rereading values.
Q_DECLARE_METATYPE(Rereading)

class tst_FileListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mergedListIsTheFullSort_data();
    void mergedListIsTheFullSort();
    void namesReadAgainAreHeldOnce();
    void keysThatDoNotMatchTheListAreSortedAfresh();
};

// Each row lists the first read with ListMatching, merges the second read into it, and compares
// the result with listed.
void tst_FileListing::mergedListIsTheFullSort_data()
{
    QTest::addColumn<Rereading>("rereading");

    // Patterns are separated by semicolons; hidden names are left out unless showsHidden is set,
    // as the hidden-name rows show.
    const ListingFilter pictures{.pattern = u"*.jpg;*.gif"_s};
    const ListingFilter withHidden{.pattern = u"*.jpg"_s, .showsHidden = true};

    // Even with nothing changed, the list comes out sorted, not in read order.
    QTest::newRow("nothing changed")
        << Rereading{.before = {u"b.jpg"_s, u"a.jpg"_s, u"c.jpg"_s},
                     .after = {u"b.jpg"_s, u"a.jpg"_s, u"c.jpg"_s},
                     .listed = QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s}};
    QTest::newRow("names added") << Rereading{
        .before = {u"b.jpg"_s, u"d.jpg"_s},
        .after = {u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"a.jpg"_s, u"e.jpg"_s},
        .listed = QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"e.jpg"_s}};
    QTest::newRow("names removed")
        << Rereading{.before = {u"d.jpg"_s, u"a.jpg"_s, u"c.jpg"_s, u"b.jpg"_s},
                     .after = {u"d.jpg"_s, u"b.jpg"_s},
                     .listed = QStringList{u"b.jpg"_s, u"d.jpg"_s}};
    // Removing every name, and reading into an empty folder, both still merge rather than give
    // none.
    QTest::newRow("every name removed")
        << Rereading{.before = {u"a.jpg"_s, u"b.jpg"_s}, .after = {}, .listed = QStringList{}};
    QTest::newRow("first names in an empty folder")
        << Rereading{.before = {},
                     .after = {u"b.jpg"_s, u"a.jpg"_s},
                     .listed = QStringList{u"a.jpg"_s, u"b.jpg"_s}};
    // zebra.jpg takes b.jpg's place in the scan but goes to the end of the list.
    QTest::newRow("renamed to a name that sorts elsewhere")
        << Rereading{.before = {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s},
                     .after = {u"a.jpg"_s, u"zebra.jpg"_s, u"c.jpg"_s},
                     .listed = QStringList{u"a.jpg"_s, u"c.jpg"_s, u"zebra.jpg"_s}};
    // A new name that is read last but sorts first goes to the front.
    QTest::newRow("renamed and read last")
        << Rereading{.before = {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s},
                     .after = {u"a.jpg"_s, u"c.jpg"_s, u"0.jpg"_s},
                     .listed = QStringList{u"0.jpg"_s, u"a.jpg"_s, u"c.jpg"_s}};
    // Letter case is ignored at first, so banana.JPG stays between apple and cherry after the
    // change.
    QTest::newRow("letter case changed")
        << Rereading{.before = {u"apple.jpg"_s, u"Banana.jpg"_s, u"cherry.jpg"_s},
                     .after = {u"apple.jpg"_s, u"banana.JPG"_s, u"cherry.jpg"_s},
                     .listed = QStringList{u"apple.jpg"_s, u"banana.JPG"_s, u"cherry.jpg"_s}};
    // When names differ only in case, the upper-case one comes first.
    QTest::newRow("names that differ only in case")
        << Rereading{.before = {u"a.jpg"_s, u"B.jpg"_s},
                     .after = {u"a.jpg"_s, u"B.jpg"_s, u"b.jpg"_s, u"A.jpg"_s},
                     .listed = QStringList{u"A.jpg"_s, u"a.jpg"_s, u"B.jpg"_s, u"b.jpg"_s}};
    // Digit runs compare by value, so 10 and 20 follow 3. IMG_002 and IMG_2 are equal in value,
    // and the one with leading zeros comes first.
    QTest::newRow("runs of digits")
        << Rereading{.before = {u"IMG_20.jpg"_s, u"IMG_1.jpg"_s, u"IMG_2.jpg"_s},
                     .after = {u"IMG_20.jpg"_s, u"IMG_10.jpg"_s, u"IMG_1.jpg"_s, u"IMG_2.jpg"_s,
                               u"IMG_002.jpg"_s, u"IMG_3.jpg"_s},
                     .listed = QStringList{u"IMG_1.jpg"_s, u"IMG_002.jpg"_s, u"IMG_2.jpg"_s,
                                           u"IMG_3.jpg"_s, u"IMG_10.jpg"_s, u"IMG_20.jpg"_s}};
    // Names starting with a dot are dropped, ._a.jpg included, even though it matches the pattern.
    QTest::newRow("hidden names left out")
        << Rereading{.before = {u"a.jpg"_s, u".b.jpg"_s},
                     .after = {u"._a.jpg"_s, u"a.jpg"_s, u".c.jpg"_s},
                     .filter = pictures,
                     .listed = QStringList{u"a.jpg"_s}};
    // Shown hidden names sort before the letters because of their leading dot.
    QTest::newRow("hidden names shown")
        << Rereading{.before = {u"a.jpg"_s, u".b.jpg"_s},
                     .after = {u"._a.jpg"_s, u"a.jpg"_s, u".c.jpg"_s},
                     .filter = withHidden,
                     .listed = QStringList{u"._a.jpg"_s, u".c.jpg"_s, u"a.jpg"_s}};
    // Names matching neither pattern are dropped from both reads.
    QTest::newRow("names that do not match")
        << Rereading{.before = {u"old.txt"_s, u"a.jpg"_s, u"b.gif"_s},
                     .after = {u"a.jpg"_s, u"notes.txt"_s, u"b.gif"_s, u"c.png"_s},
                     .filter = pictures,
                     .listed = QStringList{u"a.jpg"_s, u"b.gif"_s}};
    // Reading the same names in reverse order gives the same list.
    QTest::newRow("read in another order")
        << Rereading{.before = {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s},
                     .after = {u"d.jpg"_s, u"c.jpg"_s, u"b.jpg"_s, u"a.jpg"_s},
                     .listed = QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s}};
    // Past the run of new names the walk pairs every name as gone and come; they stay listed.
    QTest::newRow("more new names in a row than the walk looks ahead") << Rereading{
        .before = numbered(1, 40),
        .after = numbered(1, 4) + numbered(10, 30) + numbered(100, 125) + numbered(31, 40),
        .listed = numbered(1, 4) + numbered(10, 40) + numbered(100, 125)};
    // Replacing all hundred names with a hundred others gives no list.
    QTest::newRow("too much changed") << Rereading{
        .before = numbered(1, 100), .after = numbered(201, 300), .listed = std::nullopt};
}

void tst_FileListing::mergedListIsTheFullSort()
{
    QFETCH(Rereading, rereading);

    const NameOrder order;
    const SortedNames previous = ListMatching(order, rereading.before, rereading.filter);
    // The second scan goes in as copies, so any string the result shares with the first scan was
    // taken from the first scan.
    const Rescan rescan =
        MergeRescan(order, rereading.before, previous, copied(rereading.after), rereading.filter);
    // The scan comes back in read order, whether or not a list does.
    QCOMPARE(rescan.scanned, rereading.after);
    QCOMPARE(rescan.listed.has_value(), rereading.listed.has_value());
    if (!rescan.listed)
        return;

    const SortedNames &merged = *rescan.listed;
    QCOMPARE(merged.names, *rereading.listed);
    // Also compared with a full sort of the second scan, so the written expectations and the full
    // sort must agree.
    QCOMPARE(merged.names, ListMatching(order, rereading.after, rereading.filter).names);
    // Each name keeps its own key, so that the next read places its changes as well.
    QCOMPARE(merged.keys.size(), size_t(merged.names.size()));
    // Each adjacent pair must be strictly less under its stored keys, so the keys line up with the
    // names and no name is listed twice.
    for (qsizetype i = 1; i < merged.names.size(); ++i)
        QVERIFY(order.less(merged.names.at(i - 1), merged.keys[size_t(i - 1)], merged.names.at(i),
                           merged.keys[size_t(i)]));
}

void tst_FileListing::namesReadAgainAreHeldOnce()
{
    const NameOrder order;
    const QStringList before = numbered(1, 20);
    const SortedNames previous = ListMatching(order, before, {});
    // Every string in after is a fresh copy; then the entry at index 7 is replaced by a name not
    // read before.
    QStringList after = copied(before);
    after[7] = u"IMG_7 renamed.jpg"_s;
    const Rescan rescan = MergeRescan(order, before, previous, after, {});
    QVERIFY(rescan.listed);
    for (qsizetype i = 0; i < after.size(); ++i) {
        // At each unchanged position, the returned scan holds the first read's string, not the
        // copy passed in.
        if (i != 7)
            QCOMPARE(rescan.scanned.at(i).constData(), before.at(i).constData());
    }
    // Likewise, each listed name that was read both times is the first read's string, so one
    // string serves both the scan and the list.
    for (const QString &name : std::as_const(rescan.listed->names)) {
        const qsizetype read = before.indexOf(name);
        if (read >= 0)
            QCOMPARE(name.constData(), before.at(read).constData());
    }
}

void tst_FileListing::keysThatDoNotMatchTheListAreSortedAfresh()
{
    const NameOrder order;
    const QStringList scan{u"b.jpg"_s, u"a.jpg"_s};
    SortedNames previous = ListMatching(order, scan, {});
    // Dropping a key leaves one key for two names.
    previous.keys.pop_back();
    const Rescan rescan = MergeRescan(order, scan, previous, scan + QStringList{u"c.jpg"_s}, {});
    // With keys and names out of step, the merge gives no list but still returns the new scan.
    QVERIFY(!rescan.listed);
    QCOMPARE(rescan.scanned, scan + QStringList{u"c.jpg"_s});
}

// Builds main without constructing any application object.
QTEST_APPLESS_MAIN(tst_FileListing)
#include "tst_filelisting.moc"
