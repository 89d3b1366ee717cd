#pragma once

#include "cataloguerow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The catalogue as text for other programs, UTF-8 encoded. Both formats have the same columns, in
// this order, named as in the CSV header:
//   file_name, title, date (yyyy-mm-dd), date_source ("name" or "file"), location, description,
//   subjects, name_not_utf8
enum class ExportFormat
{
    // RFC 4180: a header row, fields quoted where they hold a comma, a quote or a line break,
    // lines ended by CR LF; the subjects joined by "; ", name_not_utf8 "yes" or "no".
    Csv,
    // One array of objects, one object a line; the subjects an array, name_not_utf8 a boolean.
    Json,
};

// The format named `name` ("csv", "json", any letter case); none for another name.
[[nodiscard]] std::optional<ExportFormat> ExportFormatNamed(QStringView name);

// The text of a catalogue, written a row at a time so that the rows need not all be held.
class CatalogueText
{
public:
    explicit CatalogueText(ExportFormat format);

    void append(const CatalogueRow &row);
    // The whole text, closed.
    [[nodiscard]] QByteArray finish();

private:
    ExportFormat m_format;
    QString m_text;
    qsizetype m_rows = 0;
};

[[nodiscard]] QByteArray FormatCatalogue(const QList<CatalogueRow> &rows, ExportFormat format);
