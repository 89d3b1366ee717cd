#pragma once

#include "picture.h"
#include "result.h"

#include <QPointF>
#include <QWidget>

#include <optional>

class ImageBox;

// The zoom view: one picture as large as the screen allows, in a window that a click on the
// picture hides again. The window measures in twips (1/1440 inch); its Left, Top, Width and Height
// describe its outer frame, title bar and borders included, in screen coordinates.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    // Twips in one of the window's pixels: 15 at 96 pixels an inch.
    double twipsPerPixel() const;

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float left);
    void setTop(float top);
    void setWidth(float width);
    void setHeight(float height);

    // Hides the window; it keeps its picture and layout for the next zoom.
    void Image1_Click();

    ImageBox *Image1 = nullptr;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QMargins frameMargins() const;
    void keepOuterSize();

    double m_twipsPerPixel;
    // The outer size last set, in pixels; kept when the window system reports the frame later.
    std::optional<int> m_outerWidth;
    std::optional<int> m_outerHeight;
};

// Shows `picture` in `form`, sized and centred on a screen of `SW` x `SH` twips. A missing picture
// or one without size shows nothing. The picture is decoded anew at the size it is shown at; when
// that fails its thumbnail is shown stretched and the failure is returned for the caller to report.
// `screenOrigin` is the screen's top left corner in the desktop, in twips, for a screen other than
// the first.
Status ShowZoom(Form2 &form, const PictureRef &picture, float SW, float SH,
                QPointF screenOrigin = {});
