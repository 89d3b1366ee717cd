#pragma once

#include "picture.h"

#include <QImage>
#include <QString>
#include <QWidget>

// The image control: shows a shared picture. Its geometry is kept in the window's unit as
// fractional values; `pixelsPerUnit` turns it into pixels (1 for a window measured in pixels).
// With Stretch off the control takes the picture's natural size; with Stretch on it keeps its
// size and scales the picture to fill it.
class ImageBox : public QWidget
{
    Q_OBJECT

public:
    explicit ImageBox(double pixelsPerUnit = 1.0, QWidget *parent = nullptr);

    PictureRef Picture() const;
    void setPicture(PictureRef picture);

    // What is drawn: the picture's thumbnail unless another decoding of it was given.
    void setImage(const QImage &image);
    // The image drawn now: the decoding given to setImage, else the picture's thumbnail.
    QImage image() const;
    // Shown instead of a picture, e.g. when the picture could not be loaded.
    void setMessage(const QString &message);
    QString message() const;

    bool Stretch() const;
    void setStretch(bool stretch);

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float left);
    void setTop(float top);
    void setWidth(float width);
    void setHeight(float height);

Q_SIGNALS:
    void Click();

private:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    void placeWidget();
    void takeNaturalSize();

    double m_pixelsPerUnit;
    PictureRef m_picture;
    QImage m_image;
    QString m_message;
    bool m_stretch = false;
    bool m_pressed = false;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
};
