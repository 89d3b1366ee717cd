#pragma once

#include "nameorder.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Which names of a folder the file list shows, and in what order: a full sort after the folder or
// the filter changed, and the few names that came or went placed into the list after the same
// folder is read again.

struct ListingFilter
{
    // Semicolon-separated wildcards, matched ignoring letter case (see NameMatcher).
    QString pattern = QStringLiteral("*");
    // Hidden names (see IsHiddenName) are left out unless shown.
    bool showsHidden = false;
};

// Names in order, with the key of each.
struct SortedNames
{
    QStringList names;
    std::vector<NameKey> keys;
};

// The names of a scan that `filter` lets through, sorted afresh.
[[nodiscard]] SortedNames ListMatching(const NameOrder &order, const QStringList &scanned,
                                       const ListingFilter &filter);

// What a new scan of a listed folder gives.
struct Rescan
{
    // The new scan, in the order it was read; a name read in the same place among its neighbours
    // as before is shared with the previous scan, and so with the list.
    QStringList scanned;
    // The new list, the same as ListMatching gives for the new scan; none when too much changed
    // to place the changes one by one.
    std::optional<SortedNames> listed;
};

// After a new scan of a folder that `previous` lists (from `previousScan`, with the same order and
// filter): places only the names that came or went, which gives the order a full sort gives.
[[nodiscard]] Rescan MergeRescan(const NameOrder &order, const QStringList &previousScan,
                                 const SortedNames &previous, QStringList scanned,
                                 const ListingFilter &filter);
