/*
 * Puts a picture into the catalog window's thumbnail box and writes its size into a label.
 * ShowThumbnail loads on the calling thread and passes the result to ShowLoadedThumbnail. When
 * decoding happens elsewhere, ShowThumbnailAwaited shows an empty box, ShowPictureSize gives the
 * header's size, and ShowLoadedThumbnail finishes once decoded.
 */
#include "thumbnail.h"

#include "displaymessages.h"
#include "imagebox.h"
#include "picture.h"

#include <QLabel>
#include <QLocale>
#include <QtMath>

ImagePlacement FitThumbnail(QSize pictureSize)
{
    // A picture that reports no size is fitted as a square.
    const QSizeF size = pictureSize.isEmpty() ? QSizeF(100, 100) : QSizeF(pictureSize);
    // Taller than wide fills the box's height and is centred across it: 400 x 800 gives width
    // 100.5 and left 8 + (201 - 100.5) / 2 = 58.25.
    if (size.height() > size.width()) {
        const auto width = float(thumbnailSide * size.width() / size.height());
        return {float(thumbnailLeft + (thumbnailSide - double(width)) / 2), thumbnailTop, width,
                thumbnailSide};
    }
    // Wide and square pictures fill the box's width and are centred down it.
    const auto height = float(thumbnailSide * size.height() / size.width());
    return {thumbnailLeft, float(thumbnailTop + (thumbnailSide - double(height)) / 2),
            thumbnailSide, height};
}

QString FormatPictureSize(QSizeF naturalSize)
{
    QLocale locale = QLocale::system();
    // Without the separator, 1920 reads "1920", not "1,920".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(naturalSize.width(), 'g', 7) + QStringLiteral(" x ") +
           locale.toString(naturalSize.height(), 'g', 7);
}

QSize ThumbnailBound(const ImageBox &image)
{
    // Rounded up so the bound is never below the box: a ratio of 1.5 gives 301.5, hence 302.
    const int side = qCeil(thumbnailSide * image.devicePixelRatioF());
    return {side, side};
}

void ShowThumbnail(PictureLoader &loader, const QString &path, ImageBox &image, QLabel &sizeLabel)
{
    ShowLoadedThumbnail(loader.load(path, ThumbnailBound(image)), image, sizeLabel);
}

void ShowThumbnailAwaited(ImageBox &image)
{
    image.setStretch(true);
    image.setPicture({});
    image.place(thumbnailBox);
    image.setVisible(true);
}

void ShowPictureSize(const Result<QSize> &size, QLabel &sizeLabel)
{
    sizeLabel.setText(size ? FormatPictureSize(QSizeF(*size))
                           : DisplayMessages::pictureSizeUnknown());
}

void ShowLoadedThumbnail(const Result<PictureRef> &loaded, ImageBox &image, QLabel &sizeLabel)
{
    image.setVisible(false);
    // Stretch is off here so that setPicture below resizes the control to the picture's natural
    // size.
    image.setStretch(false);

    const PictureRef picture = loaded ? loaded.value() : PictureRef();
    if (!picture || picture->thumbnail().isNull()) {
        image.setPicture({});
        // Set after setPicture, which clears the message.
        image.setMessage(
            DisplayMessages::cannotShowPicture(picture ? picture->problem() : loaded.error()));
        image.setStretch(true);
        image.place(thumbnailBox);
        sizeLabel.setText(picture ? FormatPictureSize(QSizeF(picture->size()))
                                  : DisplayMessages::pictureSizeUnknown());
        image.setVisible(true);
        return;
    }
    image.setPicture(picture);

    // Unstretched, the control has the picture's natural size.
    sizeLabel.setText(FormatPictureSize(QSizeF(image.Width(), image.Height())));

    // Stretch goes on before placing, so the fitted size is kept and the picture is scaled into
    // it.
    image.setStretch(true);
    image.place(FitThumbnail(picture->size()));
    // Also set after setPicture, which would otherwise clear it.
    if (!picture->problem().isEmpty())
        image.setMessage(DisplayMessages::shownInPart(picture->problem()));

    image.setVisible(true);
}
