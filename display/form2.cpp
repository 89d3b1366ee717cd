#include "form2.h"

#include "imagebox.h"
#include "zoom.h"

#include <QApplication>
#include <QPalette>
#include <QtMath>

using namespace Qt::StringLiterals;

Form2::Form2(QWidget *parent)
    // A tool window: a title bar without minimise and maximise buttons, and no task bar entry.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_twipsPerPixel(1440.0 / logicalDpiX())
{
    setObjectName(u"Form2"_s);
    setWindowTitle(tr("Click on image to close"));

    QPalette background = palette();
    background.setColor(QPalette::Window,
                        QApplication::palette("QMenu").color(QPalette::WindowText));
    setPalette(background);
    setAutoFillBackground(true);

    // Fixed: only the zoom sizes the window, never the user.
    setFixedSize(qRound(4890 / m_twipsPerPixel), qRound(4410 / m_twipsPerPixel));

    Image1 = new ImageBox(1 / m_twipsPerPixel, this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setLeft(480);
    Image1->setTop(360);
    Image1->setWidth(3255);
    Image1->setHeight(3375);
    connect(Image1, &ImageBox::Click, this, &Form2::Image1_Click);
}

double Form2::twipsPerPixel() const
{
    return m_twipsPerPixel;
}

float Form2::Left() const
{
    return float(frameGeometry().x() * m_twipsPerPixel);
}

float Form2::Top() const
{
    return float(frameGeometry().y() * m_twipsPerPixel);
}

float Form2::Width() const
{
    return float(frameGeometry().width() * m_twipsPerPixel);
}

float Form2::Height() const
{
    return float(frameGeometry().height() * m_twipsPerPixel);
}

void Form2::setLeft(float left)
{
    move(qRound(left / m_twipsPerPixel), frameGeometry().y());
}

void Form2::setTop(float top)
{
    move(frameGeometry().x(), qRound(top / m_twipsPerPixel));
}

void Form2::setWidth(float width)
{
    m_outerWidth = qRound(width / m_twipsPerPixel);
    keepOuterSize();
}

void Form2::setHeight(float height)
{
    m_outerHeight = qRound(height / m_twipsPerPixel);
    keepOuterSize();
}

void Form2::Image1_Click()
{
    setVisible(false);
}

void Form2::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    keepOuterSize();
}

void Form2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepOuterSize();
}

void Form2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepOuterSize();
}

// Fits the client area into the outer size last set. The window system reports the frame only
// once the window is shown, so the first zoom is fitted again when it does.
void Form2::keepOuterSize()
{
    const QMargins frame = frameMargins();
    if (m_outerWidth)
        setFixedWidth(qMax(*m_outerWidth - frame.left() - frame.right(), 0));
    if (m_outerHeight)
        setFixedHeight(qMax(*m_outerHeight - frame.top() - frame.bottom(), 0));
}

// The title bar and borders around the client area, as the window system reports them; none
// before the window was first shown.
QMargins Form2::frameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

Status ShowZoom(Form2 &form, const PictureRef &picture, float SW, float SH, QPointF screenOrigin)
{
    ImageBox &image = *form.Image1;
    image.setPicture(picture);
    image.setStretch(true);

    const int H = picture ? picture->size().height() : 0;
    const int W = picture ? picture->size().width() : 0;
    if (H <= 0 || W <= 0)
        return {};

    const ZoomSize size = ZoomWindowSize(W, H, SW, SH);
    if (ZoomFillsHeight(W, H, SW, SH)) {
        form.setHeight(size.Height);
        form.setWidth(size.Width);
    } else {
        form.setWidth(size.Width);
        form.setHeight(size.Height);
    }
    form.setTop(float(screenOrigin.y() + (double(SH) - form.Height()) / 2));
    form.setLeft(float(screenOrigin.x() + (double(SW) - form.Width()) / 2));

    // Each value from the window's outer size as it stands just before it is set.
    const auto placement = [&form] { return ZoomImagePlacement(form.Width(), form.Height()); };
    image.setLeft(placement().Left);
    image.setTop(placement().Top);
    image.setWidth(placement().Width);
    image.setHeight(placement().Height);

    // Decoded for the screen's pixels at the size shown, never the whole of a large picture.
    const qreal ratio = image.devicePixelRatioF();
    const QSize bound(qCeil(image.width() * ratio), qCeil(image.height() * ratio));
    Status status;
    Result<QImage> decoded = picture->render(bound);
    if (decoded)
        image.setImage(std::move(decoded).value());
    else
        status = Status::failure(decoded.error()); // the thumbnail stays, stretched

    form.update();
    // A window shown afresh comes up in front; one already open is brought there.
    if (form.isVisible())
        form.raise();
    form.show();
    return status;
}
