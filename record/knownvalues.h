#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Every location and every subject that a folder's file names carry, each once, in the order of
// first appearance (names in list order, fields left to right). Values compare exactly: letter
// case and blanks count. Empty locations are skipped; an empty subject is a value like any other.
struct KnownValues
{
    QStringList locations;
    QStringList subjects;
    // The extension (last four characters) of the last name, empty when there are no names.
    QString lastExtension;

    friend bool operator==(const KnownValues &, const KnownValues &) = default;
};

// `nameAt(i)` gives the i-th of `count` file names.
template<typename NameAt>
[[nodiscard]] KnownValues CollectKnownValues(qsizetype count, NameAt nameAt, QStringView separator);

[[nodiscard]] KnownValues CollectKnownValues(const QStringList &names, QStringView separator);

// Calls `field(position, text)` for the fields of `base` (a name less its extension) that the known
// lists take, left to right: the location (position 2) when it is not empty, and every subject
// (positions 4 on). The fields are read in place.
template<typename Field>
void ForEachKnownField(QStringView base, QStringView separator, Field field);

// A set of texts kept elsewhere, looked up without copying what is looked for. Made for the few
// hundred distinct values of a folder, looked up hundreds of thousands of times.
class TextSet
{
public:
    bool contains(QStringView text) const;
    // The number `text` was inserted with; -1 when the set does not hold it.
    qsizetype numberOf(QStringView text) const;
    // `text` must stay where it is while the set holds it. A text held already keeps its number.
    void insert(QStringView text, qsizetype number = 0);
    void clear();

private:
    struct Slot
    {
        QStringView text;
        size_t hash = 0;
        qsizetype number = 0;
        bool used = false;
    };
    static size_t hashOf(QStringView text);
    const Slot *find(QStringView text, size_t hash) const;

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// The collector behind both forms: feed it names one at a time. Only a value seen for the first
// time is copied; the rest is read in place.
class KnownValuesCollector
{
public:
    explicit KnownValuesCollector(QStringView separator);

    void add(QStringView name);
    KnownValues take();

private:
    // Appends `value` to `list` unless `seen` holds it; `seen` looks at the copies in `list`.
    static void addOnce(QStringView value, QStringList &list, TextSet &seen);

    QString m_separator;
    KnownValues m_values;
    TextSet m_seenLocations;
    TextSet m_seenSubjects;
    // The last name's extension: at most four characters, each one or two code units.
    char16_t m_lastExtension[8] = {};
    qsizetype m_lastExtensionLength = -1;
};

template<typename Field>
void ForEachKnownField(QStringView base, QStringView separator, Field field)
{
    if (base.isEmpty() || separator.isEmpty())
        return;
    // A one-character separator, as the catalogue's is, is looked for character by character.
    const bool single = separator.size() == 1;
    const char16_t separatorChar = separator.at(0).unicode();
    const char16_t *const characters = base.utf16();
    qsizetype position = 0;
    qsizetype start = 0;
    while (true) {
        qsizetype end = -1;
        if (single) {
            for (qsizetype at = start; at < base.size(); ++at) {
                if (characters[at] == separatorChar) {
                    end = at;
                    break;
                }
            }
        } else {
            end = base.indexOf(separator, start);
        }
        const QStringView text = base.sliced(start, (end < 0 ? base.size() : end) - start);
        if ((position == 2 && !text.isEmpty()) || position >= 4)
            field(position, text);
        if (end < 0)
            break;
        start = end + separator.size();
        ++position;
    }
}

template<typename NameAt>
KnownValues CollectKnownValues(qsizetype count, NameAt nameAt, QStringView separator)
{
    KnownValuesCollector collector(separator);
    for (qsizetype i = 0; i < count; ++i) {
        const auto &name = nameAt(i);
        collector.add(name);
    }
    return collector.take();
}
