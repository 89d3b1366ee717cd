/*
 * Holds each record as a row of value numbers, so that sharing across a selection compares
 * integers. build decodes every name, and follow rebuilds the rows after removals and insertions.
 * share then reads only rows and numbers. The subjects of all rows sit end to end in one vector,
 * and each row holds where its own subjects begin.
 */
#include "recordtable.h"

void RecordTable::build(const QStringList &names, QStringView separator)
{
    m_names = names;
    m_separator = separator.toString();
    // Numbering starts over, so numbers from an earlier build cannot mix with new ones.
    m_numbers.clear();
    m_values.clear();
    m_rows.clear();
    m_rows.reserve(size_t(names.size()));
    m_subjects.clear();
    for (const QString &name : names)
        m_rows.push_back(decode(name, m_subjects));
}

bool RecordTable::isBuiltFrom(const QStringList &names) const
{
    // Two empty lists need not share data, so two empty lists count as the same list.
    return m_names.isSharedWith(names) || (m_names.isEmpty() && names.isEmpty());
}

int RecordTable::number(const QString &value)
{
    const auto found = m_numbers.constFind(value);
    if (found != m_numbers.cend())
        return found.value();
    // A number is a position in m_values, so m_values.at(n) gives the text back. follow keeps the
    // numbers, so they stay valid across changes.
    const int made = int(m_values.size());
    m_numbers.insert(value, made);
    m_values.append(value);
    return made;
}

RecordTable::Row RecordTable::decode(const QString &name, std::vector<int> &subjects)
{
    const PictureRecord record = ParseFileName(name, m_separator);
    Row row;
    row.title = number(record.title);
    row.location = number(record.location.value_or(QString()));
    row.description = number(record.description);
    row.date = record.date ? record.date->toJulianDay() : noDate;
    // The row's subjects begin where the vector ends now, and the next row's start marks their
    // end.
    row.subjects = qsizetype(subjects.size());
    for (const QString &subject : record.subjects)
        subjects.push_back(number(subject));
    return row;
}

void RecordTable::follow(const QStringList &names, const QList<qsizetype> &removed,
                         const QList<qsizetype> &inserted)
{
    // One pass over the rows, whatever the number of changes: the rows that stay are copied, those
    // that came decoded.
    std::vector<Row> rows;
    rows.reserve(size_t(names.size()));
    std::vector<int> subjects;
    subjects.reserve(m_subjects.size());
    const auto keep = [&](size_t old) {
        Row row = m_rows[old];
        // The old row's subjects end where the next old row's subjects begin, or at the vector's
        // end for the last row. The copy is rebased onto the new vector.
        const qsizetype end =
            old + 1 < m_rows.size() ? m_rows[old + 1].subjects : qsizetype(m_subjects.size());
        row.subjects = qsizetype(subjects.size());
        subjects.insert(subjects.end(), m_subjects.begin() + m_rows[old].subjects,
                        m_subjects.begin() + end);
        rows.push_back(row);
    };
    size_t old = 0;
    auto gone = removed.cbegin();
    auto came = inserted.cbegin();
    // Each new position is either an inserted name or the next old row that was not removed.
    // Example: old [A, B, C], removed {1}, inserted {0}, names [X, A, C]. X is decoded, A is kept
    // as old row 0, old row 1 is skipped, and C is kept.
    for (qsizetype at = 0; at < names.size(); ++at) {
        if (came != inserted.cend() && *came == at) {
            rows.push_back(decode(names.at(at), subjects));
            ++came;
            continue;
        }
        while (gone != removed.cend() && *gone == qsizetype(old)) {
            ++gone;
            ++old;
        }
        keep(old++);
    }
    m_rows = std::move(rows);
    m_subjects = std::move(subjects);
    m_names = names;
}

SharedRecord RecordTable::share(const QList<qsizetype> &positions) const
{
    SharedRecord shared;
    shared.count = positions.size();
    if (positions.isEmpty())
        return shared;
    const Row &first = m_rows[size_t(positions.first())];
    bool sameTitle = true;
    bool sameLocation = true;
    bool sameDescription = true;
    // How many rows hold each subject, and the order the subjects first come in.
    std::vector<qsizetype> held(size_t(m_values.size()), 0);
    std::vector<int> order;
    for (const qsizetype position : positions) {
        const size_t at = size_t(position);
        const Row &row = m_rows[at];
        sameTitle = sameTitle && row.title == first.title;
        sameLocation = sameLocation && row.location == first.location;
        sameDescription = sameDescription && row.description == first.description;
        shared.datesDiffer = shared.datesDiffer || row.date != first.date;
        const auto begin = m_subjects.begin() + row.subjects;
        const auto end = at + 1 < m_rows.size() ? m_subjects.begin() + m_rows[at + 1].subjects
                                                : m_subjects.end();
        for (auto subject = begin; subject != end; ++subject) {
            // A subject a record lists twice counts once for it.
            if (std::find(begin, subject, *subject) != subject)
                continue;
            // A subject's first count records its place, which gives the subjects in the order the
            // positions first list them.
            if (held[size_t(*subject)]++ == 0)
                order.push_back(*subject);
        }
    }
    if (sameTitle)
        shared.title = m_values.at(first.title);
    if (sameLocation)
        shared.location = m_values.at(first.location);
    if (sameDescription)
        shared.description = m_values.at(first.description);
    if (!shared.datesDiffer && first.date != noDate)
        shared.date = QDate::fromJulianDay(first.date);
    shared.subjects.reserve(qsizetype(order.size()));
    for (const int subject : order)
        shared.subjects.append({m_values.at(subject), held[size_t(subject)]});
    return shared;
}
