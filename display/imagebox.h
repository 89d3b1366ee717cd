#pragma once

#include "imageplacement.h"
#include "picture.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// The image control: shows a shared picture. Its geometry is kept in pixels as fractional values,
// rounded only to place the widget. With Stretch off the control takes the picture's natural size;
// with Stretch on it keeps its size and scales the picture to fill it.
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
    void Click();

private:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    void drawOverFoot(QPainter &painter, const QString &text);
    void placeWidget();
    void takeNaturalSize();

    PictureRef m_picture;
    QImage m_image;
    QString m_message;
    bool m_stretch = false;
    bool m_pressed = false;
    ImagePlacement m_placement;
};
