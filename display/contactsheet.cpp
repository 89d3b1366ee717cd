#include "contactsheet.h"

#include "displaymessages.h"
#include "filelist.h"
#include "nativename.h"
#include "picturerecord.h"
#include "thumbnailpool.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Around each thumbnail, and between it and its title.
constexpr int margin = 6;

// The title of the picture `name`, or none where its name holds no record.
QString titleOf(const QString &name)
{
    const QString readable = ReadableName(name);
    if (!SplitExtension(readable).first.contains(recordSeparator))
        return QString();
    return ParseFileName(readable, recordSeparator).title;
}

} // namespace

// The grid: a list in icon mode that tells when the user, rather than the program, changed the
// selection.
class SheetView : public QListView
{
public:
    using QListView::QListView;

    std::function<void()> userChose;

protected:
    // As in the list: the only picture selected stays selected until another is chosen.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override
    {
        return KeepingOnlySelection(QListView::selectionCommand(index, event), index,
                                    *selectionModel());
    }
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        QListView::selectionChanged(selected, deselected);
        m_touched = true;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_touched = false;
        // Only the left button chooses, and only a picture: a press between the cells or a band
        // dragged over them would leave the list without a selection.
        if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
            event->accept();
            return;
        }
        QListView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!indexAt(event->position().toPoint()).isValid()) {
            event->accept();
            return;
        }
        QListView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QListView::mouseReleaseEvent(event);
        tell();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        m_touched = false;
        QListView::keyPressEvent(event);
        tell();
    }

private:
    void tell()
    {
        if (m_touched && userChose)
            userChose();
        m_touched = false;
    }

    bool m_touched = false;
};

// Draws a cell: the thumbnail upright in a square, centred, and the title under it; "no record",
// dimmed, for a name that holds none.
class SheetDelegate : public QStyledItemDelegate
{
public:
    SheetDelegate(ThumbnailPool &pool, std::function<QString(const QString &)> pathOf,
                  const ContactSheet &sheet)
        : QStyledItemDelegate(const_cast<ContactSheet *>(&sheet)), m_pool(pool),
          m_pathOf(std::move(pathOf)), m_sheet(sheet)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int size = m_sheet.thumbnailSize();
        return {size + 2 * margin, size + 2 * margin + option.fontMetrics.height()};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        cell.icon = QIcon();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

        const int size = m_sheet.thumbnailSize();
        const QRect square(option.rect.left() + (option.rect.width() - size) / 2,
                           option.rect.top() + margin, size, size);
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QString name = index.data(Qt::UserRole).toString();
        const ThumbnailPool::Thumb *thumb =
            m_pool.thumbnail(m_pathOf(name), int(std::ceil(size * ratio)));
        if (thumb && !thumb->image.isNull()) {
            // Drawn at the screen's pixels, into its size in the window's units.
            const QSizeF shown = QSizeF(thumb->image.size()) / ratio;
            const QRectF target(square.left() + (square.width() - shown.width()) / 2,
                                square.top() + (square.height() - shown.height()) / 2,
                                shown.width(), shown.height());
            painter->drawImage(target, thumb->image);
        } else {
            // Awaited, or not to be shown: a frame, crossed for a picture that cannot be shown.
            painter->save();
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawRect(square.adjusted(0, 0, -1, -1));
            if (thumb) {
                painter->drawLine(square.topLeft(), square.bottomRight());
                painter->drawLine(square.topRight(), square.bottomLeft());
            }
            painter->restore();
        }

        const QString title = titleOf(name);
        const QRect line(option.rect.left() + margin, square.bottom() + margin,
                         option.rect.width() - 2 * margin, option.fontMetrics.height());
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (title.isEmpty())
            ink = option.palette.color(QPalette::Disabled, QPalette::Text);
        painter->setPen(ink);
        const QString shown = title.isEmpty() ? DisplayMessages::noRecord() : title;
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                          option.fontMetrics.elidedText(shown, Qt::ElideRight, line.width()));
        painter->restore();
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString name = index.data(Qt::UserRole).toString();
        const ThumbnailPool::Thumb *thumb = m_pool.thumbnail(
            m_pathOf(name), int(std::ceil(m_sheet.thumbnailSize() * view->devicePixelRatioF())));
        QString tip = ReadableName(name);
        if (thumb && !thumb->problem.isEmpty())
            tip += u'\n' + DisplayMessages::cannotShowPicture(thumb->problem);
        QToolTip::showText(event->globalPos(), tip, view);
        return true;
    }

private:
    ThumbnailPool &m_pool;
    std::function<QString(const QString &)> m_pathOf;
    const ContactSheet &m_sheet;
};

ContactSheet::ContactSheet(QAbstractItemModel &pictures, QItemSelectionModel &selection,
                           ThumbnailPool &pool, std::function<QString(const QString &name)> pathOf,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_pool(pool), m_grid(new SheetView(this))
{
    setObjectName(u"contactSheet"_s);
    setWindowTitle(DisplayMessages::contactSheetTitle());
    m_grid->setObjectName(u"sheet"_s);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new SheetDelegate(pool, std::move(pathOf), *this));
    m_grid->setModel(&pictures);
    m_grid->setSelectionModel(&selection);
    m_grid->userChose = [this] { Q_EMIT chosen(); };
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &ContactSheet::opened);
    m_grid->installEventFilter(this);
    // A thumbnail decoded is drawn where its picture is in sight.
    connect(&pool, &ThumbnailPool::decoded, m_grid->viewport(), qOverload<>(&QWidget::update));
    // The list shown afresh (many pictures changed at once) keeps the picture at the top in
    // sight, as the list itself does.
    connect(&pictures, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex top = m_grid->indexAt(QPoint(margin, margin));
        m_topName = top.isValid() ? top.data(Qt::UserRole).toString() : QString();
    });
    connect(&pictures, &QAbstractItemModel::modelReset, this, [this, &pictures] {
        if (m_topName.isEmpty())
            return;
        for (int row = 0; row < pictures.rowCount(); ++row) {
            const QModelIndex index = pictures.index(row, 0);
            if (index.data(Qt::UserRole).toString() == m_topName) {
                m_grid->scrollTo(index, QAbstractItemView::PositionAtTop);
                break;
            }
        }
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    layOut();
    resize(900, 640);
}

int ContactSheet::thumbnailSize() const
{
    return m_size;
}

void ContactSheet::setThumbnailSize(int size)
{
    const int bounded = std::clamp(size, smallest, largest);
    if (bounded == m_size)
        return;
    m_size = bounded;
    layOut();
    m_grid->doItemsLayout();
}

QListView *ContactSheet::grid() const
{
    return m_grid;
}

void ContactSheet::layOut()
{
    const int line = fontMetrics().height();
    m_grid->setGridSize(QSize(m_size + 2 * margin, m_size + 2 * margin + line + margin));
    // About two screens of requests may wait: those of rows scrolled further away are dropped.
    const QSize cell = m_grid->gridSize();
    const QSize area = m_grid->viewport()->size();
    const int inSight =
        std::max(1, area.width() / cell.width()) * std::max(1, area.height() / cell.height() + 1);
    m_pool.setMostWaiting(2 * inSight);
    // Three screens of thumbnails are held, at the screen's pixels: fewer would push out those in
    // sight as new ones come, and the grid would never settle.
    const qint64 pixels = qint64(std::ceil(m_size * devicePixelRatioF()));
    m_pool.setMostBytes(
        std::clamp<qint64>(3 * inSight * pixels * pixels * 4, qint64(64) << 20, qint64(192) << 20));
}

void ContactSheet::stepSize(bool larger)
{
    const int before = m_size;
    setThumbnailSize(larger ? m_size * 5 / 4 : m_size * 4 / 5);
    if (m_size != before)
        Q_EMIT thumbnailSizeChanged(m_size);
}

bool ContactSheet::takeKey(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        Q_EMIT opened();
        return true;
    }
    if (key.modifiers() & Qt::ControlModifier) {
        if (key.key() == Qt::Key_Plus || key.key() == Qt::Key_Equal) {
            stepSize(true);
            return true;
        }
        if (key.key() == Qt::Key_Minus) {
            stepSize(false);
            return true;
        }
    }
    return false;
}

void ContactSheet::keyPressEvent(QKeyEvent *event)
{
    if (!takeKey(*event))
        QWidget::keyPressEvent(event);
}

bool ContactSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The grid would take Enter, and the keys of the sizes as a search by name.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        takeKey(*static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_grid->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A step for each notch of a wheel; a touchpad's small movements add up to one.
            m_wheel += wheel->angleDelta().y();
            for (; m_wheel >= 120; m_wheel -= 120)
                stepSize(true);
            for (; m_wheel <= -120; m_wheel += 120)
                stepSize(false);
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        layOut();
    return QWidget::eventFilter(watched, event);
}
