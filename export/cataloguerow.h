#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

// One picture of an exported catalogue: the record its name carries, as the window shows it.
struct CatalogueRow
{
    enum class DateSource
    {
        Name,
        // The name carries no date: the file's last-modified date stands in, as in the window.
        File,
    };

    // The name as the list shows it: a byte that is not UTF-8 text as U+FFFD.
    QString fileName{};
    // Whether the name holds such bytes; its fields are then read from the name as shown.
    bool strayBytes = false;
    QString title{};
    QDate date{};
    DateSource dateSource = DateSource::Name;
    QString location{};
    QString description{};
    QStringList subjects{};

    friend bool operator==(const CatalogueRow &, const CatalogueRow &) = default;
};

// The row for the picture `name` (as the file system gives it), its fields split at `separator`.
// A name without a date gives a row whose date is still to come from the file.
[[nodiscard]] CatalogueRow RowFromName(const QString &name, QStringView separator);
