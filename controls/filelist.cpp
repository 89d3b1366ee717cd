#include "filelist.h"

#include "filedrag.h"
#include "filelistmodel.h"
#include "pathnames.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace {

// Above this many rows changed, the entries are shown afresh rather than row by row.
constexpr qsizetype mostRowChanges = 256;

// Above this many entries to select, they are found through a table of the rows.
constexpr qsizetype mostLookedUp = 64;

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

FileList::FileList(FolderModel &folder, QWidget *parent)
    : QListView(parent), m_folder(folder), m_model(new FileListModel(this))
{
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    connect(this, &FileList::Click, this, [this] { m_hiddenSelection.clear(); });
    // Rows that come or go above the selection raise selectionChanged with nothing selected or
    // deselected: Qt's view tells a reader nothing of that one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                if (!selected.isEmpty() || !deselected.isEmpty()) {
                    m_selectionSignalled = true;
                    m_selectionTouched = true;
                }
            });
    connect(&m_folder, &FolderModel::listed, this, &FileList::folder_Listed);
    connect(&m_folder, &FolderModel::renamesTaken, this, &FileList::folder_RenamesTaken);
    connect(&m_folder, &FolderModel::changed, this, &FileList::showChange);
    folder_Listed();
}

FileList::~FileList() = default;

QString FileList::Pattern() const
{
    return m_folder.pattern();
}

void FileList::setPattern(const QString &pattern)
{
    m_folder.setPattern(pattern);
}

bool FileList::showsHiddenFiles() const
{
    return m_folder.showsHiddenFiles();
}

void FileList::setShowsHiddenFiles(bool shown)
{
    m_folder.setShowsHiddenFiles(shown);
}

QString FileList::Path() const
{
    return m_folder.path();
}

Status FileList::setPath(const QString &path)
{
    return m_folder.open(path);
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

const QStringList &FileList::AllNames() const
{
    return m_folder.names();
}

qsizetype FileList::placeOf(const QString &name) const
{
    return m_folder.placeOf(name);
}

int FileList::shownPlaceOf(const QString &name) const
{
    return int(m_folder.placeAmong(m_model->names(), name));
}

int FileList::rowOf(const QString &name) const
{
    const int row = shownPlaceOf(name);
    return row < ListCount() && List(row) == name ? row : -1;
}

void FileList::setRowFilter(RowFilter filter, RowTest test)
{
    // Several entries selected stay selected, and shown whatever the filter says until others are
    // chosen: the fields show their records.
    if (SelectedCount() > 1) {
        const QStringList selected = SelectedNames();
        const QString focused = List(ListIndex());
        m_rowFilter = std::move(filter);
        m_rowTest = m_rowFilter ? std::move(test) : RowTest();
        m_keptShown = QSet<QString>(selected.cbegin(), selected.cend());
        showFiltered();
        selectShown(selected, focused);
        return;
    }
    // The selection, or the one an earlier filter hid, while nothing else was chosen since.
    const QString selected = ListIndex() >= 0 ? List(ListIndex()) : m_hiddenSelection;
    m_rowFilter = std::move(filter);
    m_rowTest = m_rowFilter ? std::move(test) : RowTest();
    m_keptShown.clear();
    showFiltered();
    if (selected.isEmpty())
        return;
    // Found by name: the filter keeps the list's order, so the first equal name is the entry.
    const qsizetype row = m_model->names().indexOf(selected);
    m_hiddenSelection = row < 0 ? selected : QString();
    if (row < 0)
        return;
    const QModelIndex entry = m_model->index(int(row));
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    scrollTo(entry);
}

bool FileList::isFiltered() const
{
    return bool(m_rowFilter);
}

void FileList::selectQuietly(const QString &name)
{
    const int row = rowOf(name);
    selectRow(row);
    if (row < 0)
        m_hiddenSelection = isFiltered() && m_folder.lists(name) ? name : QString();
}

bool FileList::selectRow(int row)
{
    if (row < 0 || row >= ListCount()) {
        selectionModel()->clearSelection();
        return false;
    }
    const QModelIndex entry = m_model->index(row);
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    scrollTo(entry);
    return true;
}

int FileList::ListIndex() const
{
    // Read from the ranges: with 100,000 entries selected, a list of their indexes would be made
    // at each call.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    const QItemSelection selection = selectionModel()->selection();
    int first = -1;
    for (const QItemSelectionRange &range : selection) {
        if (!range.isEmpty() && (first < 0 || range.top() < first))
            first = range.top();
    }
    return first;
}

qsizetype FileList::SelectedCount() const
{
    qsizetype count = 0;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        count += range.height();
    return count;
}

QList<int> FileList::selectedRows() const
{
    QList<std::pair<int, int>> ranges;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (!range.isEmpty())
            ranges.append({range.top(), range.bottom()});
    }
    std::sort(ranges.begin(), ranges.end());
    QList<int> rows;
    int next = 0;
    for (const auto &[top, bottom] : std::as_const(ranges)) {
        for (int row = std::max(top, next); row <= bottom; ++row)
            rows.append(row);
        next = std::max(next, bottom + 1);
    }
    return rows;
}

QStringList FileList::SelectedNames() const
{
    const QList<int> rows = selectedRows();
    QStringList names;
    names.reserve(rows.size());
    for (const int row : rows)
        names.append(List(row));
    return names;
}

std::optional<QList<qsizetype>> FileList::SelectedPositions() const
{
    if (isFiltered())
        return std::nullopt;
    // Without a filter the rows are the listed names.
    const QList<int> rows = selectedRows();
    return QList<qsizetype>(rows.cbegin(), rows.cend());
}

void FileList::selectQuietly(const QStringList &names, const QString &focused)
{
    m_hiddenSelection.clear();
    selectShown(names, focused);
}

void FileList::selectShown(const QStringList &names, const QString &focused)
{
    QList<int> rows;
    rows.reserve(names.size());
    if (names.size() <= mostLookedUp) {
        for (const QString &name : names) {
            if (const int row = rowOf(name); row >= 0)
                rows.append(row);
        }
    } else {
        // Many names are found in a table of the rows: looking each up in order would work out
        // the sort keys of a score of names for every one.
        const QStringList &shown = m_model->names();
        QHash<QStringView, int> rowOfName;
        rowOfName.reserve(shown.size());
        for (int row = 0; row < shown.size(); ++row)
            rowOfName.emplace(QStringView(shown.at(row)), row);
        for (const QString &name : names) {
            if (const auto found = rowOfName.constFind(QStringView(name));
                found != rowOfName.cend())
                rows.append(found.value());
        }
    }
    std::sort(rows.begin(), rows.end());
    // Neighbouring rows make one range: selecting all of a large folder stays one range.
    QItemSelection selection;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype last = i;
        while (last + 1 < rows.size() && rows.at(last + 1) <= rows.at(last) + 1)
            ++last;
        selection.append(
            QItemSelectionRange(m_model->index(rows.at(i)), m_model->index(rows.at(last))));
        i = last + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focusedRow = rowOf(focused);
    const int current = focusedRow >= 0 ? focusedRow : rows.value(0, -1);
    selectionModel()->setCurrentIndex(current >= 0 ? m_model->index(current) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
    if (current >= 0)
        scrollTo(m_model->index(current));
}

void FileList::keepShown(const QStringList &names)
{
    m_keptShown = QSet<QString>(names.cbegin(), names.cend());
}

void FileList::releaseKeptShown()
{
    if (m_keptShown.isEmpty())
        return;
    const QStringList selected = SelectedNames();
    const QSet<QString> stillSelected(selected.cbegin(), selected.cend());
    const qsizetype before = m_keptShown.size();
    m_keptShown.removeIf(
        [&stillSelected](const QString &name) { return !stillSelected.contains(name); });
    if (m_keptShown.size() != before && m_rowFilter)
        showKeepingView();
}

void FileList::setListIndex(int index)
{
    if (selectRow(index))
        Q_EMIT Click();
}

void FileList::chooseSelected()
{
    if (ListIndex() >= 0)
        Q_EMIT Click();
}

Status FileList::Refresh()
{
    return m_folder.reread();
}

QItemSelectionModel::SelectionFlags
KeepingOnlySelection(QItemSelectionModel::SelectionFlags command, const QModelIndex &index,
                     const QItemSelectionModel &selection)
{
    if (!index.isValid() ||
        !(command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) ||
        !selection.isSelected(index))
        return command;
    const QItemSelection ranges = selection.selection();
    if (ranges.size() > 1 || ranges.constFirst().height() > 1)
        return command;
    return QItemSelectionModel::ClearAndSelect;
}

QItemSelectionModel::SelectionFlags FileList::selectionCommand(const QModelIndex &index,
                                                               const QEvent *event) const
{
    return KeepingOnlySelection(QListView::selectionCommand(index, event), index,
                                *selectionModel());
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects, so the selection never moves without a Click.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_pressedListIndex = ListIndex();
    m_selectionTouched = false;
    m_leftPressed = true;
    m_pressPoint = event->position().toPoint();
    m_pressedRow = indexAt(m_pressPoint).row();
    QListView::mousePressEvent(event);
}

void FileList::mouseMoveEvent(QMouseEvent *event)
{
    // Short of the drag distance the view goes on selecting the entry under the mouse, as it
    // always did, that entry alone unless Shift or Ctrl is held; beyond it the entry pressed is
    // dragged out.
    if (!m_leftPressed || m_pressedRow < 0 || m_pressedRow >= ListCount() ||
        !(event->buttons() & Qt::LeftButton) ||
        !IsDragDistance(m_pressPoint, event->position().toPoint())) {
        const QModelIndex under = indexAt(event->position().toPoint());
        if (m_leftPressed && (event->buttons() & Qt::LeftButton) && under.isValid() &&
            !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            event->accept();
            if (!(SelectedCount() == 1 && selectionModel()->isSelected(under)))
                selectionModel()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect);
            return;
        }
        QListView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // The drag takes the release, so this is where the press ends: the entry dragged is the one
    // selected, and a newly selected entry raises its Click here rather than on the release.
    m_leftPressed = false;
    const int row = m_pressedRow;
    m_pressedRow = -1;
    setState(NoState);
    stopAutoScroll();
    // An entry of several selected is dragged out with the selection kept.
    if (!selectionModel()->isSelected(m_model->index(row)))
        selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    if (m_selectionTouched)
        Q_EMIT Click();
    // The window may have kept the entry shown before, for edits not saved yet, and a question
    // asked meanwhile may have taken the button's release.
    if (ListIndex() != row || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    offerDrag(FileDragData(JoinPath(Path(), List(row))));
}

void FileList::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    // One Click per click: for a change of the selection (also one made by moving the mouse short
    // of the drag distance), and for a click on the entry that was selected already, alone.
    const int selected = ListIndex();
    if (selected < 0)
        return;
    const QModelIndex underMouse = indexAt(event->position().toPoint());
    if (m_selectionTouched || selected != m_pressedListIndex ||
        (underMouse.isValid() && underMouse.row() == selected && SelectedCount() == 1))
        Q_EMIT Click();
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    m_selectionTouched = false;
    QListView::keyPressEvent(event);
    // Taking the focus puts the cursor on the first entry without selecting it; a move that
    // stays on that entry (Home, or Up at the top) selects it as any other move would.
    if (ListIndex() < 0 && currentIndex().isValid() && isNavigationKey(event->key()))
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    // A move of the focus alone, Ctrl with the arrows, changes no selection.
    if (ListIndex() >= 0 && m_selectionTouched)
        Q_EMIT Click();
}

void FileList::offerDrag(std::unique_ptr<QMimeData> data)
{
    RunFileDrag(*this, std::move(data), QPixmap());
}

bool FileList::readerListens() const
{
    return QAccessible::isActive();
}

void FileList::tellReader(QAccessibleEvent &event)
{
    QAccessible::updateAccessibility(&event);
}

void FileList::folder_Listed()
{
    m_hiddenSelection.clear();
    m_keptShown.clear();
    showFiltered();
}

void FileList::showFiltered()
{
    if (!m_rowFilter) {
        m_model->setNames(m_folder.names());
        return;
    }
    const QStringList &all = m_folder.names();
    QList<qsizetype> rows = m_rowFilter(all);
    if (!m_keptShown.isEmpty()) {
        for (const QString &name : std::as_const(m_keptShown)) {
            if (const qsizetype place = m_folder.placeOf(name);
                place < all.size() && all.at(place) == name)
                rows.append(place);
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    QStringList shown;
    shown.reserve(rows.size());
    for (const qsizetype row : rows)
        shown.append(all.at(row));
    m_model->setNames(std::move(shown));
}

void FileList::folder_RenamesTaken(const QList<std::pair<QString, QString>> &renames)
{
    // Of several entries selected, those renamed stay selected under their new names once the
    // change is shown.
    QSet<QString> selected;
    if (SelectedCount() > 1) {
        const QStringList names = SelectedNames();
        selected = QSet<QString>(names.cbegin(), names.cend());
    }
    for (const auto &[before, after] : renames) {
        if (m_hiddenSelection == before)
            m_hiddenSelection = after;
        if (m_keptShown.remove(before))
            m_keptShown.insert(after);
        if (selected.contains(before))
            m_renamedSelected.insert(before, after);
    }
}

void FileList::showChange(const ListedChange &change)
{
    // One question per change, not per row: a folder of 100,000 entries pays nothing more when
    // no reader listens.
    const auto selectRenamed = qScopeGuard([this] { m_renamedSelected.clear(); });
    if (!readerListens()) {
        placeChange(change);
        return;
    }
    const int selected = ListIndex();
    m_selectionSignalled = false;
    placeChange(change);
    tellSelectionMoved(selected);
}

void FileList::placeChange(const ListedChange &change)
{
    if (change.removed.size() + change.inserted.size() > mostRowChanges ||
        (m_rowFilter && !m_rowTest)) {
        showKeepingView();
        return;
    }
    placeRows(change);
    // Of several selected, the entries renamed are selected again where they came.
    if (m_renamedSelected.isEmpty())
        return;
    QItemSelection renamed;
    for (const QString &name : std::as_const(m_renamedSelected)) {
        if (const int row = rowOf(name); row >= 0)
            renamed.select(m_model->index(row), m_model->index(row));
    }
    selectionModel()->select(renamed, QItemSelectionModel::Select);
}

void FileList::placeRows(const ListedChange &change)
{
    // Without a filter the rows are the model's names, edited here as the model edited its own:
    // after the first change of a listing the two lists no longer share their array, so that
    // neither copies the other's 100,000 entries at each save.
    if (!m_rowFilter) {
        // A single rename, as a save makes, moves one row: the view, which lays out all its rows
        // again after a row comes or goes, only repaints.
        if (change.removed.size() == 1 && change.inserted.size() == 1) {
            moveShownRow(int(change.removed.first()), int(change.inserted.first()),
                         change.came.first());
            return;
        }
        for (auto at = change.removed.crbegin(); at != change.removed.crend(); ++at)
            removeShownRow(int(*at));
        for (qsizetype i = 0; i < change.inserted.size(); ++i)
            m_model->insertName(int(change.inserted.at(i)), change.came.at(i));
        return;
    }
    for (const QString &name : change.gone) {
        if (const int row = rowOf(name); row >= 0)
            removeShownRow(row);
    }
    for (qsizetype i = 0; i < change.inserted.size(); ++i) {
        if (m_rowTest(change.inserted.at(i)) || m_keptShown.contains(change.came.at(i)))
            m_model->insertName(shownPlaceOf(change.came.at(i)), change.came.at(i));
    }
}

void FileList::removeShownRow(int row)
{
    // The view would make the next entry current, and so selected, without a Click: the fields
    // would still show the record of the entry that went. Nothing is selected instead; of several
    // selected, the others stay.
    if (currentIndex().row() != row) {
        m_model->removeName(row);
        return;
    }
    if (SelectedCount() <= 1) {
        selectionModel()->clear();
        m_model->removeName(row);
        return;
    }
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    m_model->removeName(row);
    if (const int first = ListIndex(); first >= 0)
        selectionModel()->setCurrentIndex(m_model->index(first), QItemSelectionModel::NoUpdate);
}

void FileList::moveShownRow(int from, int to, const QString &name)
{
    if (SelectedCount() > 1) {
        moveSelectedRows(from, to, name);
        return;
    }
    // Where the current entry goes, as a removal and an insertion would place it.
    const QModelIndex current = currentIndex();
    const bool selected = current.isValid() && selectionModel()->isSelected(current);
    m_model->moveName(from, to, name);
    viewport()->update();
    if (readerListens())
        tellRowMoved(from, to);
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

void FileList::moveSelectedRows(int from, int to, const QString &name)
{
    // Each selected entry keeps its selection where the move places it, the moved one included.
    const auto placed = [from, to](int row) {
        if (row == from)
            return to;
        const int left = row > from ? row - 1 : row;
        return left >= to ? left + 1 : left;
    };
    QItemSelection moved;
    const auto add = [this, &moved](int top, int bottom) {
        if (top <= bottom)
            moved.append(QItemSelectionRange(m_model->index(top), m_model->index(bottom)));
    };
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    bool movedSelected = false;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        // The rows on each side of `from` shift alike, but for a split at `to`.
        for (const auto &[top, bottom] :
             {std::pair{range.top(), std::min(range.bottom(), from - 1)},
              std::pair{std::max(range.top(), from + 1), range.bottom()}}) {
            if (top > bottom)
                continue;
            const int leftTop = top > from ? top - 1 : top;
            const int leftBottom = bottom > from ? bottom - 1 : bottom;
            add(leftTop, std::min(leftBottom, to - 1));
            add(std::max(leftTop, to) + 1, leftBottom + 1);
        }
        movedSelected = movedSelected || (range.top() <= from && from <= range.bottom());
    }
    if (movedSelected)
        add(to, to);
    m_model->moveName(from, to, name);
    viewport()->update();
    if (readerListens())
        tellRowMoved(from, to);
    selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
    if (current >= 0)
        selectionModel()->setCurrentIndex(m_model->index(placed(current)),
                                          QItemSelectionModel::NoUpdate);
}

void FileList::showKeepingView()
{
    const QModelIndex top = indexAt(QPoint(1, 1));
    const QString topName = top.isValid() ? List(top.row()) : QString();
    if (SelectedCount() > 1) {
        QStringList selected = SelectedNames();
        for (QString &name : selected)
            name = m_renamedSelected.value(name, name);
        const QString focused = List(ListIndex());
        showFiltered();
        selectShown(selected, m_renamedSelected.value(focused, focused));
    } else {
        const QString selected = ListIndex() >= 0 ? List(ListIndex()) : QString();
        showFiltered();
        if (!selected.isEmpty()) {
            if (const int row = rowOf(selected); row >= 0)
                selectionModel()->setCurrentIndex(m_model->index(row),
                                                  QItemSelectionModel::ClearAndSelect);
        }
    }
    if (!topName.isEmpty() && ListCount() > 0) {
        const int row = std::min(shownPlaceOf(topName), ListCount() - 1);
        scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
    }
}

// Qt's view tells a reader of the rows that the model inserts and removes, and of a selection that
// the selection model changes. A move is neither: the model changes the names in place, without a
// signal (see FileListModel::moveName), so the reader hears of it here.
void FileList::tellRowMoved(int from, int to)
{
    QAccessibleTableModelChangeEvent removed(this, QAccessibleTableModelChangeEvent::RowsRemoved);
    removed.setFirstRow(from);
    removed.setLastRow(from);
    tellReader(removed);
    QAccessibleTableModelChangeEvent inserted(this, QAccessibleTableModelChangeEvent::RowsInserted);
    inserted.setFirstRow(to);
    inserted.setLastRow(to);
    tellReader(inserted);
}

// Rows that come or go above the selected entry carry the selection to another row without a
// word from the selection model, and a list read afresh loses it as silently; a selection cleared
// with the entry it was on leaves a reader on an entry that is gone. The reader hears of what Qt
// did not tell: the selected row, and the row with the focus, or the list itself when there is
// none.
void FileList::tellSelectionMoved(int before)
{
    const int after = ListIndex();
    if (before < 0 || after == before)
        return;
    if (!m_selectionSignalled) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(after);
        tellReader(selection);
    }
    if (hasFocus() && (after < 0 || !m_selectionSignalled)) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(after);
        tellReader(focus);
    }
}
