#pragma once

#include "cataloguerow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The catalogue as text for other programs, UTF-8 encoded. Both formats have the same columns, in
// this order, named as in the CSV header:
//   file_name, title, date (yyyy-mm-dd), date_source ("name", "file" or "taken"), location,
//   description, subjects, name_not_utf8, taken (yyyy-mm-dd, the camera's date)
// New columns go at the end, so that a program reading them by position goes on finding them.
enum class ExportFormat
{
    // RFC 4180: a header row, fields quoted where they hold a comma, a quote or a line break,
    // lines ended by CR LF; the subjects joined by "; ", name_not_utf8 "yes" or "no", taken empty
    // where there is none.
    Csv,
    // One array of objects, one object a line; the subjects an array, name_not_utf8 a boolean,
    // taken null where there is none.
    Json,
};

// Whom the CSV is written for; JSON is always written exactly.
enum class CsvStyle
{
    // A spreadsheet, by default. A text cell that starts with =, +, -, @, a tab or a carriage
    // return starts with an apostrophe besides, so that the spreadsheet shows it as text instead
    // of running it as a formula: a name may come from anyone, and "=HYPERLINK(...)" or
    // "-5 degrees" in it is a formula to a spreadsheet. The dates and the fixed words never start
    // so. The text opens with a UTF-8 byte-order mark, the one sign spreadsheets on Windows take
    // for UTF-8: without it they read the bytes in the system's legacy code page, and "Zürich"
    // comes out as "ZÃ¼rich".
    Spreadsheet,
    // Another program (--raw): every cell exactly as the record has it, and no byte-order mark,
    // which programs that expect plain UTF-8 would read as the start of the first column's name.
    Raw,
};

// The format named `name` ("csv", "json", any letter case); none for another name.
[[nodiscard]] std::optional<ExportFormat> ExportFormatNamed(QStringView name);

// The text of a catalogue, written a row at a time so that the rows need not all be held.
class CatalogueText
{
public:
    explicit CatalogueText(ExportFormat format, CsvStyle style = CsvStyle::Spreadsheet);

    void append(const CatalogueRow &row);
    // The whole text, closed.
    [[nodiscard]] QByteArray finish();

private:
    ExportFormat m_format;
    CsvStyle m_style;
    QString m_text;
    qsizetype m_rows = 0;
};

[[nodiscard]] QByteArray FormatCatalogue(const QList<CatalogueRow> &rows, ExportFormat format,
                                         CsvStyle style = CsvStyle::Spreadsheet);
