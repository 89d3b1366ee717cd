#include "zoom.h"

QSizeF ZoomWindowSize(QSize pictureSize, QSizeF screenSize)
{
    // The scale is computed in double precision and each dimension kept in single precision, as
    // every placement of an image is. The dimensions are single-precision variables: GCC 12 at -O2
    // loses a conversion to float written inside the braces that build a QSizeF.
    float width = 0;
    float height = 0;
    const double pictureRatio = double(pictureSize.height()) / pictureSize.width();
    if (pictureRatio > screenSize.height() / screenSize.width()) {
        const double scale = screenSize.height() / pictureSize.height();
        width = float(pictureSize.width() * scale);
        height = float(screenSize.height());
    } else {
        const double scale = screenSize.width() / pictureSize.width();
        width = float(screenSize.width());
        height = float(pictureSize.height() * scale);
    }
    return {width, height};
}

ImagePlacement ZoomImagePlacement(QSizeF windowSize)
{
    return {float(windowSize.width() * 0.05), float(windowSize.height() * 0.02),
            float(windowSize.width() * 0.9), float(windowSize.height() * 0.9)};
}
