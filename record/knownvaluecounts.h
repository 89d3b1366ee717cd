#pragma once

#include "knownvalues.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The known locations and subjects of a list that changes a few names at a time: kept up to date
// from the names that left and came, always the same lists, in the same order, as
// CollectKnownValues gives for the whole list. Each value counts the names that carry it and
// leaves its list when the last of them goes; each remembers its first carrier, the name that
// places it in the order of first appearance, so that only a value whose first carrier went looks
// for the next one, from where the old one stood.
class KnownValueCounts
{
public:
    // Where `name` stands in the list, or would be placed in it: the list's order, told by a
    // position that names in the list keep until the next change.
    using Locate = std::function<qsizetype(const QString &name)>;

    // One change to a known list, to be made in the order given: `value` removed from position
    // `at`, or inserted at `at`.
    struct Edit
    {
        bool location = false;
        bool insert = false;
        qsizetype at = 0;
        QString value;

        friend bool operator==(const Edit &, const Edit &) = default;
    };

    // Counts the values of the whole list `names`.
    void build(const QStringList &names, QStringView separator);
    // Takes a change of the list: `names` is the list after it, `gone` the names that left it and
    // `came` the names that came (each name once, those of `came` in `names`). Gives the changes
    // of the known lists, which `values()` has made already.
    QList<Edit> update(const QStringList &names, const QStringList &gone, const QStringList &came,
                       const Locate &locate);

    [[nodiscard]] const KnownValues &values() const;

private:
    struct Entry
    {
        QString value;
        // How many listed names carry the value.
        qsizetype count = 0;
        // The first name that carries it, and the position of the value's first field in that
        // name; the carrier is empty while no name carries it.
        QString carrier;
        qsizetype field = 0;
        bool listed = false;
        // While a change is taken: the first carrier before it, and that carrier when it went.
        QString before;
        qsizetype beforeField = 0;
        QString goneCarrier;
        bool touched = false;
    };
    // The values of one list, each numbered by its place in `entries`, which keeps values no name
    // carries any more so that the numbers stay.
    struct Kind
    {
        std::vector<Entry> entries;
        TextSet numbers;
        bool location = false;
    };
    struct Touched
    {
        Kind *kind;
        qsizetype number;
    };

    // Calls `visit(kind, entry number, field position)` once for each value that `name` carries,
    // at its first field; `create` adds the values not met before.
    template<typename Visit> void forEachValue(const QString &name, bool create, Visit visit);
    qsizetype numberFor(Kind &kind, QStringView value, bool create);
    QStringList &listOf(const Kind &kind);
    void findGoneCarriers(const QStringList &names, const std::vector<Touched> &touched,
                          const Locate &locate);

    QString m_separator;
    Kind m_locations;
    Kind m_subjects;
    KnownValues m_values;
};
