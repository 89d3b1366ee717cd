#include "filelist.h"

#include "controlmessages.h"
#include "filelisting.h"
#include "filelistmodel.h"
#include "fileservice.h"
#include "nameorder.h"
#include "nativename.h"
#include "pathnames.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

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

FileList::FileList(FileService &files, QWidget *parent)
    : QListView(parent), m_files(files), m_model(new FileListModel(this)),
      m_pattern(QStringLiteral("*")), m_listed(std::make_unique<SortedNames>())
{
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    connect(this, &FileList::Click, this, [this] { m_hiddenSelection.clear(); });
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
    if (sameFolder)
        putRenamesIntoScan();
    else
        m_renamedSinceScan.clear();
    if (sameFolder && m_order && m_order->isCurrent()) {
        // Only the names that came or went are placed, unless too much changed.
        Rescan rescan = MergeRescan(*m_order, m_scanned, *m_listed, std::move(scanned), filter());
        m_scanned = std::move(rescan.scanned);
        if (rescan.listed) {
            showListed(std::move(*rescan.listed));
            return {};
        }
    } else {
        m_scanned = std::move(scanned);
    }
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

const QStringList &FileList::AllNames() const
{
    return m_listed->names;
}

void FileList::setRowFilter(RowFilter filter, RowTest test)
{
    // The selection, or the one an earlier filter hid, while nothing else was chosen since.
    const QString selected = ListIndex() >= 0 ? List(ListIndex()) : m_hiddenSelection;
    m_rowFilter = std::move(filter);
    m_rowTest = m_rowFilter ? std::move(test) : RowTest();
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

bool FileList::showsHiddenFiles() const
{
    return m_showsHidden;
}

void FileList::setShowsHiddenFiles(bool shown)
{
    if (shown == m_showsHidden)
        return;
    m_showsHidden = shown;
    showMatching();
}

ListingFilter FileList::filter() const
{
    return {.pattern = m_pattern, .showsHidden = m_showsHidden};
}

void FileList::showMatching()
{
    if (!m_order || !m_order->isCurrent())
        m_order = std::make_unique<NameOrder>();
    showListed(ListMatching(*m_order, m_scanned, filter()));
}

void FileList::showListed(SortedNames listed)
{
    *m_listed = std::move(listed);
    m_hiddenSelection.clear();
    showFiltered();
}

void FileList::showFiltered()
{
    if (!m_rowFilter) {
        m_model->setNames(m_listed->names);
        return;
    }
    const QStringList &all = m_listed->names;
    const QList<qsizetype> rows = m_rowFilter(all);
    QStringList shown;
    shown.reserve(rows.size());
    for (const qsizetype row : rows)
        shown.append(all.at(row));
    m_model->setNames(std::move(shown));
}
