#include "imagebox.h"

#include "filedrag.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The picture under the pointer while it is dragged, at most this many pixels a side.
constexpr int dragImageSide = 96;

} // namespace

ImageBox::ImageBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

PictureRef ImageBox::Picture() const
{
    return m_picture;
}

void ImageBox::setPicture(PictureRef picture)
{
    m_picture = std::move(picture);
    m_image = QImage();
    m_message.clear();
    if (!m_stretch)
        takeNaturalSize();
    update();
}

void ImageBox::setImage(const QImage &image)
{
    m_image = image;
    m_message.clear();
    update();
}

QImage ImageBox::image() const
{
    if (!m_image.isNull())
        return m_image;
    return m_picture ? m_picture->thumbnail() : QImage();
}

void ImageBox::setMessage(const QString &message)
{
    m_message = message;
    update();
}

QString ImageBox::message() const
{
    return m_message;
}

QString ImageBox::picturePath() const
{
    return m_picturePath;
}

void ImageBox::setPicturePath(const QString &path)
{
    m_picturePath = path;
}

bool ImageBox::Stretch() const
{
    return m_stretch;
}

void ImageBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    if (!m_stretch)
        takeNaturalSize();
    update();
}

void ImageBox::setLeft(float left)
{
    m_placement.Left = left;
    placeWidget();
}

void ImageBox::setTop(float top)
{
    m_placement.Top = top;
    placeWidget();
}

void ImageBox::setWidth(float width)
{
    m_placement.Width = width;
    placeWidget();
}

void ImageBox::setHeight(float height)
{
    m_placement.Height = height;
    placeWidget();
}

void ImageBox::place(const ImagePlacement &placement)
{
    m_placement = placement;
    placeWidget();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage image = this->image();
    if (image.isNull()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image, QRectF(image.rect()));
    if (!m_message.isEmpty())
        drawOverFoot(painter, m_message);
}

// `text` in light letters on a darkened band across the foot of the image, as tall as its lines.
void ImageBox::drawOverFoot(QPainter &painter, const QString &text)
{
    constexpr int margin = 4;
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QRect lines =
        painter.fontMetrics().boundingRect(rect().adjusted(margin, 0, -margin, 0), flags, text);
    const int bandHeight = qMin(lines.height() + 2 * margin, height());
    const QRect band(0, height() - bandHeight, width(), bandHeight);
    painter.fillRect(band, QColor(0, 0, 0, 160));
    painter.setPen(Qt::white);
    painter.drawText(band.adjusted(margin, 0, -margin, 0), flags, text);
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPoint = event->position().toPoint();
    event->accept();
}

void ImageBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) || m_picturePath.isEmpty() ||
        !IsDragDistance(m_pressPoint, event->position().toPoint())) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // A drag, not a click: the release goes to the drag, and raises no Click.
    event->accept();
    m_pressed = false;
    offerDrag(FileDragData(m_picturePath));
}

void ImageBox::offerDrag(std::unique_ptr<QMimeData> data)
{
    const QImage shown = image();
    QPixmap dragged;
    if (!shown.isNull())
        dragged = QPixmap::fromImage(shown.scaled(dragImageSide, dragImageSide, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation));
    RunFileDrag(*this, std::move(data), dragged);
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT Click();
}

// The widget takes the fractional geometry, each value rounded to the nearest pixel; in double
// precision, where adding the half cannot round up a value just below it.
void ImageBox::placeWidget()
{
    setGeometry(qRound(double(m_placement.Left)), qRound(double(m_placement.Top)),
                qRound(double(m_placement.Width)), qRound(double(m_placement.Height)));
}

// Without stretching the control is as large as its picture drawn unscaled.
void ImageBox::takeNaturalSize()
{
    if (!m_picture)
        return;
    const QSize natural = m_picture->size();
    m_placement.Width = float(natural.width());
    m_placement.Height = float(natural.height());
    placeWidget();
}
