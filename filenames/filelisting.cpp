#include "filelisting.h"

#include "namematcher.h"
#include "pathnames.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Whether a name passes `filter`; the pattern compiled once.
class Filter
{
public:
    explicit Filter(const ListingFilter &filter)
        : m_matcher(filter.pattern), m_showsHidden(filter.showsHidden)
    {
    }

    bool lets(const QString &name) const
    {
        return m_matcher.matches(name) && (m_showsHidden || !IsHiddenName(name));
    }

private:
    NameMatcher m_matcher;
    bool m_showsHidden;
};

// Where a scan read again differs from the one before: the positions in the previous scan of the
// names that went, and in the new scan of those that came.
struct ScanChanges
{
    std::vector<qsizetype> gone;
    std::vector<qsizetype> came;
};

// How far after `from` the name `wanted` comes in `names`, looking a few names ahead; 0 when it is
// not there.
qsizetype stepsTo(const QStringList &names, qsizetype from, const QString &wanted)
{
    constexpr qsizetype lookAhead = 16;
    for (qsizetype step = 1; step <= lookAhead && from + step < names.size(); ++step) {
        if (names.at(from + step) == wanted)
            return step;
    }
    return 0;
}

// Walks both scans side by side; a folder read again usually comes in the same order as before,
// but for the few names that came or went. A name met in step in both is kept in `scanned` as it
// was read before, so that the list shares it. None when more than `mostChanges` names differ.
std::optional<ScanChanges> walkScans(const QStringList &before, QStringList &scanned,
                                     qsizetype mostChanges)
{
    ScanChanges changes;
    std::vector<qsizetype> &gone = changes.gone;
    std::vector<qsizetype> &came = changes.came;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < before.size() && j < scanned.size()) {
        if (before.at(i) == scanned.at(j)) {
            scanned[j] = before.at(i);
            ++i;
            ++j;
            continue;
        }
        if (const qsizetype step = stepsTo(scanned, j, before.at(i))) {
            for (qsizetype k = 0; k < step; ++k)
                came.push_back(j + k);
            j += step;
        } else if (const qsizetype step = stepsTo(before, i, scanned.at(j))) {
            for (qsizetype k = 0; k < step; ++k)
                gone.push_back(i + k);
            i += step;
        } else {
            gone.push_back(i++);
            came.push_back(j++);
        }
        if (qsizetype(gone.size() + came.size()) > mostChanges)
            return std::nullopt;
    }
    for (; i < before.size(); ++i)
        gone.push_back(i);
    for (; j < scanned.size(); ++j)
        came.push_back(j);
    if (qsizetype(gone.size() + came.size()) > mostChanges)
        return std::nullopt;
    return changes;
}

// Names sorted afresh, with their keys.
SortedNames sortWithKeys(const NameOrder &order, QStringList names)
{
    std::vector<NameKey> keys = order.keys(names);
    SortedNames sorted;
    sorted.names.reserve(names.size());
    sorted.keys.reserve(names.size());
    for (const qsizetype i : order.sorted(names, keys)) {
        sorted.names.append(std::move(names[i]));
        sorted.keys.push_back(std::move(keys[size_t(i)]));
    }
    return sorted;
}

} // namespace

SortedNames ListMatching(const NameOrder &order, const QStringList &scanned,
                         const ListingFilter &filter)
{
    const Filter listed(filter);
    QStringList matching;
    matching.reserve(scanned.size());
    for (const QString &name : scanned) {
        if (listed.lets(name))
            matching.append(name);
    }
    return sortWithKeys(order, std::move(matching));
}

Rescan MergeRescan(const NameOrder &order, const QStringList &previousScan,
                   const SortedNames &previous, QStringList scanned, const ListingFilter &filter)
{
    const QStringList &listedBefore = previous.names;
    if (previous.keys.size() != size_t(listedBefore.size()))
        return {std::move(scanned), std::nullopt};
    const qsizetype mostChanges = 64 + listedBefore.size() / 64;
    const std::optional<ScanChanges> changes = walkScans(previousScan, scanned, mostChanges);
    if (!changes)
        return {std::move(scanned), std::nullopt};

    const Filter listed(filter);
    // A name that went is found by its key; one read both as gone and as come stays listed.
    std::vector<bool> kept(size_t(listedBefore.size()), true);
    for (const qsizetype g : changes->gone) {
        const QString &name = previousScan.at(g);
        if (!listed.lets(name))
            continue;
        const NameKey key = order.key(name);
        qsizetype low = 0;
        qsizetype high = listedBefore.size();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (order.less(listedBefore.at(middle), previous.keys[size_t(middle)], name, key))
                low = middle + 1;
            else
                high = middle;
        }
        if (low >= listedBefore.size() || listedBefore.at(low) != name || !kept[size_t(low)])
            return {std::move(scanned), std::nullopt};
        kept[size_t(low)] = false;
    }

    std::vector<QString> added;
    std::vector<NameKey> addedKeys;
    for (const qsizetype c : changes->came) {
        if (listed.lets(scanned.at(c))) {
            added.push_back(scanned.at(c));
            addedKeys.push_back(order.key(added.back()));
        }
    }
    std::vector<size_t> addedOrder(added.size());
    std::iota(addedOrder.begin(), addedOrder.end(), size_t(0));
    std::sort(addedOrder.begin(), addedOrder.end(), [&](size_t a, size_t b) {
        return order.less(added[a], addedKeys[a], added[b], addedKeys[b]);
    });

    // The names still listed keep their order; the new ones are merged in.
    SortedNames merged;
    merged.names.reserve(listedBefore.size() + qsizetype(added.size()));
    merged.keys.reserve(size_t(merged.names.capacity()));
    size_t next = 0;
    for (qsizetype old = 0; old < listedBefore.size(); ++old) {
        if (!kept[size_t(old)])
            continue;
        const QString &stays = listedBefore.at(old);
        while (next < addedOrder.size()) {
            const size_t a = addedOrder[next];
            if (!order.less(added[a], addedKeys[a], stays, previous.keys[size_t(old)]))
                break;
            merged.names.append(added[a]);
            merged.keys.push_back(std::move(addedKeys[a]));
            ++next;
        }
        merged.names.append(stays);
        merged.keys.push_back(previous.keys[size_t(old)]);
    }
    for (; next < addedOrder.size(); ++next) {
        merged.names.append(added[addedOrder[next]]);
        merged.keys.push_back(std::move(addedKeys[addedOrder[next]]));
    }
    return {std::move(scanned), std::move(merged)};
}
