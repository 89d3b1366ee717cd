// Narrowing a folder to the pictures whose records match: the filter box's text, the match of one
// record, and the index that filters a whole folder at once, which must agree with it.

#include "picturefilter.h"
#include "pictureindex.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets PictureFilter be a column type in the data tables below.
Q_DECLARE_METATYPE(PictureFilter)

class tst_PictureFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void textReadsBack_data();
    void textReadsBack();
    void match_data();
    void match();
    void indexAgreesWithTheMatch_data();
    void indexAgreesWithTheMatch();
    void indexKnowsTheListItWasBuiltFrom();
    void indexServesOneFilterAfterAnother();
};

void tst_PictureFilter::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PictureFilter>("filter");

    QTest::newRow("nothing") << QString() << PictureFilter{};
    // Blanks alone parse to the empty filter, as no text does.
    QTest::newRow("blanks only") << u"   "_s << PictureFilter{};
    QTest::newRow("words") << u"boat  Harbour"_s
                           << PictureFilter{.words = {u"boat"_s, u"Harbour"_s}};
    QTest::newRow("subject and location")
        << u"subject:sea location:Bay"_s
        << PictureFilter{.subjects = {u"sea"_s}, .location = u"Bay"_s};
    // S: and L: stand for subject: and location:. The prefix's letter case is ignored, while the
    // value keeps its own.
    QTest::newRow("short prefixes in any case")
        << u"S:sea L:Bay"_s << PictureFilter{.subjects = {u"sea"_s}, .location = u"Bay"_s};
    QTest::newRow("quoted values with blanks")
        << u"subject:\"north sea\" location:\"Bay of Biscay\" \"old boat\""_s
        << PictureFilter{.subjects = {u"north sea"_s},
                         .location = u"Bay of Biscay"_s,
                         .words = {u"old boat"_s}};
    QTest::newRow("two subjects, all required")
        << u"subject:sea subject:boat"_s << PictureFilter{.subjects = {u"sea"_s, u"boat"_s}};
    // Only the subject and location prefixes are recognized; other text with a colon stays one
    // word.
    QTest::newRow("unknown prefix is a word")
        << u"time:noon"_s << PictureFilter{.words = {u"time:noon"_s}};
    // location:"" sets the location to an empty string, which the match rows below read as asking
    // for pictures without a location.
    QTest::newRow("empty location asks for none")
        << u"location:\"\""_s << PictureFilter{.location = QString()};
    // An opening quote with no closing one takes the rest of the text, blanks included.
    QTest::newRow("unclosed quote runs to the end")
        << u"subject:\"north sea"_s << PictureFilter{.subjects = {u"north sea"_s}};
}

void tst_PictureFilter::parse()
{
    QFETCH(QString, text);
    QFETCH(PictureFilter, filter);
    QCOMPARE(ParseFilterText(text), filter);
}

void tst_PictureFilter::textReadsBack_data()
{
    QTest::addColumn<PictureFilter>("filter");
    QTest::addColumn<QString>("text");

    QTest::newRow("subject") << PictureFilter{.subjects = {u"sea"_s}} << u"subject:sea"_s;
    QTest::newRow("location with blanks")
        << PictureFilter{.location = u"North Bay"_s} << u"location:\"North Bay\""_s;
    QTest::newRow("combination") << PictureFilter{.subjects = {u"sea"_s},
                                                  .location = u"Bay"_s,
                                                  .words = {u"boat"_s}}
                                 << u"subject:sea location:Bay boat"_s;
    QTest::newRow("value with a colon")
        << PictureFilter{.subjects = {u"a:b"_s}} << u"subject:\"a:b\""_s;
}

void tst_PictureFilter::textReadsBack()
{
    QFETCH(PictureFilter, filter);
    QFETCH(QString, text);
    // The filter must print as the text, and the text must parse back to the same filter. The rows
    // print subjects first, then the location, then the words, and quote a value that holds a
    // blank or a colon.
    QCOMPARE(FilterText(filter), text);
    QCOMPARE(ParseFilterText(text), filter);
}

void tst_PictureFilter::match_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<bool>("matches");

    // Title Old boat, location North Bay, description at the harbour, subjects sea and boats.
    const QString name = u"Old boat;2003-7-4;North Bay;at the harbour;sea;boats.jpg"_s;
    QTest::newRow("empty filter") << name << QString() << true;
    QTest::newRow("subject") << name << u"subject:sea"_s << true;
    QTest::newRow("subject in another case") << name << u"subject:SEA"_s << true;
    // Subjects and locations match whole and ignore case, and boat is only part of boats.
    QTest::newRow("part of a subject is not the subject") << name << u"subject:boat"_s << false;
    QTest::newRow("location") << name << u"location:\"north bay\""_s << true;
    QTest::newRow("part of a location is not the location") << name << u"location:Bay"_s << false;
    // Plain words match part of the title or description in any case; subjects are not searched
    // for words.
    QTest::newRow("word in the title") << name << u"boat"_s << true;
    QTest::newRow("word in the description") << name << u"HARBOUR"_s << true;
    QTest::newRow("word only in a subject") << name << u"sea"_s << false;
    QTest::newRow("combination") << name << u"subject:sea location:\"North Bay\" old"_s << true;
    QTest::newRow("combination with one miss") << name << u"subject:sea location:Bay"_s << false;
    QTest::newRow("no location asked, none carried")
        << u"t;2003-7-4;;d;sea.jpg"_s << u"location:\"\""_s << true;
    QTest::newRow("no location asked, one carried") << name << u"location:\"\""_s << false;
    // A name without separators still matches the word holiday.
    QTest::newRow("name without fields") << u"holiday.jpg"_s << u"holiday"_s << true;
}

void tst_PictureFilter::match()
{
    QFETCH(QString, name);
    QFETCH(QString, filterText);
    QFETCH(bool, matches);
    // The match is tested on what the two parsers give for the name and the filter text.
    QCOMPARE(MatchesFilter(ParseFileName(name, u";"), ParseFilterText(filterText)), matches);
}

void tst_PictureFilter::indexAgreesWithTheMatch_data()
{
    // The index is checked against the same rows as the match of one record.
    match_data();
}

void tst_PictureFilter::indexAgreesWithTheMatch()
{
    QFETCH(QString, name);
    QFETCH(QString, filterText);
    QFETCH(bool, matches);
    // The name among others that match nothing, so that its position tells.
    const QStringList names{u"x;2001-1-1;Elsewhere;nothing;other.jpg"_s, name, u"y.gif"_s};
    PictureIndex index;
    index.build(names, u";");
    const QList<qsizetype> rows = index.matching(ParseFilterText(filterText));
    QList<qsizetype> expected;
    // The expected rows come from matching each name alone, in ascending order. The index must
    // therefore return every matching row of the three in list order, not only the middle one.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (MatchesFilter(ParseFileName(names.at(i), u";"), ParseFilterText(filterText)))
            expected.append(i);
    }
    QCOMPARE(rows, expected);
    // The row's own answer is checked as well, through position 1, where name stands.
    QCOMPARE(rows.contains(1), matches);
}

void tst_PictureFilter::indexKnowsTheListItWasBuiltFrom()
{
    const QStringList names{u"a;2001-1-1;Bay;d;sea.jpg"_s};
    PictureIndex index;
    index.build(names, u";");
    // A QStringList copy shares its data with the original, while equalButOther holds the same
    // text in data of its own. The test expects isBuiltFrom to tell the two apart, so equal
    // contents alone are not enough.
    const QStringList same = names;
    QVERIFY(index.isBuiltFrom(same));
    QStringList equalButOther{u"a;2001-1-1;Bay;d;sea.jpg"_s};
    QVERIFY(!index.isBuiltFrom(equalButOther));
}

void tst_PictureFilter::indexServesOneFilterAfterAnother()
{
    // One index, asked by subject first (which needs no words) and then by words, then built
    // again from other names: each answer is that of the names it was built from.
    PictureIndex index;
    index.build({u"Harbour;2001-1-1;Bay;boats;Sea.jpg"_s, u"Hill;2001-1-2;Top;walk;sea.jpg"_s,
                 u"Field;2001-1-3;;cows;grass.jpg"_s},
                u";");
    // Sea and sea both answer subject:SEA, and walk is found only in the description of row 1.
    // subject:sea boats needs both, which leaves row 0.
    QCOMPARE(index.matching(ParseFilterText(u"subject:SEA"_s)), (QList<qsizetype>{0, 1}));
    QCOMPARE(index.matching(ParseFilterText(u"walk"_s)), QList<qsizetype>{1});
    QCOMPARE(index.matching(ParseFilterText(u"subject:sea boats"_s)), QList<qsizetype>{0});

    // Building again replaces the rows: walk is now part of the title Walkway at row 0, and the
    // rows from the first build no longer answer.
    index.build({u"Walkway;2001-1-4;;;sea.jpg"_s, u"Field;2001-1-3;;cows;grass.jpg"_s}, u";");
    QCOMPARE(index.matching(ParseFilterText(u"walk"_s)), QList<qsizetype>{0});
    QCOMPARE(index.matching(ParseFilterText(u"subject:Sea"_s)), QList<qsizetype>{0});
}

QTEST_GUILESS_MAIN(tst_PictureFilter)
#include "tst_picturefilter.moc"
