/*
 * Keeps the sorted list of a folder's names that match the pattern and the hidden-file setting,
 * and keeps it current without sorting everything again. read lists the disk and either merges the
 * new scan into the listed names (same folder, order still current) or filters and sorts the scan
 * afresh, emitting listed(). takeRenames and follow edit the list, emitting aboutToChange before
 * and changed after; changed carries removed positions in the old list and inserted positions in
 * the new one. m_scanned holds the last disk listing under its names when scanned, and
 * m_renamedSinceScan maps those names to the ones the program's renames gave them;
 * putRenamesIntoScan applies that map before any rescan is merged.
 */
#include "foldermodel.h"

#include "filelisting.h"
#include "fileservice.h"
#include "modelmessages.h"
#include "namematcher.h"
#include "nameorder.h"
#include "nativename.h"
#include "pathnames.h"

#include <algorithm>

namespace {

// Above this many names changed, the list is merged anew rather than edited name by name.
constexpr qsizetype mostInPlaceChanges = 256;

// The first of `size` names in order for which `comesBefore(position)` is false: where a name
// stands, or would be placed, when `comesBefore` tells whether the name at a position precedes it.
template<typename ComesBefore> qsizetype lowerBound(qsizetype size, ComesBefore comesBefore)
{
    // Binary search over [low, high): comesBefore must be true for a prefix of positions and false
    // after it. With size 4 and comesBefore true at 0 and 1: middle 2 is false, so high is 2;
    // middle 1 is true, so low is 2, and 2 is returned.
    qsizetype low = 0;
    qsizetype high = size;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (comesBefore(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Where `name` (with `key`) stands, or would be placed, in `names` sorted by `order`.
qsizetype placeIn(const NameOrder &order, const QStringList &names,
                  const std::vector<NameKey> &keys, const QString &name, const NameKey &key)
{
    // keys must run parallel to names, one key per listed name, or the comparison reads another
    // name's key.
    return lowerBound(names.size(), [&](qsizetype at) {
        return order.less(names.at(at), keys[size_t(at)], name, key);
    });
}

// The names that left `before` and came into `after`, both in `order`.
ListedChange difference(const NameOrder &order, const SortedNames &before, const SortedNames &after)
{
    // A two-pointer walk over two lists sorted by the same order: removed holds positions in
    // `before`, inserted positions in `after`, both ascending. With before [a, c] and after [a, b,
    // c], a matches a; c does not precede b, so b comes at 1; c then matches c, giving inserted
    // [1].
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
    // Once one list runs out, every name left in `before` went and every name left in `after`
    // came.
    while (i < before.names.size())
        leaves();
    while (j < after.names.size())
        comes();
    return change;
}

} // namespace

// m_order stays null until the first listing, so placeOf and placeAmong return 0 and takeRenames
// does nothing until then.
FolderModel::FolderModel(FileService &files, QObject *parent)
    : QObject(parent), m_files(files), m_pattern(QStringLiteral("*")),
      m_listed(std::make_unique<SortedNames>())
{
}

FolderModel::~FolderModel() = default;

QString FolderModel::pattern() const
{
    return m_pattern;
}

// Unlike setShowsHiddenFiles, the list is sorted again even when the pattern is the same one.
void FolderModel::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    listMatching();
}

bool FolderModel::showsHiddenFiles() const
{
    return m_showsHidden;
}

void FolderModel::setShowsHiddenFiles(bool shown)
{
    if (shown == m_showsHidden)
        return;
    m_showsHidden = shown;
    listMatching();
}

QString FolderModel::path() const
{
    return m_path;
}

// opening is true here, so opened() is emitted even when the path names the folder already open.
Status FolderModel::open(const QString &path)
{
    const QString folder = FullFolderPath(path);
    if (folder.isEmpty())
        return Status::failure(ModelMessages::noFolderToList());
    return read(folder, true);
}

Status FolderModel::reread()
{
    if (m_path.isEmpty())
        return Status::failure(ModelMessages::noFolderToReadAgain());
    return read(m_path, false);
}

// When the listing fails, the path, the scan and the list stay as they were.
Status FolderModel::read(const QString &folder, bool opening)
{
    Result<QStringList> names = m_files.listFiles(folder);
    if (!names)
        return Status::failure(names.error());
    // Compared before m_path is overwritten; a new folder drops the renames recorded for the old
    // one instead of applying them to a scan they do not belong to.
    const bool sameFolder = folder == m_path;
    m_path = folder;
    QStringList scanned = std::move(names).value();
    if (sameFolder)
        putRenamesIntoScan();
    else
        m_renamedSinceScan.clear();
    // Emitted after m_path is set, so a handler that reads path() sees the new folder.
    if (opening)
        Q_EMIT opened();
    if (sameFolder && m_order && m_order->isCurrent()) {
        // Only the names that came or went are placed, unless too much changed.
        Rescan rescan = MergeRescan(*m_order, m_scanned, *m_listed, std::move(scanned), filter());
        m_scanned = std::move(rescan.scanned);
        // Without a merged list the scan is filtered and sorted whole, below.
        if (rescan.listed) {
            list(std::move(*rescan.listed));
            return {};
        }
    } else {
        m_scanned = std::move(scanned);
    }
    listMatching();
    return {};
}

const QStringList &FolderModel::names() const
{
    return m_listed->names;
}

// The position where `name` stands or would be placed, between 0 and the list's size; lists()
// checks whether the name at that position is `name` itself.
qsizetype FolderModel::placeOf(const QString &name) const
{
    if (!m_order)
        return 0;
    return placeIn(*m_order, m_listed->names, m_listed->keys, name, m_order->key(name));
}

bool FolderModel::lists(const QString &name) const
{
    const qsizetype at = placeOf(name);
    return at < m_listed->names.size() && m_listed->names.at(at) == name;
}

// `subset` must keep the list's order; its keys are not stored, so each comparison works one out.
qsizetype FolderModel::placeAmong(const QStringList &subset, const QString &name) const
{
    if (!m_order)
        return 0;
    // The subset keeps the list's order; keys are worked out for the few names compared.
    const NameKey key = m_order->key(name);
    return lowerBound(subset.size(), [&](qsizetype at) {
        const QString &other = subset.at(at);
        return m_order->less(other, m_order->key(other), name, key);
    });
}

ListingFilter FolderModel::filter() const
{
    return {.pattern = m_pattern, .showsHidden = m_showsHidden};
}

// A full relisting emits listed() rather than changed(), so no positions of a change are given for
// it.
void FolderModel::listMatching()
{
    if (!m_order || !m_order->isCurrent())
        m_order = std::make_unique<NameOrder>();
    list(ListMatching(*m_order, m_scanned, filter()));
}

void FolderModel::list(SortedNames next)
{
    *m_listed = std::move(next);
    Q_EMIT listed();
}

void FolderModel::takeRenames(const QList<std::pair<QString, QString>> &renames)
{
    if (renames.isEmpty() || !m_order)
        return;
    // Emitted before the list is edited, so a receiver still sees the old names.
    Q_EMIT renamesTaken(renames);
    // What each name lost or gained over the renames; a name renamed and renamed back is as it
    // was.
    QHash<QString, int> gained;
    QStringList touched;
    // Net count per name: a→b then b→a leaves both at 0, so neither moves; a→b then b→c leaves a
    // at -1, b at 0 and c at +1. touched keeps each name once, in the order first met.
    for (const auto &[before, after] : renames) {
        for (const QString &name : {before, after}) {
            if (!gained.contains(name))
                touched.append(name);
        }
        --gained[before];
        ++gained[after];
    }
    recordRenamesSinceScan(renames);

    const NameMatcher matcher(m_pattern);
    const SortedNames &listed = *m_listed;
    std::vector<std::pair<qsizetype, QString>> gone;
    std::vector<std::pair<QString, NameKey>> came;
    for (const QString &name : std::as_const(touched)) {
        const int gain = gained.value(name);
        // A name that lost is removed only where it is listed now; one the filter hid has no place
        // to leave.
        if (gain < 0) {
            const qsizetype at =
                placeIn(*m_order, listed.names, listed.keys, name, m_order->key(name));
            if (at < listed.names.size() && listed.names.at(at) == name)
                gone.emplace_back(at, name);
        } else if (gain > 0 && matcher.matches(name) && (m_showsHidden || !IsHiddenName(name))) {
            came.emplace_back(name, m_order->key(name));
        }
    }
    // gone ascends by position, as placeInPlace and the merge below both need.
    std::sort(gone.begin(), gone.end());
    std::sort(came.begin(), came.end(), [this](const auto &a, const auto &b) {
        return m_order->less(a.first, a.second, b.first, b.second);
    });
    // Beyond 256 names, each removal or insertion would move the rest of the list, so one pass
    // builds a new list.
    if (qsizetype(gone.size() + came.size()) <= mostInPlaceChanges) {
        placeInPlace(gone, std::move(came));
        return;
    }

    // Many renames: the list is merged anew in one pass, the names that stay and those that came
    // both in order; a removal or an insertion of its own for each would move the whole list each
    // time.
    ListedChange change;
    for (const auto &[at, name] : gone) {
        change.removed.append(at);
        change.gone.append(name);
    }
    SortedNames next;
    // The new list's size before the names that came: the listed names minus those removed.
    const qsizetype kept = listed.names.size() - qsizetype(gone.size());
    next.names.reserve(kept + qsizetype(came.size()));
    next.keys.reserve(size_t(kept) + came.size());
    auto goneAt = gone.cbegin();
    auto coming = came.begin();
    // Places the names that came before `name` (with `key`), or all that are left for none.
    const auto placeComing = [&](const QString *name, const NameKey *key) {
        // Stops at the first came name that does not precede `name`; with no name it places all
        // that are left.
        for (; coming != came.end() &&
               (!name || m_order->less(coming->first, coming->second, *name, *key));
             ++coming) {
            // A name that came twice is listed once.
            if (!next.names.isEmpty() && next.names.constLast() == coming->first)
                continue;
            // inserted takes positions in the new list, as it grows.
            change.inserted.append(next.names.size());
            change.came.append(coming->first);
            next.names.append(coming->first);
            next.keys.push_back(std::move(coming->second));
        }
    };
    // Walks the old list once, skipping gone positions and placing came names just before the
    // first listed name they do not precede.
    for (qsizetype at = 0; at < listed.names.size(); ++at) {
        if (goneAt != gone.cend() && goneAt->first == at) {
            ++goneAt;
            continue;
        }
        const QString &name = listed.names.at(at);
        placeComing(&name, &listed.keys[size_t(at)]);
        // A name that came and was listed already stays as listed.
        while (coming != came.end() && coming->first == name)
            ++coming;
        next.names.append(name);
        next.keys.push_back(listed.keys[size_t(at)]);
    }
    // The came names that sort after the last listed name.
    placeComing(nullptr, nullptr);
    placeChange(std::move(next), std::move(change));
}

void FolderModel::recordRenamesSinceScan(const QList<std::pair<QString, QString>> &renames)
{
    // Inverts the map to current name → scanned name, so a chain of renames can be followed from
    // its last name.
    QHash<QString, QString> scannedAs;
    for (auto at = m_renamedSinceScan.cbegin(); at != m_renamedSinceScan.cend(); ++at)
        scannedAs.insert(at.value(), at.key());
    for (const auto &[before, after] : renames) {
        const QString scanned = scannedAs.take(before);
        // A name renamed for the first time since the scan was scanned under its old name. Scan a,
        // then a→b and b→c, gives {c: a}, kept as a → c; a later c→a gives {a: a}, dropped below.
        scannedAs.insert(after, scanned.isEmpty() ? before : scanned);
    }
    m_renamedSinceScan.clear();
    for (auto at = scannedAs.cbegin(); at != scannedAs.cend(); ++at) {
        if (at.key() != at.value())
            m_renamedSinceScan.insert(at.value(), at.key());
    }
}

// Unlike reread, this reports what changed by position, through aboutToChange and changed.
Status FolderModel::follow()
{
    if (m_path.isEmpty())
        return Status::failure(ModelMessages::noFolderToReadAgain());
    Result<QStringList> names = m_files.listFiles(m_path);
    if (!names)
        return Status::failure(names.error());
    putRenamesIntoScan();
    // Without a current order the list is sorted whole, and only listed() tells of it.
    if (!m_order || !m_order->isCurrent()) {
        m_scanned = std::move(names).value();
        listMatching();
        return {};
    }
    Rescan rescan = MergeRescan(*m_order, m_scanned, *m_listed, std::move(names).value(), filter());
    m_scanned = std::move(rescan.scanned);
    SortedNames next =
        rescan.listed ? std::move(*rescan.listed) : ListMatching(*m_order, m_scanned, filter());
    // The change is measured against the list shown now, whichever way the new list was made.
    ListedChange change = difference(*m_order, *m_listed, next);
    if (change.removed.size() + change.inserted.size() <= mostInPlaceChanges) {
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

void FolderModel::putRenamesIntoScan()
{
    if (m_renamedSinceScan.isEmpty())
        return;
    // Scanned names are rewritten to their current names, so the scan matches the list before a
    // rescan is merged; the map then has nothing left to apply.
    for (QString &name : m_scanned) {
        if (const auto renamed = m_renamedSinceScan.constFind(name);
            renamed != m_renamedSinceScan.cend())
            name = renamed.value();
    }
    m_renamedSinceScan.clear();
}

void FolderModel::placeInPlace(const std::vector<std::pair<qsizetype, QString>> &gone,
                               std::vector<std::pair<QString, NameKey>> came)
{
    if (gone.empty() && came.empty())
        return;
    // Emitted before any edit, so receivers can still read the names as they were listed.
    Q_EMIT aboutToChange();
    QStringList &names = m_listed->names;
    std::vector<NameKey> &keys = m_listed->keys;
    ListedChange change;
    // A single rename, as a save makes, moves one name: the names between shift by one place.
    if (gone.size() == 1 && came.size() == 1) {
        const auto &[from, goneName] = gone.front();
        auto &[name, key] = came.front();
        // Its place among the names but the one that goes.
        qsizetype at = placeIn(*m_order, names, keys, name, key);
        // A new name already listed falls through to the general path, which removes the old name
        // and skips the new one.
        if (at >= names.size() || names.at(at) != name) {
            if (at > from)
                --at;
            if (at > from) {
                std::rotate(names.begin() + from, names.begin() + from + 1, names.begin() + at + 1);
                std::rotate(keys.begin() + from, keys.begin() + from + 1, keys.begin() + at + 1);
            } else {
                std::rotate(names.begin() + at, names.begin() + from, names.begin() + from + 1);
                std::rotate(keys.begin() + at, keys.begin() + from, keys.begin() + from + 1);
            }
            names[at] = name;
            keys[size_t(at)] = std::move(key);
            change.removed.append(from);
            change.gone.append(goneName);
            change.inserted.append(at);
            change.came.append(name);
            Q_EMIT changed(change);
            return;
        }
    }
    // Removed from the back, so the positions still to be removed keep pointing at the right
    // names.
    for (auto at = gone.crbegin(); at != gone.crend(); ++at) {
        names.removeAt(at->first);
        keys.erase(keys.begin() + at->first);
    }
    for (const auto &[at, name] : gone) {
        change.removed.append(at);
        change.gone.append(name);
    }
    // came is sorted, so each insertion lands after the earlier ones and the positions recorded
    // stay those of the final list.
    for (auto &[name, key] : came) {
        const qsizetype at = placeIn(*m_order, names, keys, name, key);
        // A name listed already stays as it is and is not inserted twice.
        if (at < names.size() && names.at(at) == name)
            continue;
        names.insert(at, name);
        keys.insert(keys.begin() + at, std::move(key));
        change.inserted.append(at);
        change.came.append(name);
    }
    Q_EMIT changed(change);
}

void FolderModel::placeChange(SortedNames next, ListedChange change)
{
    // No change, no signals: receivers never see aboutToChange without changed.
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    Q_EMIT aboutToChange();
    *m_listed = std::move(next);
    Q_EMIT changed(change);
}
