// Fuzzes the record codec. Whatever a file name holds, decoding it never fails; a decoded record
// that the file-name format can hold comes back unchanged after composing its name and decoding
// that; a location or description holding separators comes back with blanks in their place; and
// every date the reader gives back is written and read again as the same date.
//
// Each input is read twice: as UTF-8 (the names a Linux folder lists) and as raw UTF-16 code
// units, which reach what UTF-8 cannot carry, such as lone surrogates.

#include "picturerecord.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr QStringView separator = u";";

// Ends the run, and libFuzzer keeps the input that led here.
void require(bool condition, const char *property, const QString &name)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s\nname: %s\n", property, name.toUtf8().toHex(' ').constData());
    std::abort();
}

// The characters of `text`, a surrogate pair counting as one.
qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

// `text` with every separator written as one blank, as the composer writes a location or a
// description.
QString cleared(QString text)
{
    return text.replace(separator.toString(), QStringLiteral(" "));
}

// Whether the reader takes back from `composed` the extension `record` was composed with: the
// reader cuts the last four characters (a surrogate pair counting as one) of a picture name, so the
// extension must be four characters, must not begin with a low surrogate that pairs with the
// character before it, and the composed name must be a picture name; a record without extension
// must give a name that is not one.
bool extensionHolds(const PictureRecord &record, const QString &composed)
{
    if (!record.extension)
        return !IsPictureName(composed);
    const QString &extension = *record.extension;
    if (!IsPictureName(composed) || characterCount(extension) != 4)
        return false;
    const qsizetype start = composed.size() - extension.size();
    const bool pairsBefore = !extension.isEmpty() && extension.front().isLowSurrogate() &&
                             start > 0 && composed.at(start - 1).isHighSurrogate();
    return !pairsBefore;
}

// Whether the format can hold `record` as it is, so that it reads back unchanged from `composed`:
// - the title and every subject hold no separator (one would split them into more fields);
// - the location is present (a composed name always has a location field), is not the
//   placeholder (written as an empty location) and holds no separator (written as a blank);
// - the description holds no separator (written as a blank);
// - the date is absent (written as an empty field, read back as no date) or a date of the years
//   1 to 9999;
// - the extension reads back as it is (see extensionHolds).
bool formatHolds(const PictureRecord &record, const QString &composed)
{
    if (record.title.contains(separator) || record.description.contains(separator))
        return false;
    for (const QString &subject : record.subjects) {
        if (subject.contains(separator))
            return false;
    }
    if (!record.location || *record.location == locationPlaceholder ||
        record.location->contains(separator))
        return false;
    if (record.date && (!record.date->isValid() || record.date->year() < 1))
        return false;
    return extensionHolds(record, composed);
}

void checkDate(std::optional<QDate> date, const QString &name)
{
    if (!date)
        return;
    require(date->isValid() && date->year() >= 1 && date->year() <= 9999,
            "a decoded date is a date of the years 1 to 9999", name);
    require(ParseRecordDate(FormatRecordDate(*date)) == date,
            "a decoded date is written and read back unchanged", name);
}

void checkName(const QString &name)
{
    const PictureRecord record = ParseFileName(name, separator);
    checkDate(record.date, name);
    checkDate(ParseRecordDate(name), name);

    const QString composed = ComposeFileName(record, separator);
    if (formatHolds(record, composed)) {
        require(ParseFileName(composed, separator) == record,
                "a record the format holds reads back unchanged", name);
    }

    // The same record with the whole name as its location and description, separators and all:
    // they read back with every separator written as a blank, the placeholder as empty.
    PictureRecord crowded = record;
    crowded.location = name;
    crowded.description = name;
    const QString crowdedName = ComposeFileName(crowded, separator);
    PictureRecord expected = crowded;
    expected.location = name == locationPlaceholder ? QString() : cleared(name);
    expected.description = cleared(name);
    if (formatHolds(expected, crowdedName)) {
        require(ParseFileName(crowdedName, separator) == expected,
                "separators in a location or description read back as blanks", name);
    }
}

// Every date from 1-1-1 to 9999-12-31, picked by the first four bytes of the input.
void checkDateFromBytes(const uint8_t *data, size_t size)
{
    if (size < 4)
        return;
    uint32_t pick = 0;
    std::memcpy(&pick, data, sizeof pick);
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    const qint64 span = QDate(9999, 12, 31).toJulianDay() - first + 1;
    const QDate date = QDate::fromJulianDay(first + qint64(pick % uint64_t(span)));
    require(ParseRecordDate(FormatRecordDate(date)) == date,
            "every date of the years 1 to 9999 is written and read back unchanged",
            date.toString(Qt::ISODate));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    checkName(QString::fromUtf8(bytes, qsizetype(size)));

    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size_t(units.size()) * sizeof(char16_t));
    checkName(units);

    checkDateFromBytes(data, size);
    return 0;
}
