// What several records share, and one change made to all of them.

#include "recordedit.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RecordEdit)

class tst_RecordEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void share_data();
    void share();
    void edit_data();
    void edit();
};

namespace {

PictureRecord parsed(const QString &name)
{
    return ParseFileName(name, recordSeparator);
}

// "value", or "*" where the records differ.
QString shown(const std::optional<QString> &value)
{
    return value.value_or(u"*"_s);
}

} // namespace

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
    QTest::newRow("fields shared and differing")
        << QStringList{u"Harbour;2003-7-4;Bay;d1;sea.jpg"_s, u"Harbour;2003-7-5;Bay;d2;sea.jpg"_s}
        << u"Harbour|*|Bay|*"_s << QStringList{u"sea=2"_s};
    QTest::newRow("subjects counted in the order they first come")
        << QStringList{u"a;2003-7-4;;;sea;boat.jpg"_s, u"b;2003-7-4;;;sky;sea.jpg"_s,
                       u"c;2003-7-4;;;boat.jpg"_s}
        << u"*|2003-7-4||"_s << QStringList{u"sea=2"_s, u"boat=2"_s, u"sky=1"_s};
    QTest::newRow("a subject listed twice counts once")
        << QStringList{u"a;2003-7-4;;;sea;sea.jpg"_s, u"a;2003-7-4;;;x.jpg"_s} << u"a|2003-7-4||"_s
        << QStringList{u"sea=1"_s, u"x=1"_s};
    QTest::newRow("no location and an empty one are the same")
        << QStringList{u"a.jpg"_s, u"a;;;.jpg"_s} << u"a|-||"_s << QStringList{};
    QTest::newRow("no date and a date differ")
        << QStringList{u"a;;x.jpg"_s, u"a;2003-7-4;x.jpg"_s} << u"a|*|x|"_s << QStringList{};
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

    QCOMPARE(shared.count, names.size());
    const QString date = shared.datesDiffer ? u"*"_s
                         : shared.date      ? FormatRecordDate(*shared.date)
                                            : u"-"_s;
    QCOMPARE(
        QStringList({shown(shared.title), date, shown(shared.location), shown(shared.description)})
            .join(u'|'),
        fields);
    QStringList counted;
    for (const auto &[subject, count] : shared.subjects)
        counted.append(subject + u'=' + QString::number(count));
    QCOMPARE(counted, subjects);
}

void tst_RecordEdit::edit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<QString>("edited");

    const QString name = u"t;2003-7-4;Bay;d;sea;boat.jpg"_s;
    QTest::newRow("nothing set keeps the record") << name << RecordEdit{} << name;
    QTest::newRow("fields set, others kept")
        << name << RecordEdit{.location = u"Cove"_s, .description = u""_s}
        << u"t;2003-7-4;Cove;;sea;boat.jpg"_s;
    QTest::newRow("title and date set")
        << name << RecordEdit{.title = u"Harbour"_s, .date = QDate(2010, 1, 2)}
        << u"Harbour;2010-1-2;Bay;d;sea;boat.jpg"_s;
    QTest::newRow("a subject added after the record's own")
        << name << RecordEdit{.added = {u"sky"_s}} << u"t;2003-7-4;Bay;d;sea;boat;sky.jpg"_s;
    QTest::newRow("a subject the record lists is not added again")
        << name << RecordEdit{.added = {u"sea"_s, u"sky"_s}}
        << u"t;2003-7-4;Bay;d;sea;boat;sky.jpg"_s;
    QTest::newRow("a subject removed wherever listed")
        << u"t;2003-7-4;Bay;d;sea;boat;sea.jpg"_s << RecordEdit{.removed = {u"sea"_s}}
        << u"t;2003-7-4;Bay;d;boat.jpg"_s;
    QTest::newRow("removing a subject the record lacks changes nothing")
        << name << RecordEdit{.removed = {u"sky"_s}} << name;
    QTest::newRow("a name without fields takes them")
        << u"IMG_0001.jpg"_s << RecordEdit{.location = u"Bay"_s, .added = {u"sea"_s}}
        << u"IMG_0001;;Bay;;sea.jpg"_s;
}

void tst_RecordEdit::edit()
{
    QFETCH(QString, name);
    QFETCH(RecordEdit, edit);
    QFETCH(QString, edited);

    QCOMPARE(ComposeFileName(EditRecord(parsed(name), edit), recordSeparator), edited);
}

QTEST_APPLESS_MAIN(tst_RecordEdit)
#include "tst_recordedit.moc"
