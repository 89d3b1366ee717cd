// What several records share, told from their records or from a table of them that follows the
// names as they change, and one change made to all of them.

#include "recordedit.h"
#include "recordtable.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers RecordEdit with Qt's meta-type system, so that edit_data can use it as a column type
// and edit can QFETCH it.
Q_DECLARE_METATYPE(RecordEdit)

class tst_RecordEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void share_data();
    void share();
    void edit_data();
    void edit();
    void tableSharesAsRecordsDo();
};

namespace {

// Parses with the same recordSeparator that edit passes to ComposeFileName, so a parsed name and a
// composed name are compared in one format.
PictureRecord parsed(const QString &name)
{
    return ParseFileName(name, recordSeparator);
}

// "value", or "*" where the records differ.
QString shown(const std::optional<QString> &value)
{
    // An empty optional means the records disagree and is shown as "*". A shared empty string is
    // shown as nothing, so in "*|2003-7-4||" the location and description are shared and empty,
    // not differing.
    return value.value_or(u"*"_s);
}

} // namespace

// Each row's names are parsed and shared in order. The expected fields come from the fifth field
// onward as subjects: "t;2003-7-4;Bay;d;sea;boat.jpg" has title t, location Bay, description d and
// the subjects sea and boat.
void tst_RecordEdit::share_data()
{
    QTest::addColumn<QStringList>("names");
    // title|date|location|description, "*" where they differ, "-" for no date.
    QTest::addColumn<QString>("fields");
    // subject=count, in order.
    QTest::addColumn<QStringList>("subjects");

    QTest::newRow("one record shares itself")
        << QStringList{u"t;2003-7-4;Bay;d;sea;boat.jpg"_s} << u"t|2003-7-4|Bay|d"_s
        << QStringList{u"sea=1"_s, u"boat=1"_s};
    // The dates 2003-7-4 and 2003-7-5 differ and so do d1 and d2, which gives "*" for both. Both
    // records list sea, so sea counts 2.
    QTest::newRow("fields shared and differing")
        << QStringList{u"Harbour;2003-7-4;Bay;d1;sea.jpg"_s, u"Harbour;2003-7-5;Bay;d2;sea.jpg"_s}
        << u"Harbour|*|Bay|*"_s << QStringList{u"sea=2"_s};
    // Trace: a gives sea and boat, b adds sky and a second sea, and c (whose fifth field, boat, is
    // a subject) a second boat. The order is where each subject first appears: sea, boat, sky.
    QTest::newRow("subjects counted in the order they first come")
        << QStringList{u"a;2003-7-4;;;sea;boat.jpg"_s, u"b;2003-7-4;;;sky;sea.jpg"_s,
                       u"c;2003-7-4;;;boat.jpg"_s}
        << u"*|2003-7-4||"_s << QStringList{u"sea=2"_s, u"boat=2"_s, u"sky=1"_s};
    // A count is of records, not of listings: the first record lists sea twice and sea still
    // counts 1.
    QTest::newRow("a subject listed twice counts once")
        << QStringList{u"a;2003-7-4;;;sea;sea.jpg"_s, u"a;2003-7-4;;;x.jpg"_s} << u"a|2003-7-4||"_s
        << QStringList{u"sea=1"_s, u"x=1"_s};
    // "a.jpg" holds only a title, while "a;;;.jpg" holds empty date, location and description.
    // Both give a shared empty location and "-" for the date, so a missing field and an empty one
    // compare equal.
    QTest::newRow("no location and an empty one are the same")
        << QStringList{u"a.jpg"_s, u"a;;;.jpg"_s} << u"a|-||"_s << QStringList{};
    // "a;;x.jpg" has an empty date and location x. Beside a record that has a date, the date shows
    // "*" while x stays shared.
    QTest::newRow("no date and a date differ")
        << QStringList{u"a;;x.jpg"_s, u"a;2003-7-4;x.jpg"_s} << u"a|*|x|"_s << QStringList{};
    // "Sea" and "sea" are counted as two subjects.
    QTest::newRow("subjects compare exactly") << QStringList{u"a;;;;Sea.jpg"_s, u"a;;;;sea.jpg"_s}
                                              << u"a|-||"_s << QStringList{u"Sea=1"_s, u"sea=1"_s};
}

void tst_RecordEdit::share()
{
    QFETCH(QStringList, names);
    QFETCH(QString, fields);
    QFETCH(QStringList, subjects);

    QList<PictureRecord> records;
    for (const QString &name : names)
        records.append(parsed(name));
    const SharedRecord shared = ShareRecords(records);

    // count is the number of records given to ShareRecords.
    QCOMPARE(shared.count, names.size());
    // The date has three states. datesDiffer is checked first, then a shared date is formatted,
    // and "-" means no record has a date.
    const QString date = shared.datesDiffer ? u"*"_s
                         : shared.date      ? FormatRecordDate(*shared.date)
                                            : u"-"_s;
    QCOMPARE(
        QStringList({shown(shared.title), date, shown(shared.location), shown(shared.description)})
            .join(u'|'),
        fields);
    // Subjects are read in their stored order, so the comparison checks order as well as counts.
    QStringList counted;
    for (const auto &[subject, count] : shared.subjects)
        counted.append(subject + u'=' + QString::number(count));
    QCOMPARE(counted, subjects);
}

// An unset member of RecordEdit keeps the record's value. A member set to an empty string clears
// it.
void tst_RecordEdit::edit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<QString>("edited");

    const QString name = u"t;2003-7-4;Bay;d;sea;boat.jpg"_s;
    QTest::newRow("nothing set keeps the record") << name << RecordEdit{} << name;
    // Cove replaces Bay and the empty description empties d, leaving ";;" between Cove and the
    // subjects.
    QTest::newRow("fields set, others kept")
        << name << RecordEdit{.location = u"Cove"_s, .description = u""_s}
        << u"t;2003-7-4;Cove;;sea;boat.jpg"_s;
    QTest::newRow("title and date set")
        << name << RecordEdit{.title = u"Harbour"_s, .date = QDate(2010, 1, 2)}
        << u"Harbour;2010-1-2;Bay;d;sea;boat.jpg"_s;
    QTest::newRow("a subject added after the record's own")
        << name << RecordEdit{.added = {u"sky"_s}} << u"t;2003-7-4;Bay;d;sea;boat;sky.jpg"_s;
    // sea is already listed, so only sky is appended after the record's own subjects.
    QTest::newRow("a subject the record lists is not added again")
        << name << RecordEdit{.added = {u"sea"_s, u"sky"_s}}
        << u"t;2003-7-4;Bay;d;sea;boat;sky.jpg"_s;
    QTest::newRow("a subject removed wherever listed")
        << u"t;2003-7-4;Bay;d;sea;boat;sea.jpg"_s << RecordEdit{.removed = {u"sea"_s}}
        << u"t;2003-7-4;Bay;d;boat.jpg"_s;
    QTest::newRow("removing a subject the record lacks changes nothing")
        << name << RecordEdit{.removed = {u"sky"_s}} << name;
    // A name with only a title gains empty date and description fields around the new location:
    // "IMG_0001;;Bay;;sea.jpg".
    QTest::newRow("a name without fields takes them")
        << u"IMG_0001.jpg"_s << RecordEdit{.location = u"Bay"_s, .added = {u"sea"_s}}
        << u"IMG_0001;;Bay;;sea.jpg"_s;
}

// The check is a full round trip (parse, EditRecord, ComposeFileName), compared as a string, so
// field order and separators both count.
void tst_RecordEdit::edit()
{
    QFETCH(QString, name);
    QFETCH(RecordEdit, edit);
    QFETCH(QString, edited);

    QCOMPARE(ComposeFileName(EditRecord(parsed(name), edit), recordSeparator), edited);
}

void tst_RecordEdit::tableSharesAsRecordsDo()
{
    // Names drawn from small pools, so that values recur, fields are shared by some and subjects
    // repeat within a name.
    QRandomGenerator random(7);
    // bounded(n) yields 0 to n-1. The fixed seed 7 makes every run draw the same names.
    const auto pick = [&random](const QStringList &pool) {
        return pool.at(random.bounded(int(pool.size())));
    };
    // Names need not differ here: the table keeps positions, not names.
    const auto drawn = [&] {
        // The pools mix "Harbour" with "harbour" and "Sea" with "sea" to test exact comparison.
        // QString() yields empty fields, and bounded(4) gives 0 to 3 subjects.
        QStringList fields{pick({u"Harbour"_s, u"Quay"_s, u"harbour"_s}),
                           pick({u"2003-7-4"_s, u"2003-7-5"_s, QString()}),
                           pick({u"Bay"_s, QString(), u"Cove"_s}), pick({u"dawn"_s, QString()})};
        for (int subject = random.bounded(4); subject > 0; --subject)
            fields.append(pick({u"sea"_s, u"boats"_s, u"Sea"_s, u"sky"_s, u"gulls"_s}));
        return fields.join(u';') + u".jpg"_s;
    };
    QStringList names;
    for (int n = 0; n < 300; ++n)
        names.append(drawn());
    // This is the reference result: records parsed afresh and shared without the table.
    const auto shareFromRecords = [](const QStringList &all, const QList<qsizetype> &positions) {
        QList<PictureRecord> records;
        for (const qsizetype position : positions)
            records.append(parsed(all.at(position)));
        return ShareRecords(records);
    };
    // Four position sets: all positions, the even ones, the first three, and those with i % 97 ==
    // 5 (5, 102, 199 and 296 for 300 names).
    const auto subsets = [](qsizetype count) {
        QList<QList<qsizetype>> sets(4);
        for (qsizetype i = 0; i < count; ++i) {
            sets[0].append(i);
            if (i % 2 == 0)
                sets[1].append(i);
            if (i < 3)
                sets[2].append(i);
            if (i % 97 == 5)
                sets[3].append(i);
        }
        return sets;
    };

    RecordTable table;
    table.build(names, recordSeparator);
    QVERIFY(table.isBuiltFrom(names));
    for (const QList<qsizetype> &positions : subsets(names.size()))
        QCOMPARE(table.share(positions), shareFromRecords(names, positions));

    // A change: some names leave, others come, the table follows and tells what a table built
    // afresh tells.
    QStringList after = names;
    // The positions refer to the list before the change. They are removed from the back so that
    // each removal leaves the later positions valid.
    QList<qsizetype> removed{0, 5, 6, 150, 299};
    for (auto at = removed.crbegin(); at != removed.crend(); ++at)
        after.removeAt(*at);
    // These positions refer to the list as it grows and are applied in ascending order. After the
    // removals 295 names remain, the inserts at 0, 1 and 40 bring it to 298, and 296 and 297 then
    // land near the end, giving 300 names.
    QList<qsizetype> inserted{0, 1, 40, 296, 297};
    for (const qsizetype at : std::as_const(inserted))
        after.insert(at, drawn());
    // follow receives the new names with both position lists in exactly these meanings.
    table.follow(after, removed, inserted);
    QVERIFY(table.isBuiltFrom(after));
    for (const QList<qsizetype> &positions : subsets(after.size()))
        QCOMPARE(table.share(positions), shareFromRecords(after, positions));
}

QTEST_APPLESS_MAIN(tst_RecordEdit)
#include "tst_recordedit.moc"
