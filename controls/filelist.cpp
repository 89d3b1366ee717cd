#include "filelist.h"

#include "controlmessages.h"
#include "fileservice.h"
#include "nameorder_p.h"
#include "nativename.h"
#include "pathnames.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

// The names of the list, one row each; the view asks only for the rows it paints.
class FileListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &names() const { return m_names; }

    void setNames(QStringList names)
    {
        beginResetModel();
        m_names = std::move(names);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_names.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_names.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return ReadableName(m_names.at(index.row()));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

private:
    QStringList m_names;
};

namespace {

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

// A pattern compiled once per listing: "*.ext" parts become suffix tests, other parts
// wildcard expressions.
class NameMatcher
{
public:
    explicit NameMatcher(const QString &pattern)
    {
        static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
        const QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &rawPart : parts) {
            const QString part = rawPart.trimmed();
            if (part.isEmpty())
                continue;
            if (part == QLatin1String("*")) {
                m_all = true;
            } else if (part.startsWith(QLatin1String("*.")) && !part.mid(2).contains(wildcard)) {
                m_suffixes.append(part.mid(1));
            } else {
                m_expressions.append(
                    QRegularExpression(QRegularExpression::wildcardToRegularExpression(part),
                                       QRegularExpression::CaseInsensitiveOption));
            }
        }
        if (m_suffixes.isEmpty() && m_expressions.isEmpty())
            m_all = true;
    }

    bool matches(const QString &name) const
    {
        if (m_all)
            return true;
        for (const QString &suffix : m_suffixes) {
            if (endsWithIgnoringCase(name, suffix))
                return true;
        }
        for (const QRegularExpression &expression : m_expressions) {
            if (expression.match(name).hasMatch())
                return true;
        }
        return false;
    }

private:
    // QString::endsWith ignoring case, with the folding of plain ASCII done in place.
    static bool endsWithIgnoringCase(QStringView name, QStringView suffix)
    {
        if (name.size() < suffix.size())
            return false;
        const QStringView end = name.last(suffix.size());
        for (qsizetype i = 0; i < suffix.size(); ++i) {
            const char16_t a = end[i].unicode();
            const char16_t b = suffix[i].unicode();
            if (a == b)
                continue;
            if (a < 0x80 && b < 0x80) {
                const auto lower = [](char16_t c) {
                    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
                };
                if (lower(a) != lower(b))
                    return false;
                continue;
            }
            return name.endsWith(suffix, Qt::CaseInsensitive);
        }
        return true;
    }

    bool m_all = false;
    QStringList m_suffixes;
    QList<QRegularExpression> m_expressions;
};

} // namespace

FileList::FileList(FileService &files, QWidget *parent)
    : QListView(parent), m_files(files), m_model(new FileListModel(this)),
      m_pattern(QStringLiteral("*"))
{
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
}

FileList::~FileList() = default;

QString FileList::Pattern() const
{
    return m_pattern;
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    showMatching();
}

QString FileList::Path() const
{
    return m_path;
}

Status FileList::setPath(const QString &path)
{
    const QString folder = FullFolderPath(path);
    if (folder.isEmpty())
        return Status::failure(ControlMessages::noFolderToList());
    Result<QStringList> names = m_files.listFiles(folder);
    if (!names)
        return Status::failure(names.error());
    const bool sameFolder = folder == m_path;
    m_path = folder;
    QStringList scanned = std::move(names).value();
    if (sameFolder && showChanges(scanned)) {
        m_scanned = std::move(scanned);
        return {};
    }
    m_scanned = std::move(scanned);
    showMatching();
    return {};
}

QString FileList::List(int index) const
{
    const QStringList &names = m_model->names();
    if (index < 0 || index >= names.size())
        return {};
    return names.at(index);
}

int FileList::ListCount() const
{
    return int(m_model->names().size());
}

const QStringList &FileList::Names() const
{
    return m_model->names();
}

int FileList::ListIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void FileList::setListIndex(int index)
{
    if (index < 0 || index >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex entry = m_model->index(index);
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    scrollTo(entry);
    Q_EMIT Click();
}

Status FileList::Refresh()
{
    if (m_path.isEmpty())
        return Status::failure(ControlMessages::noFolderToReadAgain());
    return setPath(m_path);
}

QItemSelectionModel::SelectionFlags FileList::selectionCommand(const QModelIndex &index,
                                                               const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (!index.isValid() ||
        !(command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return command;
    return QItemSelectionModel::ClearAndSelect;
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects, so the selection never moves without a Click.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_pressedListIndex = ListIndex();
    m_leftPressed = true;
    QListView::mousePressEvent(event);
}

void FileList::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    // One Click per click: for a newly selected entry (also one reached by dragging), and for a
    // click on the entry that was selected already.
    const int selected = ListIndex();
    if (selected < 0)
        return;
    const QModelIndex underMouse = indexAt(event->position().toPoint());
    if (selected != m_pressedListIndex || (underMouse.isValid() && underMouse.row() == selected))
        Q_EMIT Click();
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    const int before = ListIndex();
    QListView::keyPressEvent(event);
    // Taking the focus puts the cursor on the first entry without selecting it; a move that
    // stays on that entry (Home, or Up at the top) selects it as any other move would.
    if (ListIndex() < 0 && currentIndex().isValid() && isNavigationKey(event->key()))
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    const int after = ListIndex();
    if (after >= 0 && after != before)
        Q_EMIT Click();
}

bool FileList::Hidden() const
{
    return m_showHidden;
}

void FileList::setHidden(bool shown)
{
    if (shown == m_showHidden)
        return;
    m_showHidden = shown;
    showMatching();
}

void FileList::showMatching()
{
    const NameMatcher matcher(m_pattern);
    QStringList matching;
    matching.reserve(m_scanned.size());
    for (const QString &name : std::as_const(m_scanned)) {
        if (matcher.matches(name) && (m_showHidden || !IsHiddenName(name)))
            matching.append(name);
    }
    if (!m_order || !m_order->isCurrent())
        m_order = std::make_unique<NameOrder>();
    showSorted(std::move(matching));
}

bool FileList::showChanges(QStringList &scanned)
{
    const QStringList &previous = m_model->names();
    if (!m_order || !m_order->isCurrent() || m_keys.size() != size_t(previous.size()))
        return false;

    // The folder read again usually comes in the same order as before, but for the few names
    // that came or went. Walking both scans side by side finds them; a name seen in both is
    // kept as it was read before, so that the list shares it.
    constexpr qsizetype lookAhead = 16;
    const qsizetype mostChanges = 64 + previous.size() / 64;
    const QStringList &before = m_scanned;
    std::vector<qsizetype> gone;
    std::vector<qsizetype> came;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < before.size() && j < scanned.size()) {
        if (before.at(i) == scanned.at(j)) {
            scanned[j] = before.at(i);
            ++i;
            ++j;
            continue;
        }
        qsizetype step = 1;
        while (step <= lookAhead && j + step < scanned.size() &&
               scanned.at(j + step) != before.at(i))
            ++step;
        if (step <= lookAhead && j + step < scanned.size()) {
            for (qsizetype k = 0; k < step; ++k)
                came.push_back(j + k);
            j += step;
        } else {
            step = 1;
            while (step <= lookAhead && i + step < before.size() &&
                   before.at(i + step) != scanned.at(j))
                ++step;
            if (step <= lookAhead && i + step < before.size()) {
                for (qsizetype k = 0; k < step; ++k)
                    gone.push_back(i + k);
                i += step;
            } else {
                gone.push_back(i++);
                came.push_back(j++);
            }
        }
        if (qsizetype(gone.size() + came.size()) > mostChanges)
            return false;
    }
    for (; i < before.size(); ++i)
        gone.push_back(i);
    for (; j < scanned.size(); ++j)
        came.push_back(j);
    if (qsizetype(gone.size() + came.size()) > mostChanges)
        return false;

    const NameMatcher matcher(m_pattern);
    const auto listed = [&](const QString &name) {
        return matcher.matches(name) && (m_showHidden || !IsHiddenName(name));
    };
    // A name that went is found by its key; one read both as gone and as come stays listed.
    std::vector<bool> kept(size_t(previous.size()), true);
    for (const qsizetype g : gone) {
        const QString &name = before.at(g);
        if (!listed(name))
            continue;
        const NameKey key = m_order->key(name);
        qsizetype low = 0;
        qsizetype high = previous.size();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (m_order->less(previous.at(middle), m_keys[size_t(middle)], name, key))
                low = middle + 1;
            else
                high = middle;
        }
        if (low >= previous.size() || previous.at(low) != name || !kept[size_t(low)])
            return false;
        kept[size_t(low)] = false;
    }

    std::vector<QString> added;
    std::vector<NameKey> addedKeys;
    for (const qsizetype c : came) {
        if (listed(scanned.at(c))) {
            added.push_back(scanned.at(c));
            addedKeys.push_back(m_order->key(added.back()));
        }
    }
    std::vector<size_t> addedOrder(added.size());
    std::iota(addedOrder.begin(), addedOrder.end(), size_t(0));
    std::sort(addedOrder.begin(), addedOrder.end(), [&](size_t a, size_t b) {
        return m_order->less(added[a], addedKeys[a], added[b], addedKeys[b]);
    });

    // The names still listed keep their order; the new ones are merged in.
    QStringList names;
    names.reserve(previous.size() + qsizetype(added.size()));
    std::vector<NameKey> keys;
    keys.reserve(size_t(names.capacity()));
    size_t next = 0;
    for (qsizetype old = 0; old < previous.size(); ++old) {
        if (!kept[size_t(old)])
            continue;
        const QString &stays = previous.at(old);
        while (next < addedOrder.size()) {
            const size_t a = addedOrder[next];
            if (!m_order->less(added[a], addedKeys[a], stays, m_keys[size_t(old)]))
                break;
            names.append(added[a]);
            keys.push_back(std::move(addedKeys[a]));
            ++next;
        }
        names.append(stays);
        keys.push_back(m_keys[size_t(old)]);
    }
    for (; next < addedOrder.size(); ++next) {
        names.append(added[addedOrder[next]]);
        keys.push_back(std::move(addedKeys[addedOrder[next]]));
    }
    m_keys = std::move(keys);
    m_model->setNames(std::move(names));
    return true;
}

void FileList::showSorted(QStringList names)
{
    std::vector<NameKey> keys;
    keys.reserve(names.size());
    for (const QString &name : std::as_const(names))
        keys.push_back(m_order->key(name));
    QStringList sorted;
    sorted.reserve(names.size());
    m_keys.clear();
    m_keys.reserve(names.size());
    for (const qsizetype i : m_order->sorted(names, keys)) {
        sorted.append(std::move(names[i]));
        m_keys.push_back(std::move(keys[size_t(i)]));
    }
    m_model->setNames(std::move(sorted));
}
