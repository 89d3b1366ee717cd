#include "pictureindex.h"

#include <algorithm>

void PictureIndex::build(const QStringList &names, QStringView separator)
{
    m_names = names;
    m_separator = separator.toString();
    m_values.clear();
    m_writtenValues.clear();
    m_subjects.clear();
    m_subjectStart.assign(1, 0);
    m_subjectStart.reserve(size_t(names.size()) + 1);
    m_locations.clear();
    m_locations.reserve(size_t(names.size()));
    m_texts.clear();
    m_textsFolded = false;
    for (const QString &name : names) {
        const PictureRecord record = ParseFileName(name, separator);
        for (const QString &subject : record.subjects)
            m_subjects.push_back(addValue(subject));
        m_subjectStart.push_back(qsizetype(m_subjects.size()));
        m_locations.push_back(
            record.location && !record.location->isEmpty() ? addValue(*record.location) : -1);
    }
}

void PictureIndex::foldTexts() const
{
    if (m_textsFolded)
        return;
    m_texts.clear();
    m_texts.reserve(m_names.size());
    for (const QString &name : m_names) {
        const PictureRecord record = ParseFileName(name, m_separator);
        m_texts.append((record.title + u'\n' + record.description).toCaseFolded());
    }
    m_textsFolded = true;
}

bool PictureIndex::isBuiltFrom(const QStringList &names) const
{
    return m_names.isSharedWith(names) || (m_names.isEmpty() && names.isEmpty());
}

int PictureIndex::valueNumber(const QString &value) const
{
    return m_values.value(value.toCaseFolded(), -1);
}

int PictureIndex::addValue(const QString &value)
{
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

QList<qsizetype> PictureIndex::matching(const PictureFilter &filter) const
{
    QList<qsizetype> rows;
    std::vector<int> subjects;
    for (const QString &subject : filter.subjects) {
        const int number = valueNumber(subject);
        if (number < 0)
            return rows;
        subjects.push_back(number);
    }
    int location = -1;
    if (filter.location && !filter.location->isEmpty()) {
        location = valueNumber(*filter.location);
        if (location < 0)
            return rows;
    }
    QStringList words;
    for (const QString &word : filter.words)
        words.append(word.toCaseFolded());
    if (!words.isEmpty())
        foldTexts();

    const qsizetype count = m_names.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (filter.location && m_locations[size_t(i)] != location)
            continue;
        const auto first = m_subjects.begin() + m_subjectStart[size_t(i)];
        const auto last = m_subjects.begin() + m_subjectStart[size_t(i) + 1];
        if (!std::all_of(subjects.begin(), subjects.end(), [first, last](int subject) {
                return std::find(first, last, subject) != last;
            }))
            continue;
        if (!words.isEmpty()) {
            const QString &text = m_texts.at(i);
            if (!std::all_of(words.cbegin(), words.cend(),
                             [&text](const QString &word) { return text.contains(word); }))
                continue;
        }
        rows.append(i);
    }
    return rows;
}
