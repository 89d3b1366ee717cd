// Renaming, merging and removing a subject or a location in one record.

#include "recordgardening.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers GardenChange so that garden_data can use it as a column type and garden can QFETCH it.
Q_DECLARE_METATYPE(GardenChange)

class tst_RecordGardening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void garden_data();
    void garden();
};

// Rows that leave .field unset act on subjects, as "a location is not a subject" expects. An unset
// .to removes the value instead of renaming it.
void tst_RecordGardening::garden_data()
{
    using Field = GardenChange::Field;
    QTest::addColumn<QString>("name");
    QTest::addColumn<GardenChange>("change");
    QTest::addColumn<QString>("gardened");

    const QString name = u"t;2003-7-4;Bay;d;sea;boat;sky.jpg"_s;
    QTest::newRow("rename a subject in its place")
        << name << GardenChange{.from = u"boat"_s, .to = u"ship"_s}
        << u"t;2003-7-4;Bay;d;sea;ship;sky.jpg"_s;
    // Merging sky into sea drops sky, and sea keeps its earlier place.
    QTest::newRow("merge into a subject listed before keeps the first place")
        << name << GardenChange{.from = u"sky"_s, .to = u"sea"_s}
        << u"t;2003-7-4;Bay;d;sea;boat.jpg"_s;
    // The earlier sea takes the name sky and keeps its place, while the later sky is dropped:
    // "sky;boat".
    QTest::newRow("merge into a subject listed after keeps the first place")
        << name << GardenChange{.from = u"sea"_s, .to = u"sky"_s}
        << u"t;2003-7-4;Bay;d;sky;boat.jpg"_s;
    QTest::newRow("remove a subject")
        << name << GardenChange{.from = u"boat"_s} << u"t;2003-7-4;Bay;d;sea;sky.jpg"_s;
    // Removing the last subject leaves no trailing separator after the description.
    QTest::newRow("remove the only subject")
        << u"t;2003-7-4;Bay;d;sea.jpg"_s << GardenChange{.from = u"sea"_s}
        << u"t;2003-7-4;Bay;d.jpg"_s;
    QTest::newRow("subjects compare exactly")
        << name << GardenChange{.from = u"Sea"_s, .to = u"ocean"_s} << name;
    // Only copies of the changed subject are merged; the repeated a stays twice.
    QTest::newRow("other repeated subjects stay as listed")
        << u"t;2003-7-4;Bay;d;a;a;sea.jpg"_s << GardenChange{.from = u"sea"_s, .to = u"b"_s}
        << u"t;2003-7-4;Bay;d;a;a;b.jpg"_s;
    // Both copies of sea become b and are kept once, at the first one's place: "b;x".
    QTest::newRow("a subject listed twice, renamed, is kept once")
        << u"t;2003-7-4;Bay;d;sea;x;sea.jpg"_s << GardenChange{.from = u"sea"_s, .to = u"b"_s}
        << u"t;2003-7-4;Bay;d;b;x.jpg"_s;
    QTest::newRow("a location is not a subject")
        << name << GardenChange{.from = u"Bay"_s, .to = u"Cove"_s} << name;
    QTest::newRow("rename a location")
        << name << GardenChange{.field = Field::Location, .from = u"Bay"_s, .to = u"Cove"_s}
        << u"t;2003-7-4;Cove;d;sea;boat;sky.jpg"_s;
    QTest::newRow("remove a location")
        << name << GardenChange{.field = Field::Location, .from = u"Bay"_s}
        << u"t;2003-7-4;;d;sea;boat;sky.jpg"_s;
    // Locations also compare exactly, so "bay" does not match "Bay" and the name is left
    // unchanged.
    QTest::newRow("another location is left")
        << name << GardenChange{.field = Field::Location, .from = u"bay"_s, .to = u"Cove"_s}
        << name;
    QTest::newRow("a subject is not a location")
        << name << GardenChange{.field = Field::Location, .from = u"sea"_s, .to = u"Cove"_s}
        << name;
}

void tst_RecordGardening::garden()
{
    QFETCH(QString, name);
    QFETCH(GardenChange, change);
    QFETCH(QString, gardened);
    // Passes ";" directly where tst_recordedit uses recordSeparator. Every name in the rows uses
    // ";".
    QCOMPARE(ComposeFileName(GardenRecord(ParseFileName(name, u";"), change), u";"), gardened);
}

QTEST_GUILESS_MAIN(tst_RecordGardening)
#include "tst_recordgardening.moc"
