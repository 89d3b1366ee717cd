#include "thumbnail.h"

#include "displaymessages.h"
#include "imagebox.h"
#include "picture.h"

#include <QLabel>
#include <QLocale>
#include <QtMath>

ImagePlacement FitThumbnail(int width, int height)
{
    double w = width;
    double h = height;
    if (width <= 0 || height <= 0) {
        w = 100;
        h = 100;
    }
    ImagePlacement placement;
    if (h > w) {
        placement.Height = thumbnailSide;
        placement.Width = float(thumbnailSide * w / h);
        placement.Left = float(thumbnailLeft + (thumbnailSide - double(placement.Width)) / 2);
        placement.Top = thumbnailTop;
    } else {
        placement.Width = thumbnailSide;
        placement.Height = float(thumbnailSide * h / w);
        placement.Left = thumbnailLeft;
        placement.Top = float(thumbnailTop + (thumbnailSide - double(placement.Height)) / 2);
    }
    return placement;
}

QString FormatPictureSize(float width, float height)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(width, 'g', 7) + QStringLiteral(" x ") + locale.toString(height, 'g', 7);
}

Status ShowThumbnail(PictureLoader &loader, const QString &path, ImageBox &image, QLabel &sizeLabel)
{
    image.setVisible(false);
    image.setStretch(false);

    // Decoded for the screen's pixels, not the window's logical ones.
    const int side = qCeil(thumbnailSide * image.devicePixelRatioF());
    Result<PictureRef> loaded = loader.load(path, QSize(side, side));
    if (!loaded) {
        image.setPicture({});
        image.setMessage(DisplayMessages::cannotShowPicture());
        image.setStretch(true);
        image.setWidth(thumbnailSide);
        image.setHeight(thumbnailSide);
        image.setLeft(thumbnailLeft);
        image.setTop(thumbnailTop);
        sizeLabel.setText(DisplayMessages::pictureSizeUnknown());
        image.setVisible(true);
        return Status::failure(loaded.error());
    }
    image.setPicture(loaded.value());

    const int height = image.Picture()->size().height();
    const int width = image.Picture()->size().width();
    sizeLabel.setText(FormatPictureSize(image.Width(), image.Height()));

    image.setStretch(true);
    const ImagePlacement fit = FitThumbnail(width, height);
    const bool taller = width > 0 && height > 0 && height > width;
    if (taller) {
        image.setHeight(fit.Height);
        image.setWidth(fit.Width);
        image.setLeft(float(thumbnailLeft + (thumbnailSide - double(image.Width())) / 2));
        image.setTop(fit.Top);
    } else {
        image.setWidth(fit.Width);
        image.setHeight(fit.Height);
        image.setLeft(fit.Left);
        image.setTop(float(thumbnailTop + (thumbnailSide - double(image.Height())) / 2));
    }

    image.setVisible(true);
    return {};
}
