#include "knownvalues.h"

#include "picturerecord.h"

KnownValuesCollector::KnownValuesCollector(QStringView separator)
    : m_separator(separator.toString())
{
}

void KnownValuesCollector::add(const QString &name)
{
    // Only positions 2 (the location) and 4 on (the subjects) are collected. Walking the base
    // name in place keeps this free of allocations for the fields that are skipped.
    const auto [baseName, extension] = SplitExtension(name);
    m_values.lastExtension = extension;
    const QStringView base = baseName;
    if (base.isEmpty() || m_separator.isEmpty())
        return;

    qsizetype position = 0;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = base.indexOf(m_separator, start);
        const QStringView field = base.mid(start, (end < 0 ? base.size() : end) - start);
        if (position == 2 && !field.isEmpty()) {
            const QString location = field.toString();
            if (!m_seenLocations.contains(location)) {
                m_seenLocations.insert(location);
                m_values.locations.append(location);
            }
        } else if (position >= 4) {
            const QString subject = field.toString();
            if (!m_seenSubjects.contains(subject)) {
                m_seenSubjects.insert(subject);
                m_values.subjects.append(subject);
            }
        }
        if (end < 0)
            break;
        start = end + m_separator.size();
        ++position;
    }
}

KnownValues KnownValuesCollector::take()
{
    m_seenLocations.clear();
    m_seenSubjects.clear();
    return std::exchange(m_values, {});
}

KnownValues CollectKnownValues(const QStringList &names, QStringView separator)
{
    return CollectKnownValues(
        names.size(), [&names](qsizetype i) -> const QString & { return names.at(i); }, separator);
}
