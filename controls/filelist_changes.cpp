// Changes of the listed folder placed into the list as they come: the renames the program makes,
// and what another program changed, found by reading the folder again. The view's rows are
// removed and inserted, so that the selection and the scroll stay where the user left them.

#include "filelist.h"

#include "controlmessages.h"
#include "filelisting.h"
#include "filelistmodel.h"
#include "fileservice.h"
#include "namematcher.h"
#include "nameorder.h"
#include "pathnames.h"

#include <algorithm>

namespace {

// Above this many rows changed, the entries are shown afresh rather than row by row.
constexpr qsizetype mostRowChanges = 256;

// Where `name` (with `key`) stands, or would be placed, in `names` sorted by `order`.
qsizetype lowerBound(const NameOrder &order, const QStringList &names,
                     const std::vector<NameKey> &keys, const QString &name, const NameKey &key)
{
    qsizetype low = 0;
    qsizetype high = names.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (order.less(names.at(middle), keys[size_t(middle)], name, key))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The names that left `before` and came into `after`, both in `order`.
ListedChange difference(const NameOrder &order, const SortedNames &before, const SortedNames &after)
{
    ListedChange change;
    qsizetype i = 0;
    qsizetype j = 0;
    const auto leaves = [&] {
        change.removed.append(i);
        change.gone.append(before.names.at(i++));
    };
    const auto comes = [&] {
        change.inserted.append(j);
        change.came.append(after.names.at(j++));
    };
    while (i < before.names.size() && j < after.names.size()) {
        if (before.names.at(i) == after.names.at(j)) {
            ++i;
            ++j;
        } else if (order.less(before.names.at(i), before.keys[size_t(i)], after.names.at(j),
                              after.keys[size_t(j)])) {
            leaves();
        } else {
            comes();
        }
    }
    while (i < before.names.size())
        leaves();
    while (j < after.names.size())
        comes();
    return change;
}

} // namespace

qsizetype FileList::placeOf(const QString &name) const
{
    if (!m_order)
        return 0;
    return lowerBound(*m_order, m_listed->names, m_listed->keys, name, m_order->key(name));
}

int FileList::shownPlaceOf(const QString &name) const
{
    if (!m_order)
        return 0;
    // The entries shown keep the list's order; their keys are worked out for the few compared.
    const QStringList &shown = m_model->names();
    const NameKey key = m_order->key(name);
    qsizetype low = 0;
    qsizetype high = shown.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const QString &other = shown.at(middle);
        if (m_order->less(other, m_order->key(other), name, key))
            low = middle + 1;
        else
            high = middle;
    }
    return int(low);
}

int FileList::rowOf(const QString &name) const
{
    const int row = shownPlaceOf(name);
    return row < ListCount() && List(row) == name ? row : -1;
}

void FileList::takeRenames(const QList<std::pair<QString, QString>> &renames)
{
    if (renames.isEmpty() || !m_order)
        return;
    // What each name lost or gained over the renames; a name renamed and renamed back is as it
    // was.
    QHash<QString, int> gained;
    QStringList touched;
    QHash<QString, QString> scannedAs;
    for (auto at = m_renamedSinceScan.cbegin(); at != m_renamedSinceScan.cend(); ++at)
        scannedAs.insert(at.value(), at.key());
    for (const auto &[before, after] : renames) {
        for (const QString &name : {before, after}) {
            if (!gained.contains(name))
                touched.append(name);
        }
        --gained[before];
        ++gained[after];
        const QString scanned = scannedAs.take(before);
        scannedAs.insert(after, scanned.isEmpty() ? before : scanned);
        if (m_hiddenSelection == before)
            m_hiddenSelection = after;
    }
    m_renamedSinceScan.clear();
    for (auto at = scannedAs.cbegin(); at != scannedAs.cend(); ++at) {
        if (at.key() != at.value())
            m_renamedSinceScan.insert(at.value(), at.key());
    }

    const NameMatcher matcher(m_pattern);
    const SortedNames &listed = *m_listed;
    std::vector<std::pair<qsizetype, QString>> gone;
    std::vector<std::pair<QString, NameKey>> came;
    for (const QString &name : std::as_const(touched)) {
        const int gain = gained.value(name);
        if (gain < 0) {
            const qsizetype at =
                lowerBound(*m_order, listed.names, listed.keys, name, m_order->key(name));
            if (at < listed.names.size() && listed.names.at(at) == name)
                gone.emplace_back(at, name);
        } else if (gain > 0 && matcher.matches(name) && (m_showsHidden || !IsHiddenName(name))) {
            came.emplace_back(name, m_order->key(name));
        }
    }
    std::sort(gone.begin(), gone.end());
    std::sort(came.begin(), came.end(), [this](const auto &a, const auto &b) {
        return m_order->less(a.first, a.second, b.first, b.second);
    });
    if (qsizetype(gone.size() + came.size()) <= mostRowChanges) {
        placeInPlace(gone, std::move(came));
        return;
    }

    // Many renames: the list is merged anew.
    ListedChange change;
    SortedNames next = listed;
    for (auto at = gone.crbegin(); at != gone.crend(); ++at) {
        next.names.removeAt(at->first);
        next.keys.erase(next.keys.begin() + at->first);
    }
    for (const auto &[at, name] : gone) {
        change.removed.append(at);
        change.gone.append(name);
    }
    for (auto &[name, key] : came) {
        const qsizetype at = lowerBound(*m_order, next.names, next.keys, name, key);
        if (at < next.names.size() && next.names.at(at) == name)
            continue;
        next.names.insert(at, name);
        next.keys.insert(next.keys.begin() + at, std::move(key));
        change.inserted.append(at);
        change.came.append(name);
    }
    placeChange(std::move(next), std::move(change));
}

Status FileList::followFolder()
{
    if (m_path.isEmpty())
        return Status::failure(ControlMessages::noFolderToReadAgain());
    Result<QStringList> names = m_files.listFiles(m_path);
    if (!names)
        return Status::failure(names.error());
    putRenamesIntoScan();
    if (!m_order || !m_order->isCurrent()) {
        m_scanned = std::move(names).value();
        showMatching();
        return {};
    }
    Rescan rescan = MergeRescan(*m_order, m_scanned, *m_listed, std::move(names).value(), filter());
    m_scanned = std::move(rescan.scanned);
    SortedNames next =
        rescan.listed ? std::move(*rescan.listed) : ListMatching(*m_order, m_scanned, filter());
    ListedChange change = difference(*m_order, *m_listed, next);
    if (change.removed.size() + change.inserted.size() <= mostRowChanges) {
        std::vector<std::pair<qsizetype, QString>> gone;
        for (qsizetype i = 0; i < change.removed.size(); ++i)
            gone.emplace_back(change.removed.at(i), change.gone.at(i));
        std::vector<std::pair<QString, NameKey>> came;
        for (qsizetype i = 0; i < change.inserted.size(); ++i)
            came.emplace_back(change.came.at(i), next.keys[size_t(change.inserted.at(i))]);
        placeInPlace(gone, std::move(came));
        return {};
    }
    placeChange(std::move(next), std::move(change));
    return {};
}

void FileList::putRenamesIntoScan()
{
    if (m_renamedSinceScan.isEmpty())
        return;
    for (QString &name : m_scanned) {
        if (const auto renamed = m_renamedSinceScan.constFind(name);
            renamed != m_renamedSinceScan.cend())
            name = renamed.value();
    }
    m_renamedSinceScan.clear();
}

void FileList::placeInPlace(const std::vector<std::pair<qsizetype, QString>> &gone,
                            std::vector<std::pair<QString, NameKey>> came)
{
    if (gone.empty() && came.empty())
        return;
    Q_EMIT listedAboutToChange();
    // Where the rows shown are the listed names, the model's names are edited row by row and the
    // list shares them again afterwards: no copy of the whole list is made.
    const bool whole = !m_rowFilter;
    QStringList &names = m_listed->names;
    std::vector<NameKey> &keys = m_listed->keys;
    if (whole)
        names = QStringList();
    const auto edited = [&]() -> const QStringList & { return whole ? m_model->names() : names; };
    ListedChange change;
    // A single rename, as a save makes, moves one row: the view, which lays out all its rows
    // again after a row comes or goes, only repaints.
    if (whole && gone.size() == 1 && came.size() == 1) {
        const auto &[from, goneName] = gone.front();
        auto &[name, key] = came.front();
        const QStringList &shown = m_model->names();
        // Its place among the names but the one that goes.
        qsizetype at = lowerBound(*m_order, shown, keys, name, key);
        if (at >= shown.size() || shown.at(at) != name) {
            if (at > from)
                --at;
            const auto first = keys.begin();
            if (at > from)
                std::rotate(first + from, first + from + 1, first + at + 1);
            else
                std::rotate(first + at, first + from, first + from + 1);
            keys[size_t(at)] = std::move(key);
            moveShownRow(int(from), int(at), name);
            names = m_model->names();
            change.removed.append(from);
            change.gone.append(goneName);
            change.inserted.append(at);
            change.came.append(name);
            Q_EMIT listedChanged(change);
            return;
        }
    }
    for (auto at = gone.crbegin(); at != gone.crend(); ++at) {
        if (whole)
            removeShownRow(int(at->first));
        else
            names.removeAt(at->first);
        keys.erase(keys.begin() + at->first);
    }
    for (const auto &[at, name] : gone) {
        change.removed.append(at);
        change.gone.append(name);
    }
    for (auto &[name, key] : came) {
        const qsizetype at = lowerBound(*m_order, edited(), keys, name, key);
        if (at < edited().size() && edited().at(at) == name)
            continue;
        if (whole)
            m_model->insertName(int(at), name);
        else
            names.insert(at, name);
        keys.insert(keys.begin() + at, std::move(key));
        change.inserted.append(at);
        change.came.append(name);
    }
    if (whole)
        names = m_model->names();
    Q_EMIT listedChanged(change);
    if (!whole)
        showChange(change);
}

void FileList::placeChange(SortedNames next, ListedChange change)
{
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    Q_EMIT listedAboutToChange();
    *m_listed = std::move(next);
    Q_EMIT listedChanged(change);
    showChange(change);
}

void FileList::showChange(const ListedChange &change)
{
    if (change.removed.size() + change.inserted.size() > mostRowChanges ||
        (m_rowFilter && !m_rowTest)) {
        showKeepingView();
        return;
    }
    if (!m_rowFilter) {
        for (auto at = change.removed.crbegin(); at != change.removed.crend(); ++at)
            removeShownRow(int(*at));
        for (qsizetype i = 0; i < change.inserted.size(); ++i)
            m_model->insertName(int(change.inserted.at(i)), change.came.at(i));
        m_model->adopt(m_listed->names);
        return;
    }
    for (const QString &name : change.gone) {
        if (const int row = rowOf(name); row >= 0)
            removeShownRow(row);
    }
    for (qsizetype i = 0; i < change.inserted.size(); ++i) {
        if (m_rowTest(change.inserted.at(i)))
            m_model->insertName(shownPlaceOf(change.came.at(i)), change.came.at(i));
    }
}

void FileList::removeShownRow(int row)
{
    // The view would make the next entry current, and so selected, without a Click: the fields
    // would still show the record of the entry that went. Nothing is selected instead.
    if (currentIndex().row() == row)
        selectionModel()->clear();
    m_model->removeName(row);
}

void FileList::moveShownRow(int from, int to, const QString &name)
{
    // Where the current entry goes, as a removal and an insertion would place it.
    const QModelIndex current = currentIndex();
    const bool selected = current.isValid() && selectionModel()->isSelected(current);
    m_model->moveName(from, to, name);
    viewport()->update();
    if (!current.isValid())
        return;
    const int row = current.row();
    if (row == from) {
        selectionModel()->clear();
        return;
    }
    const int left = row > from ? row - 1 : row;
    const int placed = left >= to ? left + 1 : left;
    if (placed != row)
        selectionModel()->setCurrentIndex(m_model->index(placed),
                                          selected ? QItemSelectionModel::ClearAndSelect
                                                   : QItemSelectionModel::NoUpdate);
}

void FileList::showKeepingView()
{
    const QString selected = ListIndex() >= 0 ? List(ListIndex()) : QString();
    const QModelIndex top = indexAt(QPoint(1, 1));
    const QString topName = top.isValid() ? List(top.row()) : QString();
    showFiltered();
    if (!selected.isEmpty()) {
        if (const int row = rowOf(selected); row >= 0)
            selectionModel()->setCurrentIndex(m_model->index(row),
                                              QItemSelectionModel::ClearAndSelect);
    }
    if (!topName.isEmpty() && ListCount() > 0) {
        const int row = std::min(shownPlaceOf(topName), ListCount() - 1);
        scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
    }
}
