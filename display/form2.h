#pragma once

#include "picture.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

class ImageBox;

// The zoom view: one picture as large as the screen allows, in a window that a click on the
// picture, Escape, Enter or Space hides again. It measures in pixels; its position and size are
// those of its outer frame, title bar and borders included (`frameGeometry()`), in desktop
// coordinates.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    // Sizes the window so that its outer frame, title bar and borders included, is `outerSize`.
    void setOuterSize(QSize outerSize);

    // Shows the window in front of the others, taking the keyboard so that Escape closes it at
    // once; one already open is brought there.
    void showInFront();

    // Hides the window; it keeps its picture and layout for the next zoom. The keyboard goes back
    // to the window that had it when the view was shown.
    void Image1_Click();

    ImageBox *Image1 = nullptr;

protected:
    // Escape, Enter and Space close the view as a click on the picture does.
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QMargins frameMargins() const;
    void keepOuterSize();

    // The outer size last set; kept when the window system reports the frame later.
    std::optional<QSize> m_outerSize;
    // The window that had the keyboard when the view was shown.
    QPointer<QWidget> m_opener;
};

// Shows `picture` in `form`, sized and centred on the screen whose geometry in the desktop, in
// pixels, is `screen`. A missing picture, one without size and one without a thumbnail show
// nothing. The picture is decoded
// anew at the size it is shown at; when that fails its thumbnail is shown stretched, and says so
// over its foot. A picture shown in part says what is missing there too.
void ShowZoom(Form2 &form, const PictureRef &picture, const QRect &screen);
