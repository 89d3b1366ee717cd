/*
 * Turns the filter box's text into a PictureFilter and back, and tests a record against one.
 * ParseFilterText walks the text one token at a time. It takes a known prefix only when its colon
 * comes before the next blank. FilterText quotes any value that is empty or holds a blank, a quote
 * or a colon. MatchesFilter checks the record's own fields, with letter case ignored.
 */
#include "picturefilter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum class Prefix
{
    None,
    Subject,
    Location,
};

// The prefix that `token` (up to its colon) names, if any.
Prefix prefixOf(QStringView token)
{
    if (token.compare(u"subject", Qt::CaseInsensitive) == 0 ||
        token.compare(u"s", Qt::CaseInsensitive) == 0)
        return Prefix::Subject;
    if (token.compare(u"location", Qt::CaseInsensitive) == 0 ||
        token.compare(u"l", Qt::CaseInsensitive) == 0)
        return Prefix::Location;
    return Prefix::None;
}

// Reads a value at `at`: a quoted text up to the closing quote (or the end), or a text up to the
// next blank.
QString readValue(const QString &text, qsizetype &at)
{
    if (at < text.size() && text.at(at) == u'"') {
        const qsizetype closing = text.indexOf(u'"', at + 1);
        const qsizetype end = closing < 0 ? text.size() : closing;
        QString value = text.mid(at + 1, end - at - 1);
        at = closing < 0 ? text.size() : closing + 1;
        return value;
    }
    const qsizetype start = at;
    while (at < text.size() && !text.at(at).isSpace())
        ++at;
    return text.mid(start, at - start);
}

QString quoted(const QString &value)
{
    // An empty value is quoted so that it is not lost. A colon is quoted so that a word such as
    // `s:x` is not read back as a subject.
    const bool needsQuotes = value.isEmpty() || value.contains(u'"') || value.contains(u':') ||
                             std::any_of(value.cbegin(), value.cend(),
                                         [](QChar character) { return character.isSpace(); });
    return needsQuotes ? u'"' + value + u'"' : value;
}

bool containsFolded(const PictureRecord &record, const QString &word)
{
    return record.title.contains(word, Qt::CaseInsensitive) ||
           record.description.contains(word, Qt::CaseInsensitive);
}

} // namespace

PictureFilter ParseFilterText(const QString &text)
{
    PictureFilter filter;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.at(at).isSpace()) {
            ++at;
            continue;
        }
        // A quoted token never takes a prefix. For `l:x`, the colon at 1 comes before the blank at
        // 3, so the prefix is read from `l` and the value starts at 2. For `:x` or `foo:x` no
        // prefix is taken, and the whole token is a word.
        Prefix prefix = Prefix::None;
        if (text.at(at) != u'"') {
            const qsizetype colon = text.indexOf(u':', at);
            qsizetype blank = at;
            while (blank < text.size() && !text.at(blank).isSpace())
                ++blank;
            if (colon > at && colon < blank) {
                prefix = prefixOf(QStringView(text).mid(at, colon - at));
                if (prefix != Prefix::None)
                    at = colon + 1;
            }
        }
        QString value = readValue(text, at);
        // Every subject is kept, while a later location replaces an earlier one. An empty prefixed
        // value, such as `s:` followed by a blank, still counts; an empty word such as `""` is
        // dropped.
        switch (prefix) {
        case Prefix::Subject:
            filter.subjects.append(std::move(value));
            break;
        case Prefix::Location:
            filter.location = std::move(value);
            break;
        case Prefix::None:
            if (!value.isEmpty())
                filter.words.append(std::move(value));
            break;
        }
    }
    return filter;
}

QString FilterText(const PictureFilter &filter)
{
    QStringList parts;
    for (const QString &subject : filter.subjects)
        parts.append(u"subject:"_s + quoted(subject));
    if (filter.location)
        parts.append(u"location:"_s + quoted(*filter.location));
    for (const QString &word : filter.words)
        parts.append(quoted(word));
    return parts.join(u' ');
}

bool MatchesFilter(const PictureRecord &record, const PictureFilter &filter)
{
    for (const QString &subject : filter.subjects) {
        if (!record.subjects.contains(subject, Qt::CaseInsensitive))
            return false;
    }
    // A record without a location compares as an empty one, so `location:""` picks the pictures
    // that have no location.
    if (filter.location &&
        record.location.value_or(QString()).compare(*filter.location, Qt::CaseInsensitive) != 0)
        return false;
    return std::all_of(filter.words.cbegin(), filter.words.cend(),
                       [&record](const QString &word) { return containsFolded(record, word); });
}
