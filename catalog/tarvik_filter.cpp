// Finding pictures: the filter box under the file list narrows the list to the pictures whose
// records match, and the label beside it tells how many of how many are shown. The list keeps
// every name; the filter is a view of them, worked out from the records decoded once per listing.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "designfont.h"
#include "drivelist.h"
#include "filelist.h"
#include "foldermodel.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// Watches the filter box for Escape, which shows all pictures again.
class EscapeClears : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !box->text().isEmpty()) {
            box->clear();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void tarvik::createFinding()
{
    // In the free space between the file list and the file name row, beside the picture size.
    const QFont regular = DesignFont();
    filterbox = new QLineEdit(this);
    filterbox->setObjectName(u"filterbox"_s);
    filterbox->setGeometry(216, 273, 169, 20);
    filterbox->setFont(regular);
    filterbox->setClearButtonEnabled(true);
    filterbox->setPlaceholderText(CatalogMessages::filterPlaceholder());
    filterbox->setToolTip(CatalogMessages::filterTip());
    filterbox->installEventFilter(new EscapeClears(filterbox));
    filtercount = new QLabel(this);
    filtercount->setObjectName(u"filtercount"_s);
    filtercount->setGeometry(389, 273, 132, 20);
    filtercount->setFont(regular);
    filtercount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Last in the tab order, outside the cycle that Tab walks: Tab from the drive list still
    // comes back to the file list. Ctrl+F or a click reaches the box.
    QWidget::setTabOrder(Drive1, filterbox);
    filterbox->setFocusPolicy(Qt::ClickFocus);

    findPictures = new QAction(this);
    findPictures->setObjectName(u"findPictures"_s);
    findPictures->setShortcut(QKeySequence::Find);
    findPictures->setShortcutContext(Qt::WindowShortcut);
    addAction(findPictures);

    connect(filterbox, &QLineEdit::textChanged, this, &tarvik::filterbox_Change);
    connect(findPictures, &QAction::triggered, this, &tarvik::findPictures_Triggered);
    // Every new listing (another folder, a change of the folder shown) is counted again, and so
    // is every entry that came or went.
    connect(File1->model(), &QAbstractItemModel::modelReset, this, &tarvik::showFilterCount);
    connect(File1->model(), &QAbstractItemModel::rowsInserted, this, &tarvik::showFilterCount);
    connect(File1->model(), &QAbstractItemModel::rowsRemoved, this, &tarvik::showFilterCount);

    sublist->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sublist, &QWidget::customContextMenuRequested, this, &tarvik::sublist_ContextMenu);
    if (QLineEdit *edit = piclocation->lineEdit()) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, &tarvik::piclocation_ContextMenu);
    }
}

void tarvik::filterbox_Change()
{
    if (m_context->setFilter(ParseFilterText(filterbox->text())))
        applyFilter();
}

void tarvik::findPictures_Triggered()
{
    filterbox->setFocus(Qt::ShortcutFocusReason);
    filterbox->selectAll();
}

void tarvik::showOnlySubject(const QString &subject)
{
    PictureFilter filter = ParseFilterText(filterbox->text());
    if (!filter.subjects.contains(subject))
        filter.subjects.append(subject);
    filterbox->setText(FilterText(filter));
}

void tarvik::showOnlyLocation(const QString &location)
{
    PictureFilter filter = ParseFilterText(filterbox->text());
    filter.location = location;
    filterbox->setText(FilterText(filter));
}

void tarvik::applyFilter()
{
    if (m_context->filter().isEmpty()) {
        File1->setRowFilter({});
    } else {
        File1->setRowFilter([this](const QStringList &names) { return m_context->matching(names); },
                            [this](qsizetype position) { return m_context->matches(position); });
    }
    showFilterCount();
}

void tarvik::showFilterCount()
{
    filtercount->setText(
        File1->isFiltered()
            ? CatalogMessages::filterCount(File1->ListCount(), m_context->folder().names().size())
            : QString());
}
