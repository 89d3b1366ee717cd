/*
 * Shows a folder as a chain of entries from the root down to it, each indented by its depth,
 * followed by its subfolders one level deeper, sorted and without hidden names. setPath reads the
 * subfolders before it clears anything, so a folder that cannot be listed leaves the previous
 * entries and path in place. Each entry keeps its full path and its depth as item data, and
 * openCurrent lists the current entry's path through setPath. A double click on an entry or a
 * plain Enter raises Open without opening anything itself, and LostFocus is raised only when the
 * focus moves to another control of the same window.
 */
#include "folderlist.h"

#include "controlmessages.h"
#include "fileservice.h"
#include "focusleaving.h"
#include "nativename.h"
#include "pathnames.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Each entry keeps the folder it opens and its depth below the root.
constexpr int PathRole = Qt::UserRole;
// The subfolders take the chain's length as their depth, one level below the folder shown.
constexpr int DepthRole = Qt::UserRole + 1;

// Draws an entry shifted right by its depth, so the chain reads as a tree.
class DepthDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        // Only the left edge moves, so icon and text shift together: depth 2 starts 24 pixels in.
        shifted.rect.setLeft(shifted.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The hint widens by the same indent, so the shifted text keeps its room.
        size.rwidth() += indent(index);
        return size;
    }

private:
    static int indent(const QModelIndex &index) { return 12 * index.data(DepthRole).toInt(); }
};

// The folders from the root down to `folder` (a full path), the root first.
QStringList folderChain(const QString &folder)
{
    QStringList chain;
    QString current = folder;
    for (;;) {
        chain.prepend(current);
        const QString parent = QFileInfo(current).path();
        // A root is its own parent and a relative path ends at ".", which stops the climb:
        // "/home/a" gives "/", "/home", "/home/a".
        if (parent == current || parent.isEmpty() || parent == QLatin1String("."))
            break;
        current = parent;
    }
    return chain;
}

// The text of a chain entry: the root as written, every other folder by its name.
QString entryName(const QString &folder)
{
    const QString name = QFileInfo(folder).fileName();
    // A root has no file name, so it is shown as written, with the platform's separators.
    return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

} // namespace

FolderList::FolderList(FileService &files, QWidget *parent) : QListWidget(parent), m_files(files)
{
    setItemDelegate(new DepthDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString FolderList::Path() const
{
    return m_path;
}

Status FolderList::setPath(const QString &path)
{
    const QString folder = FullFolderPath(path);
    if (folder.isEmpty())
        return Status::failure(ControlMessages::noFolderToOpen());
    Result<QStringList> subFolders = m_files.listFolders(folder);
    if (!subFolders)
        return Status::failure(subFolders.error());

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The entries are cleared only once the subfolders were read, so a failure above keeps the old
    // list.
    clear();
    const QStringList chain = folderChain(folder);
    for (int depth = 0; depth < chain.size(); ++depth) {
        auto *entry = new QListWidgetItem(openIcon, ReadableName(entryName(chain.at(depth))), this);
        entry->setData(PathRole, chain.at(depth));
        entry->setData(DepthRole, depth);
    }
    // The last chain entry is the folder itself, taken before the subfolders are appended after
    // it.
    QListWidgetItem *const currentFolder = item(count() - 1);
    const QStringList names = SortNames(std::move(subFolders).value());
    for (const QString &name : names) {
        if (IsHiddenName(name))
            continue;
        auto *entry = new QListWidgetItem(closedIcon, ReadableName(name), this);
        entry->setData(PathRole, QDir::cleanPath(JoinPath(folder, name)));
        entry->setData(DepthRole, int(chain.size()));
    }
    setCurrentItem(currentFolder);
    scrollToItem(currentFolder);

    // Reading the same folder again rebuilds the entries without raising Change.
    const bool changed = folder != m_path;
    m_path = folder;
    if (changed)
        Q_EMIT Change();
    return {};
}

Status FolderList::openCurrent()
{
    const QListWidgetItem *entry = currentItem();
    return setPath(entry ? entry->data(PathRole).toString() : QString());
}

void FolderList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A double click beside every entry, or with another button, gets the base class's
        // handling.
        if (QListWidgetItem *entry = itemAt(event->position().toPoint())) {
            event->accept();
            setCurrentItem(entry);
            Q_EMIT Open();
            return;
        }
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is ignored, so the keypad's Enter counts; Enter with Shift, Ctrl or Alt goes
    // to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (currentItem()) {
            event->accept();
            Q_EMIT Open();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::focusOutEvent(QFocusEvent *event)
{
    // The base class handles the focus loss first; LostFocus follows only for a move within the
    // window.
    QListWidget::focusOutEvent(event);
    if (FocusWentToAnotherControl(*event, *this))
        Q_EMIT LostFocus();
}
