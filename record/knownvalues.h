#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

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

// The collector behind both forms: feed it names one at a time.
class KnownValuesCollector
{
public:
    explicit KnownValuesCollector(QStringView separator);

    void add(const QString &name);
    KnownValues take();

private:
    QString m_separator;
    KnownValues m_values;
    QSet<QString> m_seenLocations;
    QSet<QString> m_seenSubjects;
};

template<typename NameAt>
KnownValues CollectKnownValues(qsizetype count, NameAt nameAt, QStringView separator)
{
    KnownValuesCollector collector(separator);
    for (qsizetype i = 0; i < count; ++i)
        collector.add(nameAt(i));
    return collector.take();
}
