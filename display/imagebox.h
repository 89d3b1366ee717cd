#pragma once

#include "imageplacement.h"
#include "picture.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class QMimeData;
class QPainter;

// The image control: shows a shared picture. Its geometry is kept in pixels as fractional values,
// rounded only to place the widget. With Stretch off the control takes the picture's natural size;
// with Stretch on it keeps its size and scales the picture to fill it. Told the picture's file, it
// offers that file to other programs when the picture is dragged out of it.
class ImageBox : public QWidget
{
    Q_OBJECT

public:
    explicit ImageBox(QWidget *parent = nullptr);

    PictureRef Picture() const;
    void setPicture(PictureRef picture);

    // What is drawn: the picture's thumbnail unless another decoding of it was given.
    void setImage(const QImage &image);
    // The image drawn now: the decoding given to setImage, else the picture's thumbnail.
    QImage image() const;
    // A sentence shown in the picture's place when there is nothing to draw, e.g. why the picture
    // cannot be shown; over the foot of the image when there is, e.g. what is missing of it. A new
    // picture or image clears it.
    void setMessage(const QString &message);
    QString message() const;

    // The file of the picture shown, as a full path: what a drag out of the box offers. Empty,
    // the default, when there is nothing to drag. Kept apart from the picture, which comes later
    // from another thread and knows no file name.
    QString picturePath() const;
    void setPicturePath(const QString &path);

    bool Stretch() const;
    void setStretch(bool stretch);

    float Left() const { return m_placement.Left; }
    float Top() const { return m_placement.Top; }
    float Width() const { return m_placement.Width; }
    float Height() const { return m_placement.Height; }
    void setLeft(float left);
    void setTop(float top);
    void setWidth(float width);
    void setHeight(float height);
    // Left, Top, Width and Height at once.
    void place(const ImagePlacement &placement);

Q_SIGNALS:
    // A click of the left button; a press that becomes a drag is none.
    void Click();

protected:
    // Offers `data`, the picture dragged out of the box, to other programs; returns once it is
    // dropped or given up.
    virtual void offerDrag(std::unique_ptr<QMimeData> data);

private:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    void drawOverFoot(QPainter &painter, const QString &text);
    void placeWidget();
    void takeNaturalSize();

    PictureRef m_picture;
    QImage m_image;
    QString m_message;
    QString m_picturePath;
    bool m_stretch = false;
    // The left button is down, and where it went down.
    bool m_pressed = false;
    QPoint m_pressPoint;
    ImagePlacement m_placement;
};
