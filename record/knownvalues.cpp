#include "knownvalues.h"

#include "picturerecord.h"

#include <QThreadPool>
#include <QtConcurrentMap>

#include <algorithm>

KnownValuesCollector::KnownValuesCollector(QStringView separator)
    : m_separator(separator.toString())
{
}

size_t TextSet::hashOf(QStringView text)
{
    // FNV-1a over the UTF-16 code units.
    quint64 hash = 14695981039346656037ULL;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    return size_t(hash ^ (hash >> 29));
}

const TextSet::Slot *TextSet::find(QStringView text, size_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (!slot.used || (slot.hash == hash && slot.text == text))
            return &slot;
    }
}

bool TextSet::contains(QStringView text) const
{
    return m_count > 0 && find(text, hashOf(text))->used;
}

qsizetype TextSet::numberOf(QStringView text) const
{
    if (m_count == 0)
        return -1;
    const Slot *slot = find(text, hashOf(text));
    return slot->used ? slot->number : -1;
}

void TextSet::insert(QStringView text, qsizetype number)
{
    // Kept at most half full, so that every search ends at a free slot.
    if (2 * (m_count + 1) > m_slots.size()) {
        std::vector<Slot> old(std::max<size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        m_count = 0;
        for (const Slot &slot : old) {
            if (slot.used) {
                *const_cast<Slot *>(find(slot.text, slot.hash)) = slot;
                ++m_count;
            }
        }
    }
    const size_t hash = hashOf(text);
    Slot *slot = const_cast<Slot *>(find(text, hash));
    if (slot->used)
        return;
    *slot = {text, hash, number, true};
    ++m_count;
}

void TextSet::clear()
{
    m_slots.clear();
    m_count = 0;
}

void KnownValuesCollector::addOnce(QStringView value, QStringList &list, TextSet &seen)
{
    if (seen.contains(value))
        return;
    list.append(value.toString());
    // The set looks at the copy in the list, whose characters stay where they are.
    seen.insert(QStringView(list.constLast()));
}

void KnownValuesCollector::add(QStringView name)
{
    // Only positions 2 (the location) and 4 on (the subjects) are collected, read in place.
    const qsizetype cut = ExtensionStart(name);
    m_lastExtensionLength = name.size() - cut;
    std::copy(name.utf16() + cut, name.utf16() + name.size(), m_lastExtension);
    ForEachKnownField(name.first(cut), m_separator, [this](qsizetype position, QStringView field) {
        if (position == 2)
            addOnce(field, m_values.locations, m_seenLocations);
        else
            addOnce(field, m_values.subjects, m_seenSubjects);
    });
}

KnownValues KnownValuesCollector::take()
{
    m_seenLocations.clear();
    m_seenSubjects.clear();
    if (m_lastExtensionLength >= 0)
        m_values.lastExtension = QString::fromUtf16(m_lastExtension, m_lastExtensionLength);
    m_lastExtensionLength = -1;
    return std::exchange(m_values, {});
}

namespace {

// Below this many names the threads would cost more than they save.
constexpr qsizetype namesWorthThreads = 16384;

KnownValues collectPart(const QStringList &names, qsizetype begin, qsizetype end,
                        QStringView separator)
{
    return CollectKnownValues(
        end - begin,
        [&names, begin](qsizetype i) -> const QString & { return names.at(begin + i); }, separator);
}

// Appends to `into` the values of `list` that `seen` does not hold, in their order.
void appendUnseen(QStringList &into, const QStringList &list, TextSet &seen)
{
    for (const QString &value : list) {
        if (seen.contains(value))
            continue;
        into.append(value);
        seen.insert(QStringView(into.constLast()));
    }
}

} // namespace

KnownValues CollectKnownValues(const QStringList &names, QStringView separator)
{
    if (names.size() < namesWorthThreads)
        return collectPart(names, 0, names.size(), separator);

    // A large folder is read in parts at once.
    const qsizetype parts = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const qsizetype part = (names.size() + parts - 1) / parts;
    QList<qsizetype> starts;
    for (qsizetype begin = 0; begin < names.size(); begin += part)
        starts.append(begin);
    QList<KnownValues> values =
        QtConcurrent::blockingMapped(starts, [&names, part, separator](qsizetype begin) {
            return collectPart(names, begin, std::min(names.size(), begin + part), separator);
        });

    // The parts' values in the parts' order, each where it first appears: the whole list's.
    const QString lastExtension = values.constLast().lastExtension;
    KnownValues whole = std::move(values.front());
    TextSet seenLocations;
    TextSet seenSubjects;
    for (const QString &location : std::as_const(whole.locations))
        seenLocations.insert(location);
    for (const QString &subject : std::as_const(whole.subjects))
        seenSubjects.insert(subject);
    for (qsizetype p = 1; p < values.size(); ++p) {
        appendUnseen(whole.locations, values.at(p).locations, seenLocations);
        appendUnseen(whole.subjects, values.at(p).subjects, seenSubjects);
    }
    whole.lastExtension = lastExtension;
    return whole;
}
