#pragma once

#include "imageplacement.h"

#include <QSize>
#include <QSizeF>

// The zoom window's outer size, title bar and borders included, for a picture of intrinsic size
// `pictureSize` (neither dimension zero) on a screen of `screenSize` pixels: the picture's aspect
// ratio, filling the screen's height when the picture is relatively taller than the screen, its
// width otherwise. A picture smaller than the screen is enlarged as well.
[[nodiscard]] QSizeF ZoomWindowSize(QSize pictureSize, QSizeF screenSize);

// Where the zoomed image goes in a window of outer size `windowSize`: the same fraction of both
// dimensions, so that it keeps the window's aspect ratio.
[[nodiscard]] ImagePlacement ZoomImagePlacement(QSizeF windowSize);
