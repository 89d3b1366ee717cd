#include "picturerecord.h"

#include <algorithm>
#include <array>

namespace {

// The extensions that make a listed file a picture, searched for without regard to letter case.
constexpr std::array<QStringView, 4> pictureExtensions{u".tif", u".jpg", u".bmp", u".gif"};

// The extension is this many characters long, its dot included.
constexpr int extensionLength = 4;

// Reads a number of one to `maxDigits` ASCII digits starting at `pos` and moves `pos` past it.
// Gives -1 when there is no digit there or more digits than allowed.
int readNumber(QStringView text, qsizetype &pos, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size()) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9')
            break;
        if (++digits > maxDigits)
            return -1;
        value = value * 10 + (c - u'0');
        ++pos;
    }
    return digits == 0 ? -1 : value;
}

// Reads one "-" at `pos` and moves past it.
bool readDash(QStringView text, qsizetype &pos)
{
    if (pos >= text.size() || text[pos] != u'-')
        return false;
    ++pos;
    return true;
}

// Appends `text` to `out` with every separator in it written as one blank, so that the value stays
// a single field when the name is read again.
void appendCleared(QString &out, QStringView text, QStringView separator)
{
    if (separator.isEmpty()) {
        out.append(text);
        return;
    }
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
        out.append(text.sliced(start, at - start));
        out.append(u' ');
        start = at + separator.size();
    }
    out.append(text.sliced(start));
}

// The name less its extension, when it has the extension of a picture.
QString baseNameOf(const QString &name)
{
    return IsPictureName(name) ? SplitExtension(name).first : name;
}

} // namespace

bool IsPictureName(QStringView name)
{
    // A name made of an extension alone (".jpg") is not a picture; the extension has to appear
    // somewhere after the first character, not necessarily at the end. Searching from the second
    // character also accepts names such as ".jpg.jpg", whose second ".jpg" is a real extension.
    if (name.size() < 2)
        return false;
    const QStringView rest = name.sliced(1);
    // Every extension begins with a dot, which no other character matches in any letter case: only
    // the four characters from each dot are compared. Plain ASCII, by far the most common, is
    // compared directly; anything else as Qt folds letter case.
    for (qsizetype dot = rest.indexOf(u'.'); dot >= 0 && dot + extensionLength <= rest.size();
         dot = rest.indexOf(u'.', dot + 1)) {
        const QStringView candidate = rest.sliced(dot, extensionLength);
        const bool ascii = std::all_of(candidate.begin(), candidate.end(),
                                       [](QChar c) { return c.unicode() < 0x80; });
        for (const QStringView extension : pictureExtensions) {
            const bool same =
                ascii
                    ? std::equal(candidate.begin(), candidate.end(), extension.begin(),
                                 [](QChar c, QChar e) {
                                     const char16_t u = c.unicode();
                                     return (u >= u'A' && u <= u'Z' ? u + 0x20 : u) == e.unicode();
                                 })
                    : candidate.compare(extension, Qt::CaseInsensitive) == 0;
            if (same)
                return true;
        }
    }
    return false;
}

qsizetype ExtensionStart(QStringView name)
{
    // The last four characters are counted as whole characters: a surrogate pair (an emoji, a
    // rare CJK ideograph) is one character and is never cut in two. Picture extensions are plain
    // ASCII, so for them this is the last four code units. "x😀😀" thus gives "" and the whole
    // name, and a name shorter than four characters is all extension.
    qsizetype cut = name.size();
    for (int taken = 0; taken < extensionLength && cut > 0; ++taken) {
        --cut;
        if (cut > 0 && name.at(cut).isLowSurrogate() && name.at(cut - 1).isHighSurrogate())
            --cut;
    }
    return cut;
}

std::pair<QString, QString> SplitExtension(const QString &name)
{
    const qsizetype cut = ExtensionStart(name);
    return {name.first(cut), name.sliced(cut)};
}

QStringList SplitFields(const QString &baseName, QStringView separator)
{
    QStringList fields;
    if (baseName.isEmpty())
        return fields;
    if (separator.isEmpty()) {
        fields.append(baseName);
        return fields;
    }
    const QStringView text(baseName);
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
        fields.append(baseName.sliced(start, at - start));
        start = at + separator.size();
    }
    fields.append(baseName.sliced(start));
    return fields;
}

std::optional<QDate> ParseRecordDate(QStringView text)
{
    // Exactly year-month-day: 1 to 4 digits, "-", 1 or 2 digits, "-", 1 or 2 digits, nothing
    // else (no sign, no blanks, no other digits than 0-9).
    qsizetype pos = 0;
    const int year = readNumber(text, pos, 4);
    if (year < 0 || !readDash(text, pos))
        return std::nullopt;
    const int month = readNumber(text, pos, 2);
    if (month < 0 || !readDash(text, pos))
        return std::nullopt;
    const int day = readNumber(text, pos, 2);
    if (day < 0 || pos != text.size())
        return std::nullopt;
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

QString FormatRecordDate(QDate date)
{
    if (!date.isValid())
        return {};
    QString text;
    text.reserve(10);
    text.append(QString::number(date.year()));
    text.append(u'-');
    text.append(QString::number(date.month()));
    text.append(u'-');
    text.append(QString::number(date.day()));
    return text;
}

PictureRecord ParseFileName(const QString &name, QStringView separator)
{
    PictureRecord record;
    if (IsPictureName(name))
        record.extension = SplitExtension(name).second;

    QStringList fields = SplitFields(baseNameOf(name), separator);
    const qsizetype count = fields.size();
    if (count > 0)
        record.title = std::move(fields[0]);
    if (count > 1)
        record.date = ParseRecordDate(fields[1]);
    if (count > 2)
        record.location = std::move(fields[2]);
    if (count > 3)
        record.description = std::move(fields[3]);
    if (count > 4)
        record.subjects = fields.sliced(4);
    return record;
}

QStringList DroppedTexts(const QString &name, QStringView separator)
{
    const QStringList fields = SplitFields(baseNameOf(name), separator);
    QStringList dropped;
    if (fields.size() > 1 && !fields[1].isEmpty() && !ParseRecordDate(fields[1]))
        dropped.append(fields[1]);
    if (fields.size() > 2 && fields[2] == locationPlaceholder)
        dropped.append(fields[2]);
    return dropped;
}

QString ComposeFileName(const PictureRecord &record, QStringView separator)
{
    const QString date = record.date ? FormatRecordDate(*record.date) : QString();
    const QStringView location = record.location && *record.location != locationPlaceholder
                                     ? QStringView(*record.location)
                                     : QStringView();
    const QStringView extension = record.extension ? QStringView(*record.extension) : QStringView();

    qsizetype length = record.title.size() + date.size() + location.size() +
                       record.description.size() + extension.size() + 3 * separator.size();
    for (const QString &subject : record.subjects)
        length += separator.size() + subject.size();

    QString name;
    name.reserve(length);
    name.append(record.title);
    name.append(separator);
    name.append(date);
    name.append(separator);
    appendCleared(name, location, separator);
    name.append(separator);
    appendCleared(name, record.description, separator);
    for (const QString &subject : record.subjects) {
        name.append(separator);
        name.append(subject);
    }
    name.append(extension);
    return name;
}
