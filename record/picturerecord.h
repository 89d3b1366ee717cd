#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// A picture's catalogue record, as its file name carries it:
//   title;date;location;description;subject;subject....ext
// Every member has a default, so a record can be written with designated initializers naming only
// the fields it holds.
struct PictureRecord
{
    QString title{};
    std::optional<QDate> date{};
    std::optional<QString> location{};
    QString description{};
    QStringList subjects{};
    std::optional<QString> extension{};

    friend bool operator==(const PictureRecord &, const PictureRecord &) = default;
};

// What separates a record's fields in a name.
inline constexpr QStringView recordSeparator = u";";

// The names of the pictures a folder's catalogue lists: semicolon-separated wildcards, matched
// ignoring letter case.
inline constexpr QStringView picturePattern = u"*.jpg;*.gif;*.bmp;*.tif";

// The text the location box shows when it holds no location; written as an empty location.
inline constexpr QStringView locationPlaceholder = u"<select below>";

// True when the name holds one of ".tif", ".jpg", ".bmp", ".gif" (any letter case) anywhere after
// its first character.
[[nodiscard]] bool IsPictureName(QStringView name);

// Where the extension, the last four characters of `name`, begins: a surrogate pair counts as one
// character and is never split; in a name shorter than four characters, at 0.
[[nodiscard]] qsizetype ExtensionStart(QStringView name);

// The name less its last four characters, and those four characters, cut at ExtensionStart.
[[nodiscard]] std::pair<QString, QString> SplitExtension(const QString &name);

// The fields of a base name, split at every separator; empty fields count, an empty base name has
// none.
[[nodiscard]] QStringList SplitFields(const QString &baseName, QStringView separator);

// A calendar date written year-month-day in ASCII digits, with or without leading zeros: 1 to 4
// digits for the year (1 to 9999), 1 or 2 for month and day. Anything else gives no date.
[[nodiscard]] std::optional<QDate> ParseRecordDate(QStringView text);

// year-month-day without leading zeros: 2003-7-4.
[[nodiscard]] QString FormatRecordDate(QDate date);

[[nodiscard]] PictureRecord ParseFileName(const QString &name, QStringView separator);

// The texts of `name` that a record decoded from it cannot hold, and that saving that record
// therefore replaces: a second field that is not a date, such as "last spring" or the impossible
// "2021-02-29" (the date box shows another date in its place), and a location that is the
// placeholder (written as no location). Empty when a save keeps every text of the name.
[[nodiscard]] QStringList DroppedTexts(const QString &name, QStringView separator);

// The file name for `record`. Its date should be present (an absent one leaves the date field
// empty); an absent location or extension counts as empty, and the location placeholder is written
// as an empty location.
[[nodiscard]] QString ComposeFileName(const PictureRecord &record, QStringView separator);
