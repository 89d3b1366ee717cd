/*
 * Writes catalogue rows as CSV or JSON text. A CatalogueText opens the text in its constructor
 * (the CSV header, with a byte-order mark for spreadsheets, or the JSON array's bracket). Each
 * append then adds one row through appendCsvRow or appendJsonRow, and finish closes the array and
 * encodes the whole as UTF-8. The columns array names the CSV header and the JSON keys alike, so
 * both formats keep the same order. FormatCatalogue runs these three steps over a list held whole.
 */
#include "cataloguetext.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The CSV header is written in this order, and appendJsonRow picks keys by index 0 to 8, so both
// row writers must add a new column at the end in the same place.
constexpr QStringView columns[] = {u"file_name",   u"title",         u"date",
                                   u"date_source", u"location",      u"description",
                                   u"subjects",    u"name_not_utf8", u"taken"};

constexpr QStringView subjectSeparator = u"; ";

// yyyy-mm-dd, the year in four digits: a record's years are 1 to 9999.
std::array<char16_t, 10> isoDate(QDate date)
{
    std::array<char16_t, 10> text{};
    // Writes digits right to left into a fixed width, padding with zeros: year 987 fills positions
    // 3 to 0 with 7, 8, 9, 0, giving "0987"; month 3 gives "03".
    const auto put = [&text](qsizetype at, int number, int digits) {
        for (qsizetype i = at + digits - 1; i >= at; --i, number /= 10)
            text[i] = char16_t(u'0' + number % 10);
    };
    put(0, date.year(), 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    text[7] = u'-';
    put(8, date.day(), 2);
    return text;
}

QStringView dateSourceName(CatalogueRow::DateSource source)
{
    switch (source) {
    case CatalogueRow::DateSource::Name:
        return u"name";
    case CatalogueRow::DateSource::File:
        return u"file";
    case CatalogueRow::DateSource::Taken:
        return u"taken";
    }
    // Reached only for a value outside the enum, which gives an empty cell or an empty JSON
    // string.
    return {};
}

// The first characters that make a spreadsheet read a cell as a formula. A tab or a carriage
// return first is passed over by some, which then read what follows it.
constexpr QStringView formulaStarts = u"=+-@\t\r";

// The apostrophe goes inside the quotes, where the spreadsheet sees it as the cell's first
// character.
void appendCsvField(QString &out, QStringView field, CsvStyle style)
{
    // Only the Spreadsheet style guards, and only a non-empty field: "-5 degrees" is written as
    // "'-5 degrees".
    const bool apostrophe =
        style == CsvStyle::Spreadsheet && !field.isEmpty() && formulaStarts.contains(field.front());
    // A field is quoted when it holds a comma, a quote or a line break; inside, each quote is
    // doubled, so a"b becomes "a""b" and =a,b becomes "'=a,b".
    const bool quoted = std::any_of(field.begin(), field.end(), [](QChar c) {
        return c == u',' || c == u'"' || c == u'\r' || c == u'\n';
    });
    if (!quoted) {
        if (apostrophe)
            out.append(u'\'');
        out.append(field);
        return;
    }
    out.append(u'"');
    if (apostrophe)
        out.append(u'\'');
    for (const QChar c : field) {
        if (c == u'"')
            out.append(u'"');
        out.append(c);
    }
    out.append(u'"');
}

// Every cell is guarded alike: the dates and the fixed words never start as a formula does.
void appendCsvRow(QString &out, const CatalogueRow &row, CsvStyle style)
{
    // The dates live in these stack arrays, which the views in `fields` point into, so they must
    // outlive the loop; with no camera date the field is an empty view and the cell stays empty.
    const std::array<char16_t, 10> date = isoDate(row.date);
    const std::array<char16_t, 10> taken =
        row.taken ? isoDate(*row.taken) : std::array<char16_t, 10>{};
    // One subject is shared, not copied.
    const QString subjects =
        row.subjects.size() == 1 ? row.subjects.first() : row.subjects.join(subjectSeparator);
    // Same order as `columns`, so the header names each cell.
    const QStringView fields[] = {row.fileName,
                                  row.title,
                                  QStringView(date.data(), date.size()),
                                  dateSourceName(row.dateSource),
                                  row.location,
                                  row.description,
                                  subjects,
                                  row.strayBytes ? u"yes" : u"no",
                                  row.taken ? QStringView(taken.data(), taken.size())
                                            : QStringView()};
    for (const QStringView &field : fields) {
        // Telling the first field by its address puts a comma before every field but the first.
        if (&field != fields)
            out.append(u',');
        appendCsvField(out, field, style);
    }
    // RFC 4180 ends every record with CR LF, the last included.
    out.append(u"\r\n");
}

// The characters JSON escapes in short; other control characters are written as \uXXXX.
constexpr std::pair<char16_t, QStringView> jsonEscapes[] = {
    {u'"', u"\\\""}, {u'\\', u"\\\\"}, {u'\n', u"\\n"}, {u'\r', u"\\r"}, {u'\t', u"\\t"},
};

// A JSON string: quotes, backslashes and control characters escaped, the rest as it is.
void appendJsonString(QString &out, QStringView text)
{
    out.append(u'"');
    // Most text needs no escaping and is appended in one piece.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'"' || c == u'\\';
    });
    if (plain) {
        out.append(text);
        out.append(u'"');
        return;
    }
    for (const QChar c : text) {
        const auto *escape =
            std::find_if(std::begin(jsonEscapes), std::end(jsonEscapes),
                         [c](const auto &candidate) { return candidate.first == c.unicode(); });
        if (escape != std::end(jsonEscapes))
            out.append(escape->second);
        else if (c.unicode() < 0x20)
            out.append(u"\\u%1"_s.arg(uint(c.unicode()), 4, 16, QChar(u'0')));
        else
            out.append(c);
    }
    out.append(u'"');
}

void appendJsonKey(QString &out, int column)
{
    // Every key but the first is preceded by ", ", keeping the object on one line.
    if (column > 0)
        out.append(u", ");
    appendJsonString(out, columns[column]);
    out.append(u": ");
}

void appendJsonRow(QString &out, const CatalogueRow &row)
{
    out.append(u'{');
    appendJsonKey(out, 0);
    appendJsonString(out, row.fileName);
    appendJsonKey(out, 1);
    appendJsonString(out, row.title);
    appendJsonKey(out, 2);
    const std::array<char16_t, 10> date = isoDate(row.date);
    appendJsonString(out, QStringView(date.data(), date.size()));
    appendJsonKey(out, 3);
    appendJsonString(out, dateSourceName(row.dateSource));
    appendJsonKey(out, 4);
    appendJsonString(out, row.location);
    appendJsonKey(out, 5);
    appendJsonString(out, row.description);
    appendJsonKey(out, 6);
    // An empty subject list gives [].
    out.append(u'[');
    for (qsizetype i = 0; i < row.subjects.size(); ++i) {
        if (i > 0)
            out.append(u", ");
        appendJsonString(out, row.subjects.at(i));
    }
    out.append(u']');
    appendJsonKey(out, 7);
    // Written bare, as JSON booleans rather than strings.
    out.append(row.strayBytes ? u"true" : u"false");
    appendJsonKey(out, 8);
    if (row.taken) {
        const std::array<char16_t, 10> taken = isoDate(*row.taken);
        appendJsonString(out, QStringView(taken.data(), taken.size()));
    } else {
        out.append(u"null");
    }
    out.append(u'}');
}

} // namespace

std::optional<ExportFormat> ExportFormatNamed(QStringView name)
{
    if (name.compare(u"csv", Qt::CaseInsensitive) == 0)
        return ExportFormat::Csv;
    if (name.compare(u"json", Qt::CaseInsensitive) == 0)
        return ExportFormat::Json;
    return std::nullopt;
}

CatalogueText::CatalogueText(ExportFormat format, CsvStyle style) : m_format(format), m_style(style)
{
    // JSON gets no byte-order mark and no header; the keys name its fields.
    if (m_format == ExportFormat::Json) {
        m_text.append(u'[');
        return;
    }
    // U+FEFF, written in UTF-8 as EF BB BF.
    if (m_style == CsvStyle::Spreadsheet)
        m_text.append(QChar(0xFEFF));
    // The column names hold no comma or quote, so the header needs no quoting.
    for (const QStringView column : columns) {
        if (column != columns[0])
            m_text.append(u',');
        m_text.append(column);
    }
    m_text.append(u"\r\n");
}

void CatalogueText::append(const CatalogueRow &row)
{
    if (m_format == ExportFormat::Csv) {
        appendCsvRow(m_text, row, m_style);
    } else {
        // Each object starts a line indented by two spaces, with a comma before every object but
        // the first.
        m_text.append(m_rows == 0 ? u"\n  " : u",\n  ");
        appendJsonRow(m_text, row);
    }
    ++m_rows;
}

QByteArray CatalogueText::finish()
{
    // No rows give "[]"; otherwise the last object is followed by its own line holding the closing
    // bracket.
    if (m_format == ExportFormat::Json)
        m_text.append(m_rows == 0 ? u"]\n" : u"\n]\n");
    // U+FEFF becomes the bytes EF BB BF here; clearing then drops the UTF-16 buffer.
    QByteArray text = m_text.toUtf8();
    m_text.clear();
    return text;
}

QByteArray FormatCatalogue(const QList<CatalogueRow> &rows, ExportFormat format, CsvStyle style)
{
    CatalogueText text(format, style);
    for (const CatalogueRow &row : rows)
        text.append(row);
    return text.finish();
}
