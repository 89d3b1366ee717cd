// The catalogue written as CSV and JSON: a row per picture, every field kept as it is, whatever
// characters it holds; for a spreadsheet, no cell it would run as a formula.

#include "cataloguetext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers CatalogueRow with the meta-type system so the QTest data columns can hold lists of
// rows.
Q_DECLARE_METATYPE(CatalogueRow)

namespace {

// Every field is also spelled out in the name, split by semicolons. The date source is left at its
// default, which the expected text writes as "name".
const CatalogueRow harbour{.fileName = u"Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s,
                           .title = u"Harbour"_s,
                           .date = QDate(2003, 7, 4),
                           .location = u"Bay"_s,
                           .description = u"Boats coming in"_s,
                           .subjects = {u"boats"_s, u"sea"_s}};

// Only name, title, date and date source are set, so location, description and subjects come out
// as empty cells in CSV, or as "" and [] in JSON.
const CatalogueRow camera{.fileName = u"IMG_0042.JPG"_s,
                          .title = u"IMG_0042"_s,
                          .date = QDate(2011, 12, 24),
                          .dateSource = CatalogueRow::DateSource::File};

// A name without a date, dated by the camera; and a dated name whose camera gave another date.
const CatalogueRow dated{.fileName = u"IMG_0043.JPG"_s,
                         .title = u"IMG_0043"_s,
                         .date = QDate(2009, 6, 1),
                         .dateSource = CatalogueRow::DateSource::Taken,
                         .taken = QDate(2009, 6, 1)};

// Differs from harbour only in taken, a day after the name's date, so the two rows differ just in
// the last column.
const CatalogueRow harbourTaken{.fileName = u"Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s,
                                .title = u"Harbour"_s,
                                .date = QDate(2003, 7, 4),
                                .location = u"Bay"_s,
                                .description = u"Boats coming in"_s,
                                .subjects = {u"boats"_s, u"sea"_s},
                                .taken = QDate(2003, 7, 5)};

// The comma and the double quotes force CSV quoting, with each inner quote doubled. The backslash
// stays single in CSV and is doubled in JSON. The three-digit year is padded to four digits,
// giving 0987-01-02.
const CatalogueRow awkward{.fileName = u"Quay, \"west\";987-1-2;;a\\b;x.gif"_s,
                           .title = u"Quay, \"west\""_s,
                           .date = QDate(987, 1, 2),
                           .description = u"a\\b"_s,
                           .subjects = {u"x"_s}};

// Marked as holding stray bytes, which gives "yes" in the name_not_utf8 column and true in JSON.
// The replacement character is written out as UTF-8 in both formats.
const CatalogueRow latin1{.fileName = u"Lake;2001-7-1;Z\uFFFDrich;calm;water.jpg"_s,
                          .strayBytes = true,
                          .title = u"Lake"_s,
                          .date = QDate(2001, 7, 1),
                          .location = u"Z\uFFFDrich"_s,
                          .description = u"calm"_s,
                          .subjects = {u"water"_s}};

// Holds a tab, a line feed, a carriage return, U+0001 and two CJK characters. In CSV only the line
// breaks cause quoting. In JSON the first four are escaped, and the CJK characters stay as raw
// UTF-8.
const CatalogueRow controls{.fileName =
                                u"Tab\there;2020-2-29;;line\nbreak\r;\u0001;\u65e5\u672c.bmp"_s,
                            .title = u"Tab\there"_s,
                            .date = QDate(2020, 2, 29),
                            .description = u"line\nbreak\r"_s,
                            .subjects = {u"\u0001"_s, u"\u65e5\u672c"_s}};

// Fields a spreadsheet would take for formulas, and a date from the first year.
const CatalogueRow formulas{.fileName = u"=HYPERLINK(\"http://example.com\");1-1-1;+1;-1;@x.jpg"_s,
                            .title = u"=HYPERLINK(\"http://example.com\")"_s,
                            .date = QDate(1, 1, 1),
                            .location = u"+1"_s,
                            .description = u"-1"_s,
                            .subjects = {u"@x"_s}};

// The nine columns in the order every row uses, ended by CRLF as each row is; the header is
// written even when there are no rows.
const QByteArray header =
    "file_name,title,date,date_source,location,description,subjects,name_not_utf8,taken\r\n";

// U+FEFF in UTF-8.
const QByteArray byteOrderMark = "\xef\xbb\xbf";

} // namespace

// Each feature has a _data slot that fills a table, and a slot that QTest runs once per row of
// that table.
class tst_CatalogueText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csv_data();
    void csv();
    void formulaCells_data();
    void formulaCells();
    void json_data();
    void json();
    void jsonReadsBackAsWritten();
    void formatNames_data();
    void formatNames();
};

// The expected text is the raw style with no byte-order mark; csv() adds the mark when it checks
// the spreadsheet style.
void tst_CatalogueText::csv_data()
{
    QTest::addColumn<QList<CatalogueRow>>("rows");
    QTest::addColumn<QByteArray>("expected");

    // No rows still gives the header line.
    QTest::newRow("no pictures") << QList<CatalogueRow>{} << header;
    // Subjects join into one cell with "; ". The date is written zero-padded as 2003-07-04, though
    // the name has 2003-7-4. False stray bytes become "no", and an absent taken date leaves an
    // empty last cell. Semicolons alone do not cause quoting.
    QTest::newRow("record") << QList<CatalogueRow>{harbour}
                            << header + "Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg,"
                                        "Harbour,2003-07-04,name,Bay,Boats coming in,"
                                        "boats; sea,no,\r\n";
    QTest::newRow("date from the file")
        << QList<CatalogueRow>{camera}
        << header + "IMG_0042.JPG,IMG_0042,2011-12-24,file,,,,no,\r\n";
    // A present taken date fills the last cell, in the same ISO form as the date.
    QTest::newRow("dates the camera took")
        << QList<CatalogueRow>{dated, harbourTaken}
        << header + "IMG_0043.JPG,IMG_0043,2009-06-01,taken,,,,no,2009-06-01\r\n"
                    "Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg,Harbour,2003-07-04,name,"
                    "Bay,Boats coming in,boats; sea,no,2003-07-05\r\n";
    // Only the cells holding a comma or quote are quoted, here the file name and the title; a\b
    // stays bare.
    QTest::newRow("commas and quotes")
        << QList<CatalogueRow>{awkward}
        << header + "\"Quay, \"\"west\"\";987-1-2;;a\\b;x.gif\",\"Quay, \"\"west\"\"\","
                    "0987-01-02,name,,a\\b,x,no,\r\n";
    QTest::newRow("not UTF-8") << QList<CatalogueRow>{latin1}
                               << header + "Lake;2001-7-1;Z\xef\xbf\xbdrich;calm;water.jpg,Lake,"
                                           "2001-07-01,name,Z\xef\xbf\xbdrich,calm,water,yes,\r\n";
    // The file name and description are quoted for their line breaks. The title, holding only a
    // tab, and the subjects cell, holding U+0001, stay bare.
    QTest::newRow("line breaks and other characters")
        << QList<CatalogueRow>{controls}
        << header + "\"Tab\there;2020-2-29;;line\nbreak\r;\x01;\xe6\x97\xa5\xe6\x9c\xac.bmp\","
                    "Tab\there,2020-02-29,name,,"
                    "\"line\nbreak\r\",\x01; \xe6\x97\xa5\xe6\x9c\xac,no,\r\n";
    // Rows are written in the list's order, not sorted, so camera comes first.
    QTest::newRow("in the order given")
        << QList<CatalogueRow>{camera, harbour}
        << header + "IMG_0042.JPG,IMG_0042,2011-12-24,file,,,,no,\r\n"
                    "Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg,Harbour,2003-07-04,name,"
                    "Bay,Boats coming in,boats; sea,no,\r\n";
}

// No cell here starts as a formula does: for a spreadsheet, the text only opens with a byte-order
// mark besides.
void tst_CatalogueText::csv()
{
    QFETCH(QList<CatalogueRow>, rows);
    QFETCH(QByteArray, expected);

    // Passing CsvStyle::Raw gives the text with no mark; the two-argument call gives the
    // spreadsheet style.
    QCOMPARE(FormatCatalogue(rows, ExportFormat::Csv, CsvStyle::Raw), expected);
    QCOMPARE(FormatCatalogue(rows, ExportFormat::Csv), byteOrderMark + expected);
}

// `text` in every text column of a row: as the spreadsheet's cell, and as the raw one. The date,
// from the first year a record holds, and the fixed words stay as they are.
void tst_CatalogueText::formulaCells_data()
{
    // Both expected columns hold one cell only; formulaCells() repeats it into a full row.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("spreadsheet");
    QTest::addColumn<QByteArray>("raw");

    // The apostrophe goes in front of the text, inside the quotes that the embedded quotes call
    // for. Raw keeps the quotes but adds no apostrophe.
    QTest::newRow("formula")
        << u"=HYPERLINK(\"http://example.com\",\"see\")"_s
        << QByteArray("\"'=HYPERLINK(\"\"http://example.com\"\",\"\"see\"\")\"")
        << QByteArray("\"=HYPERLINK(\"\"http://example.com\"\",\"\"see\"\")\"");
    // A leading plus, minus, at sign or tab gets an apostrophe. With no comma, quote or line
    // break, the cell stays unquoted.
    QTest::newRow("plus") << u"+49 30 1234"_s << QByteArray("'+49 30 1234")
                          << QByteArray("+49 30 1234");
    QTest::newRow("minus") << u"-5 degrees"_s << QByteArray("'-5 degrees")
                           << QByteArray("-5 degrees");
    // One such character alone is enough for the prefix.
    QTest::newRow("minus alone") << u"-"_s << QByteArray("'-") << QByteArray("-");
    QTest::newRow("at") << u"@SUM(A1)"_s << QByteArray("'@SUM(A1)") << QByteArray("@SUM(A1)");
    QTest::newRow("tab") << u"\t=1+1"_s << QByteArray("'\t=1+1") << QByteArray("\t=1+1");
    // A leading carriage return gets both the apostrophe and the quotes.
    QTest::newRow("carriage return")
        << u"\r=1+1"_s << QByteArray("\"'\r=1+1\"") << QByteArray("\"\r=1+1\"");
    QTest::newRow("formula with a comma")
        << u"=1+1, twice"_s << QByteArray("\"'=1+1, twice\"") << QByteArray("\"=1+1, twice\"");
    // Only the first character counts: an equals sign, date-like text or a minus further on leaves
    // the cell unchanged.
    QTest::newRow("equals later") << u"a=1+1"_s << QByteArray("a=1+1") << QByteArray("a=1+1");
    QTest::newRow("date in a text")
        << u"2003-7-4"_s << QByteArray("2003-7-4") << QByteArray("2003-7-4");
    QTest::newRow("minus later") << u"Lake -5"_s << QByteArray("Lake -5") << QByteArray("Lake -5");
    // A leading line feed, unlike a carriage return, gets no apostrophe in either style, only the
    // quotes.
    QTest::newRow("line feed first")
        << u"\n=1"_s << QByteArray("\"\n=1\"") << QByteArray("\"\n=1\"");
    // A text already opening with an apostrophe is not given another.
    QTest::newRow("apostrophe first") << u"'ok"_s << QByteArray("'ok") << QByteArray("'ok");
    // An empty text gives an empty cell in both styles.
    QTest::newRow("empty") << QString() << QByteArray() << QByteArray();
}

void tst_CatalogueText::formulaCells()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, spreadsheet);
    QFETCH(QByteArray, raw);

    // There is only one subject, so the subjects cell is the same cell with no "; " joiner.
    const QList<CatalogueRow> rows{{.fileName = text,
                                    .title = text,
                                    .date = QDate(1, 1, 1),
                                    .location = text,
                                    .description = text,
                                    .subjects = {text}}};
    // Puts the cell in text columns 1, 2, 5, 6 and 7. For "plus", the spreadsheet line starts
    // "'+49 30 1234,'+49 30 1234,0001-01-01,name,".
    const auto line = [](const QByteArray &cell) {
        return cell + ',' + cell + ",0001-01-01,name," + cell + ',' + cell + ',' + cell +
               ",no,\r\n";
    };
    // Only the spreadsheet style puts the mark before the header.
    QCOMPARE(FormatCatalogue(rows, ExportFormat::Csv), byteOrderMark + header + line(spreadsheet));
    QCOMPARE(FormatCatalogue(rows, ExportFormat::Csv, CsvStyle::Raw), header + line(raw));
}

// The JSON must match byte for byte: each bracket on a line of its own, each row's object on one
// line indented by two spaces, and keys in the CSV column order. The separators are ": " and ", ",
// and the text ends with a newline.
void tst_CatalogueText::json_data()
{
    QTest::addColumn<QList<CatalogueRow>>("rows");
    QTest::addColumn<QByteArray>("expected");

    // No rows gives an empty array on one line.
    QTest::newRow("no pictures") << QList<CatalogueRow>{} << QByteArray("[]\n");
    // Objects are split by ",\n" with no comma after the last. Empty text gives "", no subjects
    // gives [], and no taken date gives null.
    QTest::newRow("record and date from the file")
        << QList<CatalogueRow>{harbour, camera}
        << QByteArray("[\n"
                      "  {\"file_name\": \"Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg\", "
                      "\"title\": \"Harbour\", \"date\": \"2003-07-04\", \"date_source\": "
                      "\"name\", \"location\": \"Bay\", \"description\": \"Boats coming in\", "
                      "\"subjects\": [\"boats\", \"sea\"], \"name_not_utf8\": false, "
                      "\"taken\": null},\n"
                      "  {\"file_name\": \"IMG_0042.JPG\", \"title\": \"IMG_0042\", \"date\": "
                      "\"2011-12-24\", \"date_source\": \"file\", \"location\": \"\", "
                      "\"description\": \"\", \"subjects\": [], \"name_not_utf8\": false, "
                      "\"taken\": null}\n"
                      "]\n");
    // A present taken date is a string in the same form as date.
    QTest::newRow("dates the camera took")
        << QList<CatalogueRow>{dated, harbourTaken}
        << QByteArray("[\n"
                      "  {\"file_name\": \"IMG_0043.JPG\", \"title\": \"IMG_0043\", \"date\": "
                      "\"2009-06-01\", \"date_source\": \"taken\", \"location\": \"\", "
                      "\"description\": \"\", \"subjects\": [], \"name_not_utf8\": false, "
                      "\"taken\": \"2009-06-01\"},\n"
                      "  {\"file_name\": \"Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg\", "
                      "\"title\": \"Harbour\", \"date\": \"2003-07-04\", \"date_source\": "
                      "\"name\", \"location\": \"Bay\", \"description\": \"Boats coming in\", "
                      "\"subjects\": [\"boats\", \"sea\"], \"name_not_utf8\": false, "
                      "\"taken\": \"2003-07-05\"}\n"
                      "]\n");
    QTest::newRow("quotes, backslashes and control characters")
        << QList<CatalogueRow>{controls, awkward}
        << QByteArray("[\n"
                      "  {\"file_name\": \"Tab\\there;2020-2-29;;line\\nbreak\\r;\\u0001;"
                      "\xe6\x97\xa5\xe6\x9c\xac.bmp\", "
                      "\"title\": \"Tab\\there\", \"date\": \"2020-02-29\", \"date_source\": "
                      "\"name\", \"location\": \"\", \"description\": \"line\\nbreak\\r\", "
                      "\"subjects\": [\"\\u0001\", \"\xe6\x97\xa5\xe6\x9c\xac\"], "
                      "\"name_not_utf8\": false, \"taken\": null},\n"
                      "  {\"file_name\": \"Quay, \\\"west\\\";987-1-2;;a\\\\b;x.gif\", \"title\": "
                      "\"Quay, \\\"west\\\"\", \"date\": \"0987-01-02\", \"date_source\": "
                      "\"name\", \"location\": \"\", \"description\": \"a\\\\b\", \"subjects\": "
                      "[\"x\"], \"name_not_utf8\": false, \"taken\": null}\n"
                      "]\n");
    // JSON adds no apostrophes, even to text a spreadsheet would run.
    QTest::newRow("formulas and the first year")
        << QList<CatalogueRow>{formulas}
        << QByteArray(
               "[\n"
               "  {\"file_name\": \"=HYPERLINK(\\\"http://example.com\\\");1-1-1;+1;-1;@x.jpg\", "
               "\"title\": \"=HYPERLINK(\\\"http://example.com\\\")\", \"date\": "
               "\"0001-01-01\", \"date_source\": \"name\", \"location\": \"+1\", "
               "\"description\": \"-1\", \"subjects\": [\"@x\"], \"name_not_utf8\": false, "
               "\"taken\": null}\n"
               "]\n");
    // The stray-bytes flag shows as true.
    QTest::newRow("not UTF-8")
        << QList<CatalogueRow>{latin1}
        << QByteArray("[\n"
                      "  {\"file_name\": \"Lake;2001-7-1;Z\xef\xbf\xbdrich;calm;water.jpg\", "
                      "\"title\": \"Lake\", \"date\": \"2001-07-01\", \"date_source\": \"name\", "
                      "\"location\": \"Z\xef\xbf\xbdrich\", \"description\": \"calm\", "
                      "\"subjects\": [\"water\"], \"name_not_utf8\": true, \"taken\": null}\n"
                      "]\n");
}

// JSON is exact whatever the CSV's style: no apostrophes, no byte-order mark.
void tst_CatalogueText::json()
{
    QFETCH(QList<CatalogueRow>, rows);
    QFETCH(QByteArray, expected);

    QCOMPARE(FormatCatalogue(rows, ExportFormat::Json), expected);
    QCOMPARE(FormatCatalogue(rows, ExportFormat::Json, CsvStyle::Raw), expected);
}

// What a JSON reader makes of the text is every field as it was.
void tst_CatalogueText::jsonReadsBackAsWritten()
{
    // Every fixture is included, so all three date sources and both values of the stray-bytes flag
    // are read back.
    const QList<CatalogueRow> rows{harbour, camera, dated,    harbourTaken,
                                   awkward, latin1, controls, formulas};
    // Indexed by int(row.dateSource), so this relies on the enumerators having the values 0, 1 and
    // 2 in this order.
    const QStringView sources[] = {u"name", u"file", u"taken"};
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(FormatCatalogue(rows, ExportFormat::Json), &error);
    // Checked before the fields, because a failed parse gives a null document whose array is
    // empty.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray array = document.array();
    // One object per row, in the rows' order, so object i is compared with row i.
    QCOMPARE(array.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject object = array.at(i).toObject();
        const CatalogueRow &row = rows.at(i);
        QCOMPARE(object.value(u"file_name").toString(), row.fileName);
        QCOMPARE(object.value(u"title").toString(), row.title);
        // The date is parsed back rather than compared as text, so the padded 0987-01-02 must give
        // QDate(987, 1, 2).
        QCOMPARE(QDate::fromString(object.value(u"date").toString(), Qt::ISODate), row.date);
        QCOMPARE(object.value(u"date_source").toString(), sources[int(row.dateSource)].toString());
        QCOMPARE(object.value(u"location").toString(), row.location);
        QCOMPARE(object.value(u"description").toString(), row.description);
        // The array goes through QVariant so it can be compared as a QStringList; [] gives an
        // empty list.
        QCOMPARE(object.value(u"subjects").toVariant().toStringList(), row.subjects);
        QCOMPARE(object.value(u"name_not_utf8").toBool(), row.strayBytes);
        const QJsonValue taken = object.value(u"taken");
        // taken must be null exactly when the row has no taken date. For null, toString() is
        // empty, which parses to an invalid QDate and so matches value_or(QDate()).
        QCOMPARE(taken.isNull(), !row.taken);
        QCOMPARE(QDate::fromString(taken.toString(), Qt::ISODate), row.taken.value_or(QDate()));
    }
}

// The format is kept as an int, with -1 meaning ExportFormatNamed returns none.
void tst_CatalogueText::formatNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");

    QTest::newRow("csv") << u"csv"_s << int(ExportFormat::Csv);
    // Capitals are accepted as well as lower case.
    QTest::newRow("JSON") << u"JSON"_s << int(ExportFormat::Json);
    // An unknown name and an empty name both give none.
    QTest::newRow("xml") << u"xml"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_CatalogueText::formatNames()
{
    QFETCH(QString, name);
    QFETCH(int, format);

    const std::optional<ExportFormat> named = ExportFormatNamed(name);
    // Maps an empty optional to -1 so both outcomes compare through the one column.
    QCOMPARE(named ? int(*named) : -1, format);
}

// Builds main without constructing any application object.
QTEST_APPLESS_MAIN(tst_CatalogueText)
#include "tst_cataloguetext.moc"
