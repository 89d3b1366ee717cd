#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One picture of an exported catalogue: the record its name carries, as the window shows it.
struct CatalogueRow
{
    enum class DateSource
    {
        Name,
        // The name carries no date, nor does the camera give one: the file's last-modified date
        // stands in, as in the window.
        File,
        // The name carries no date: the date the camera took the picture stands in, as in the
        // window.
        Taken,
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
    // The date the camera wrote into the picture, where the window's date box could show it; none
    // where the picture holds none, cannot be read, or no camera reader was given.
    std::optional<QDate> taken{};

    friend bool operator==(const CatalogueRow &, const CatalogueRow &) = default;
};

// The row for the picture `name` (as the file system gives it), its fields split at `separator`.
// A name without a date gives a row whose date is still to come from the camera or the file.
[[nodiscard]] CatalogueRow RowFromName(const QString &name, QStringView separator);
