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

// A set of texts kept elsewhere, looked up without copying what is looked for. Made for the few
// hundred distinct values of a folder, looked up hundreds of thousands of times.
class TextSet
{
public:
    bool contains(QStringView text) const;
    // `text` must stay where it is while the set holds it.
    void insert(QStringView text);
    void clear();

private:
    struct Slot
    {
        QStringView text;
        size_t hash = 0;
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
