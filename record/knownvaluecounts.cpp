/*
 * Counts the values in the fields of a list of names: how many names carry each value, and which
 * name carries it first. It keeps locations and subjects in two lists, each ordered by where its
 * values' first carriers stand. build counts a whole list from scratch. update then takes the
 * names that went and came, brings both lists up to date, and returns the removals and insertions
 * that did it, so a view replaying them in order ends with the same lists. The touched, before and
 * goneCarrier fields of an entry hold state only within one update and are cleared before it
 * returns.
 */
#include "knownvaluecounts.h"

#include "picturerecord.h"

#include <algorithm>

namespace {

// An empty list gives an empty extension; otherwise the text of the last name from ExtensionStart
// on.
QString lastExtensionOf(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    const QString &last = names.constLast();
    return last.sliced(ExtensionStart(last));
}

} // namespace

template<typename Visit>
void KnownValueCounts::forEachValue(const QString &name, bool create, Visit visit)
{
    // A value a name carries twice counts once, at its first field.
    qsizetype seen[16];
    qsizetype seenCount = 0;
    // Numbers beyond the sixteen the array holds spill into this vector, so a name of few fields
    // needs no allocation for them.
    std::vector<qsizetype> moreSeen;
    // Only the part of the name before its extension is split into fields.
    ForEachKnownField(QStringView(name).first(ExtensionStart(name)), m_separator,
                      [&](qsizetype position, QStringView text) {
                          // The field at position 2 is a location; every other field is a subject.
                          Kind &kind = position == 2 ? m_locations : m_subjects;
                          const qsizetype number = numberFor(kind, text, create);
                          // With create false, a value not yet known is skipped, as numberFor then
                          // answers negative.
                          if (number < 0)
                              return;
                          // Only subjects are counted once per name; a location is visited for
                          // each field it stands in.
                          if (!kind.location) {
                              if (std::find(seen, seen + seenCount, number) != seen + seenCount ||
                                  std::find(moreSeen.begin(), moreSeen.end(), number) !=
                                      moreSeen.end())
                                  return;
                              if (seenCount < qsizetype(std::size(seen)))
                                  seen[seenCount++] = number;
                              else
                                  moreSeen.push_back(number);
                          }
                          visit(kind, number, position);
                      });
}

qsizetype KnownValueCounts::numberFor(Kind &kind, QStringView value, bool create)
{
    const qsizetype number = kind.numbers.numberOf(value);
    // A found number, or the lookup's negative answer when nothing may be created, goes back as it
    // is.
    if (number >= 0 || !create)
        return number;
    Entry entry;
    entry.value = value.toString();
    kind.entries.push_back(std::move(entry));
    // The new value's number is its index in entries, which are only appended to until build
    // resets the kind.
    const qsizetype added = qsizetype(kind.entries.size()) - 1;
    // The set looks at the entry's copy, whose characters stay where they are.
    kind.numbers.insert(QStringView(kind.entries.back().value), added);
    return added;
}

QStringList &KnownValueCounts::listOf(const Kind &kind)
{
    return kind.location ? m_values.locations : m_values.subjects;
}

void KnownValueCounts::build(const QStringList &names, QStringView separator)
{
    m_separator = separator.toString();
    m_locations = Kind();
    m_locations.location = true;
    m_subjects = Kind();
    m_values = {};
    for (const QString &name : names) {
        forEachValue(name, true, [&](Kind &kind, qsizetype number, qsizetype field) {
            Entry &entry = kind.entries[size_t(number)];
            // Only the first name to carry a value sets its carrier and appends it, so each list
            // follows the order of first appearance.
            if (entry.count++ == 0) {
                entry.carrier = name;
                entry.field = field;
                entry.listed = true;
                listOf(kind).append(entry.value);
            }
        });
    }
    m_values.lastExtension = lastExtensionOf(names);
}

const KnownValues &KnownValueCounts::values() const
{
    return m_values;
}

QList<KnownValueCounts::Edit> KnownValueCounts::update(const QStringList &names,
                                                       const QStringList &gone,
                                                       const QStringList &came,
                                                       const Locate &locate)
{
    // Each name is located once per change.
    QHash<QString, qsizetype> positions;
    // Results of locate are cached in positions for the length of this call.
    const auto position = [&](const QString &name) {
        auto found = positions.constFind(name);
        if (found == positions.cend())
            found = positions.insert(name, locate(name));
        return found.value();
    };
    // Whether the field `aField` of `a` comes before the field `bField` of `b`.
    const auto before = [&](const QString &a, qsizetype aField, const QString &b,
                            qsizetype bField) {
        const qsizetype aAt = position(a);
        const qsizetype bAt = position(b);
        // Two fields of one name compare by field: fields 1 and 3 of the same name put 1 first.
        return aAt != bAt ? aAt < bAt : aField < bField;
    };

    std::vector<Touched> touched;
    // The first touch in this update saves the carrier and field, so that a move can be judged at
    // the end, and records the entry in touched only once.
    const auto touch = [&](Kind &kind, qsizetype number) -> Entry & {
        Entry &entry = kind.entries[size_t(number)];
        if (!entry.touched) {
            entry.touched = true;
            entry.before = entry.carrier;
            entry.beforeField = entry.field;
            entry.goneCarrier.clear();
            touched.push_back({&kind, number});
        }
        return entry;
    };

    for (const QString &name : gone) {
        forEachValue(name, false, [&](Kind &kind, qsizetype number, qsizetype) {
            Entry &entry = touch(kind, number);
            --entry.count;
            // The value loses its first carrier; goneCarrier tells findGoneCarriers where to start
            // looking for the next one.
            if (entry.carrier == name) {
                entry.goneCarrier = name;
                entry.carrier.clear();
            }
        });
    }
    // A value whose first carrier went and that other listed names still carry: the next carrier
    // stands after where the gone one stood, or is one of the names that came.
    findGoneCarriers(names, touched, locate);
    for (const QString &name : came) {
        forEachValue(name, true, [&](Kind &kind, qsizetype number, qsizetype field) {
            Entry &entry = touch(kind, number);
            ++entry.count;
            // A came name takes over only when it stands before the current carrier, so the
            // carrier stays the earliest name.
            if (entry.carrier.isEmpty() || before(name, field, entry.carrier, entry.field)) {
                entry.carrier = name;
                entry.field = field;
            }
        });
    }

    // Every value that left or moved is taken out, then each is put where its first carrier
    // places it among the values that stayed.
    QList<Edit> edits;
    std::vector<Touched> placed;
    for (const Touched &at : touched) {
        Entry &entry = at.kind->entries[size_t(at.number)];
        entry.touched = false;
        // A value has moved when no name carries it any more, or when its carrier or field
        // changed: a carrier going from field 1 to field 2 of the same name moves it too.
        const bool moved =
            entry.count == 0 || entry.carrier != entry.before || entry.field != entry.beforeField;
        entry.before.clear();
        entry.goneCarrier.clear();
        if (entry.count == 0)
            entry.carrier.clear();
        // Values that are listed and did not move keep their places; the others are ordered around
        // them.
        if (entry.listed && !moved)
            continue;
        QStringList &list = listOf(*at.kind);
        if (entry.listed) {
            // The index is recorded at the moment of removal, so replaying the edits in order on
            // the old list removes the same value.
            const qsizetype from = list.indexOf(entry.value);
            list.removeAt(from);
            edits.append({at.kind->location, false, from, entry.value});
            entry.listed = false;
        }
        // A value with a count of 0 is dropped, not placed again.
        if (entry.count > 0)
            placed.push_back(at);
    }
    // Placing waits until every removal is done. lower_bound relies on the list staying sorted by
    // carrier position, then by field.
    for (const Touched &at : placed) {
        Entry &entry = at.kind->entries[size_t(at.number)];
        QStringList &list = listOf(*at.kind);
        const auto place = std::lower_bound(
            list.cbegin(), list.cend(), entry, [&](const QString &value, const Entry &wanted) {
                // Each listed value is mapped back to its entry through the number set, so that
                // carriers can be compared.
                const Entry &other = at.kind->entries[size_t(at.kind->numbers.numberOf(value))];
                return before(other.carrier, other.field, wanted.carrier, wanted.field);
            });
        const qsizetype to = place - list.cbegin();
        list.insert(to, entry.value);
        entry.listed = true;
        edits.append({at.kind->location, true, to, entry.value});
    }
    m_values.lastExtension = lastExtensionOf(names);
    return edits;
}

void KnownValueCounts::findGoneCarriers(const QStringList &names,
                                        const std::vector<Touched> &touched, const Locate &locate)
{
    struct Search
    {
        Entry *entry;
        // Where the gone carrier stands, by locate.
        qsizetype from;
    };
    std::vector<Search> searches;
    for (const Touched &at : touched) {
        Entry &entry = at.kind->entries[size_t(at.number)];
        if (!entry.goneCarrier.isEmpty() && entry.count > 0)
            searches.push_back({&entry, locate(entry.goneCarrier)});
    }
    if (searches.empty())
        return;
    // Sorted by starting position, so that one forward walk can start each search as it reaches
    // that position.
    std::sort(searches.begin(), searches.end(),
              [](const Search &a, const Search &b) { return a.from < b.from; });
    // One walk forward for all of them; a value is looked for from where its carrier stood.
    qsizetype open = qsizetype(searches.size());
    size_t next = 0;
    std::vector<Entry *> searching;
    // The walk ends at the last name or once every search has found a carrier.
    for (qsizetype at = searches.front().from; at < names.size() && open > 0; ++at) {
        for (; next < searches.size() && searches[next].from <= at; ++next)
            searching.push_back(searches[next].entry);
        const QString &name = names.at(at);
        forEachValue(name, false, [&](Kind &kind, qsizetype number, qsizetype field) {
            Entry &entry = kind.entries[size_t(number)];
            // A name is taken only for an entry that is counted, still has no carrier after its
            // carrier went, and whose search has begun; the first such name reached wins.
            if (!entry.carrier.isEmpty() || entry.goneCarrier.isEmpty() || entry.count == 0 ||
                std::find(searching.begin(), searching.end(), &entry) == searching.end())
                return;
            entry.carrier = name;
            entry.field = field;
            --open;
        });
    }
}
