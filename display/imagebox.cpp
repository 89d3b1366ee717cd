#include "imagebox.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(double pixelsPerUnit, QWidget *parent)
    : QWidget(parent), m_pixelsPerUnit(pixelsPerUnit)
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

float ImageBox::Left() const
{
    return m_left;
}

float ImageBox::Top() const
{
    return m_top;
}

float ImageBox::Width() const
{
    return m_width;
}

float ImageBox::Height() const
{
    return m_height;
}

void ImageBox::setLeft(float left)
{
    m_left = left;
    placeWidget();
}

void ImageBox::setTop(float top)
{
    m_top = top;
    placeWidget();
}

void ImageBox::setWidth(float width)
{
    m_width = width;
    placeWidget();
}

void ImageBox::setHeight(float height)
{
    m_height = height;
    placeWidget();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_message.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        return;
    }
    const QImage image = this->image();
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image, QRectF(image.rect()));
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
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

// The widget's pixels follow the geometry kept in the window's unit.
void ImageBox::placeWidget()
{
    setGeometry(qRound(m_left * m_pixelsPerUnit), qRound(m_top * m_pixelsPerUnit),
                qRound(m_width * m_pixelsPerUnit), qRound(m_height * m_pixelsPerUnit));
}

// Without stretching the control is as large as its picture drawn unscaled.
void ImageBox::takeNaturalSize()
{
    if (!m_picture)
        return;
    const QSize natural = m_picture->size();
    m_width = float(natural.width() / m_pixelsPerUnit);
    m_height = float(natural.height() / m_pixelsPerUnit);
    placeWidget();
}
