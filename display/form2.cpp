#include "form2.h"

#include "displaymessages.h"
#include "imagebox.h"
#include "twips.h"
#include "zoom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

// The window as designed, in twips: its client area, and its image before the first zoom.
constexpr QSizeF designClientSize(4890, 4410);
constexpr QRectF designImage(480, 360, 3255, 3375);

} // namespace

Form2::Form2(QWidget *parent)
    // A tool window: a title bar without minimise and maximise buttons, and no task bar entry.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"Form2"_s);
    setWindowTitle(tr("Click on image to close"));
    // The title speaks to the mouse; a screen reader hears every way out, a click on the margin
    // around the picture not being one of them.
    setAccessibleName(tr("Zoom view"));
    setAccessibleDescription(tr("The picture, enlarged. A click on the picture, Escape, Enter or "
                                "Space closes the view."));

    QPalette background = palette();
    background.setColor(QPalette::Window,
                        QApplication::palette("QMenu").color(QPalette::WindowText));
    setPalette(background);
    setAutoFillBackground(true);

    const QSizeF dotsPerInch(logicalDpiX(), logicalDpiY());
    // Fixed: only the zoom sizes the window, never the user.
    setFixedSize(TwipsToPixels(designClientSize, dotsPerInch).toSize());

    Image1 = new ImageBox(this);
    Image1->setObjectName(u"Image1"_s);
    const QRectF image = TwipsToPixels(designImage, dotsPerInch);
    Image1->place(
        {float(image.left()), float(image.top()), float(image.width()), float(image.height())});
    connect(Image1, &ImageBox::Click, this, &Form2::Image1_Click);
}

void Form2::setOuterSize(QSize outerSize)
{
    m_outerSize = outerSize;
    keepOuterSize();
}

void Form2::showInFront()
{
    if (QWidget *active = QApplication::activeWindow(); active && active != this)
        m_opener = active;
    if (isVisible())
        raise();
    show();
    activateWindow();
}

void Form2::Image1_Click()
{
    setVisible(false);
    if (m_opener)
        m_opener->activateWindow();
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        Image1_Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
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
    if (!m_outerSize)
        return;
    const QMargins frame = frameMargins();
    setFixedSize(qMax(m_outerSize->width() - frame.left() - frame.right(), 0),
                 qMax(m_outerSize->height() - frame.top() - frame.bottom(), 0));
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

void ShowZoom(Form2 &form, const PictureRef &picture, const QRect &screen)
{
    ImageBox &image = *form.Image1;
    image.setPicture(picture);
    image.setStretch(true);

    // Nothing of a picture without a thumbnail can be shown: the thumbnail box says why.
    const QSize pictureSize = picture ? picture->size() : QSize();
    if (pictureSize.isEmpty() || picture->thumbnail().isNull())
        return;

    form.setOuterSize(ZoomWindowSize(pictureSize, screen.size()).toSize());
    // Centred and laid out by the outer size as the window system applied it.
    const QSize outerSize = form.frameGeometry().size();
    form.move(qRound(screen.left() + (screen.width() - outerSize.width()) / 2.0),
              qRound(screen.top() + (screen.height() - outerSize.height()) / 2.0));
    image.place(ZoomImagePlacement(outerSize));

    // Decoded for the screen's pixels at the size shown, never the whole of a large picture.
    const qreal ratio = image.devicePixelRatioF();
    const QSize bound(qCeil(image.width() * ratio), qCeil(image.height() * ratio));
    Result<QImage> decoded = picture->render(bound);
    if (decoded) {
        image.setImage(std::move(decoded).value());
        if (!picture->problem().isEmpty())
            image.setMessage(DisplayMessages::shownInPart(picture->problem()));
    } else {
        image.setMessage(DisplayMessages::thumbnailOnly(decoded.error()));
    }

    form.update();
    form.showInFront();
}
