/*
 * Sorts names in NameOrder's order: one key is built per name before sorting, then sorted() gives
 * the indices that pick each name in turn.
 */
#include "filelist.h"
#include "nameorder_p.h"

QStringList SortNames(QStringList names)
{
    const NameOrder order;
    std::vector<NameKey> keys;
    keys.reserve(names.size());
    for (const QString &name : std::as_const(names))
        keys.push_back(order.key(name));
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order.sorted(names, keys))
        sorted.append(std::move(names[i]));
    return sorted;
}
