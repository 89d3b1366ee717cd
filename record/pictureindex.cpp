/*
 * Keeps, for each name of a list, the numbers of its subjects and location, so that filters are
 * matched without parsing the names again. Values are numbered by their case-folded text, in the
 * order they are met. Numbers are never taken back, so a value whose names all left keeps a number
 * that simply matches nothing. build decodes a whole list, and follow patches the arrays row by
 * row after a change. matching turns the filter into numbers once, through wanted, and then tests
 * each row.
 */
#include "pictureindex.h"

#include <algorithm>

void PictureIndex::build(const QStringList &names, QStringView separator)
{
    m_names = names;
    m_separator = separator.toString();
    m_values.clear();
    m_writtenValues.clear();
    m_subjects.clear();
    // The offsets start with 0 and gain one end per name, so the subjects of name i run from entry
    // i to entry i + 1.
    m_subjectStart.assign(1, 0);
    m_subjectStart.reserve(size_t(names.size()) + 1);
    m_locations.clear();
    m_locations.reserve(size_t(names.size()));
    m_texts.clear();
    m_textsFolded = false;
    for (const QString &name : names) {
        int location = -1;
        decode(name, m_subjects, location);
        m_subjectStart.push_back(qsizetype(m_subjects.size()));
        m_locations.push_back(location);
    }
}

void PictureIndex::foldTexts() const
{
    if (m_textsFolded)
        return;
    m_texts.clear();
    m_texts.reserve(m_names.size());
    for (const QString &name : m_names)
        m_texts.append(foldedText(name));
    m_textsFolded = true;
}

bool PictureIndex::isBuiltFrom(const QStringList &names) const
{
    // Two empty lists need not share data, so they count as the same list.
    return m_names.isSharedWith(names) || (m_names.isEmpty() && names.isEmpty());
}

int PictureIndex::valueNumber(const QString &value) const
{
    return m_values.value(value.toCaseFolded(), -1);
}

int PictureIndex::addValue(const QString &value)
{
    // A spelling met before is numbered from the cache without folding it again. `Sea` and `sea`
    // are cached apart but fold to one number.
    if (const auto written = m_writtenValues.constFind(value); written != m_writtenValues.cend())
        return written.value();
    const int number = numberFolded(value);
    m_writtenValues.insert(value, number);
    return number;
}

int PictureIndex::numberFolded(const QString &value)
{
    const QString folded = value.toCaseFolded();
    const auto found = m_values.constFind(folded);
    if (found != m_values.cend())
        return found.value();
    const int number = int(m_values.size());
    m_values.insert(folded, number);
    return number;
}

PictureIndex::Wanted PictureIndex::wanted(const PictureFilter &filter) const
{
    Wanted wanted;
    for (const QString &subject : filter.subjects) {
        const int number = valueNumber(subject);
        // A single subject or location that was never numbered sets `none`. matching then returns
        // no rows without looking at any.
        wanted.none = wanted.none || number < 0;
        wanted.subjects.push_back(number);
    }
    // An empty location leaves the wanted number at -1. That matches the names with no location or
    // an empty one, since decode gives -1 for those too.
    if (filter.location && !filter.location->isEmpty()) {
        wanted.location = valueNumber(*filter.location);
        wanted.none = wanted.none || wanted.location < 0;
    }
    for (const QString &word : filter.words)
        wanted.words.append(word.toCaseFolded());
    if (!wanted.words.isEmpty())
        foldTexts();
    return wanted;
}

bool PictureIndex::matches(qsizetype i, const PictureFilter &filter, const Wanted &wanted) const
{
    if (wanted.none || (filter.location && m_locations[size_t(i)] != wanted.location))
        return false;
    const auto first = m_subjects.begin() + m_subjectStart[size_t(i)];
    const auto last = m_subjects.begin() + m_subjectStart[size_t(i) + 1];
    if (!std::all_of(wanted.subjects.begin(), wanted.subjects.end(), [first, last](int subject) {
            return std::find(first, last, subject) != last;
        }))
        return false;
    // The texts were already folded by wanted, which every caller runs first.
    const QString *text = wanted.words.isEmpty() ? nullptr : &m_texts.at(i);
    return std::all_of(wanted.words.cbegin(), wanted.words.cend(),
                       [text](const QString &word) { return text->contains(word); });
}

// This builds the wanted numbers on every call, while matching builds them once for all rows.
bool PictureIndex::matches(qsizetype position, const PictureFilter &filter) const
{
    return matches(position, filter, wanted(filter));
}

QList<qsizetype> PictureIndex::matching(const PictureFilter &filter) const
{
    QList<qsizetype> rows;
    const Wanted values = wanted(filter);
    if (values.none)
        return rows;
    const qsizetype count = m_names.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (matches(i, filter, values))
            rows.append(i);
    }
    return rows;
}

void PictureIndex::decode(const QString &name, std::vector<int> &subjects, int &location)
{
    const PictureRecord record = ParseFileName(name, m_separator);
    for (const QString &subject : record.subjects)
        subjects.push_back(addValue(subject));
    location = record.location && !record.location->isEmpty() ? addValue(*record.location) : -1;
}

QString PictureIndex::foldedText(const QString &name) const
{
    const PictureRecord record = ParseFileName(name, m_separator);
    return (record.title + u'\n' + record.description).toCaseFolded();
}

void PictureIndex::follow(const QStringList &names, const QList<qsizetype> &removed,
                          const QList<qsizetype> &inserted)
{
    // Removed rows are taken from the last, so each position still names its row in the old list.
    // For starts [0,2,5,6], removing row 1 erases subjects 2 to 4, drops the 5 and lowers the rest
    // by 3, giving [0,2,3].
    for (auto at = removed.crbegin(); at != removed.crend(); ++at) {
        const size_t row = size_t(*at);
        const qsizetype first = m_subjectStart[row];
        const qsizetype length = m_subjectStart[row + 1] - first;
        m_subjects.erase(m_subjects.begin() + first, m_subjects.begin() + first + length);
        m_subjectStart.erase(m_subjectStart.begin() + qsizetype(row) + 1);
        for (size_t i = row + 1; i < m_subjectStart.size(); ++i)
            m_subjectStart[i] -= length;
        m_locations.erase(m_locations.begin() + qsizetype(row));
        if (m_textsFolded)
            m_texts.removeAt(*at);
    }
    std::vector<int> subjects;
    // Inserted rows are taken in ascending order, so each lands at its position in the new list.
    // For starts [0,2,3], a row with two subjects at 1 adds the end 4 and raises the later 3 to 5,
    // giving [0,2,4,5].
    for (const qsizetype at : inserted) {
        const size_t row = size_t(at);
        const QString &name = names.at(at);
        int location = -1;
        subjects.clear();
        decode(name, subjects, location);
        const qsizetype first = m_subjectStart[row];
        const qsizetype length = qsizetype(subjects.size());
        m_subjects.insert(m_subjects.begin() + first, subjects.begin(), subjects.end());
        m_subjectStart.insert(m_subjectStart.begin() + qsizetype(row) + 1, first + length);
        for (size_t i = row + 2; i < m_subjectStart.size(); ++i)
            m_subjectStart[i] += length;
        m_locations.insert(m_locations.begin() + at, location);
        // Folded texts are kept up to date only when they exist; otherwise foldTexts folds the
        // whole new list later.
        if (m_textsFolded)
            m_texts.insert(at, foldedText(name));
    }
    // Keeping the new list makes isBuiltFrom hold for it.
    m_names = names;
}
