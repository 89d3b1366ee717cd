/*
 * Checks CollectKnownValues, which reads each name as title;date;location;description;subjects,
 * with the extension on the last field. It gathers the distinct locations and subjects in order of
 * first appearance, and the extension of the last name. Empty locations are skipped and empty
 * subjects kept, while letter case and blanks make values distinct. Further tests check the order
 * over many repeating values and a location carried by many names. A last test checks that a large
 * folder gives what KnownValuesCollector gives when fed one name at a time.
 */
#include "knownvalues.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_KnownValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void collect_data();
    void collect();
    void locationOfFiftyFilesIsListedOnceAtItsFirstPlace();
    void hundredsOfValuesKeepTheirFirstPlaces();
    void largeFolderReadInPartsGivesTheValuesOfOneReading();
};

void tst_KnownValues::collect_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("locations");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QString>("lastExtension");

    QTest::newRow("empty folder") << QStringList() << QStringList() << QStringList() << QString();
    // Rome and rome are both kept. Ben's last field is .gif alone, so his subject is the empty
    // stem and his extension is .gif.
    QTest::newRow("letter case and a trailing separator")
        << QStringList{u"Anna;2001-05-04;Rome;Trip;family;sea.jpg"_s,
                       u"Ben;2001-05-05;rome;;family;.gif"_s}
        << QStringList{u"Rome"_s, u"rome"_s} << QStringList{u"family"_s, u"sea"_s, QString()}
        << u".gif"_s;
    // A name without the separator adds no values but still sets lastExtension.
    QTest::newRow("no separator contributes nothing")
        << QStringList{u"holiday.jpg"_s} << QStringList() << QStringList() << u".jpg"_s;
    QTest::newRow("empty location skipped, description not collected")
        << QStringList{u"a;b;;d;x.jpg"_s} << QStringList() << QStringList{u"x"_s} << u".jpg"_s;
    // With four fields the fourth is the description, so Oslo is not read as a location.
    QTest::newRow("description equal to a known location is not a location")
        << QStringList{u"t;2001-1-1;Rome;Oslo.jpg"_s} << QStringList{u"Rome"_s} << QStringList()
        << u".jpg"_s;
    // With three fields the last one, stem Bay, is the location, and .JPG keeps its letter case as
    // the extension.
    QTest::newRow("three fields give the location only")
        << QStringList{u"t;2001-1-1;Bay.JPG"_s} << QStringList{u"Bay"_s} << QStringList()
        << u".JPG"_s;
    QTest::newRow("blanks count") << QStringList{u"a;d;Paris;x;s.jpg"_s, u"b;d;Paris ;x;s .jpg"_s}
                                  << QStringList{u"Paris"_s, u"Paris "_s}
                                  << QStringList{u"s"_s, u"s "_s} << u".jpg"_s;
    // First appearance counts across names: b and a come from the first name, and only c is new in
    // the second.
    QTest::newRow("subjects in order of first appearance across names")
        << QStringList{u"a;d;l;x;b;a.jpg"_s, u"b;d;l;x;c;a;b.jpg"_s} << QStringList{u"l"_s}
        << QStringList{u"b"_s, u"a"_s, u"c"_s} << u".jpg"_s;
    QTest::newRow("date field is never a location")
        << QStringList{u"Dog;2001-1-2;<Select below>.jpg"_s} << QStringList{u"<Select below>"_s}
        << QStringList() << u".jpg"_s;
    // 😀 takes two UTF-16 units, and the extension must keep both.
    QTest::newRow("extension ending in a surrogate pair")
        << QStringList{u"a;d;Loc;x;s.jp😀"_s} << QStringList{u"Loc"_s} << QStringList{u"s"_s}
        << u".jp😀"_s;
    // ab has no dot, and the expected lastExtension is then the whole name.
    QTest::newRow("a name shorter than its extension")
        << QStringList{u"a;d;L;x;s.jpg"_s, u"ab"_s} << QStringList{u"L"_s} << QStringList{u"s"_s}
        << u"ab"_s;
    QTest::newRow("unicode values")
        << QStringList{u"Þing;2001-1-2;Þingvellir;x;火山;🌋.tif"_s} << QStringList{u"Þingvellir"_s}
        << QStringList{u"火山"_s, u"🌋"_s} << u".tif"_s;
}

void tst_KnownValues::collect()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, locations);
    QFETCH(QStringList, subjects);
    QFETCH(QString, lastExtension);

    const KnownValues values = CollectKnownValues(names, u";");
    QCOMPARE(values.locations, locations);
    QCOMPARE(values.subjects, subjects);
    QCOMPARE(values.lastExtension, lastExtension);

    // Collecting twice gives the same lists.
    QCOMPARE(CollectKnownValues(names, u";"), values);
}

void tst_KnownValues::hundredsOfValuesKeepTheirFirstPlaces()
{
    // A folder's worth of values: 150 locations and 300 subjects, each carried by several names.
    QStringList names;
    // Name i carries L(i%150) and the subjects s(i%300) and s((i+1)%300), so i=151 gives L1, s151,
    // s152. Names 0 to 149 bring each location in order and names 0 to 298 each subject, so the
    // later names only repeat values.
    for (int i = 0; i < 3000; ++i)
        names.append(u"t%1;2001-1-2;L%2;d;s%3;s%4.jpg"_s.arg(i).arg(i % 150).arg(i % 300).arg(
            (i + 1) % 300));
    QStringList locations;
    for (int i = 0; i < 150; ++i)
        locations.append(u"L%1"_s.arg(i));
    QStringList subjects;
    for (int i = 0; i < 300; ++i)
        subjects.append(u"s%1"_s.arg(i));

    const KnownValues values = CollectKnownValues(names, u";");
    QCOMPARE(values.locations, locations);
    QCOMPARE(values.subjects, subjects);
    QCOMPARE(values.lastExtension, u".jpg"_s);
}

void tst_KnownValues::locationOfFiftyFilesIsListedOnceAtItsFirstPlace()
{
    // Bay is carried by fifty names in a row, yet it must appear once, between First and Last.
    QStringList names{u"a;2001-1-1;First;d.jpg"_s};
    for (int i = 0; i < 50; ++i)
        names.append(u"p%1;2001-1-1;Bay;d.jpg"_s.arg(i));
    names.append(u"z;2001-1-1;Last;d.jpg"_s);

    const KnownValues values = CollectKnownValues(names, u";");
    QCOMPARE(values.locations, (QStringList{u"First"_s, u"Bay"_s, u"Last"_s}));
}

void tst_KnownValues::largeFolderReadInPartsGivesTheValuesOfOneReading()
{
    // Enough names to be read in parts at once. Values first met early and met again later,
    // values met only near the end, and a location that is empty except in one name.
    QStringList names;
    for (int i = 0; i < 40000; ++i) {
        // late is i%13 up to 30000 and i%97 after it, so L13 to L96 and s13 to s96 first appear
        // only near the end. For example, i=30001 gives late 28: location L28, subjects s28, x30,
        // s62 and extension .jpg. Multiples of 5 have no location, except i=25000, which is tested
        // first.
        const int late = i > 30000 ? i % 97 : i % 13;
        names.append(u"t%1;2001-1-2;%2;d;s%3;x%4;s%5.%6"_s.arg(i)
                         .arg(i == 25000 ? u"Only here"_s
                              : i % 5    ? u"L%1"_s.arg(late)
                                         : QString())
                         .arg(late)
                         .arg(i / 1000)
                         .arg((i * 7) % 211)
                         .arg(i % 3 ? u"jpg"_s : u"TIF"_s));
    }
    // The collector fed one name at a time is the reference. take hands back what it gathered, and
    // the whole KnownValues must equal CollectKnownValues over the same list.
    KnownValuesCollector oneByOne(u";");
    for (const QString &name : std::as_const(names))
        oneByOne.add(name);

    QCOMPARE(CollectKnownValues(names, u";"), oneByOne.take());
}

QTEST_APPLESS_MAIN(tst_KnownValues)
#include "tst_knownvalues.moc"
