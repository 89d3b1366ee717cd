#pragma once

#include "imageplacement.h"
#include "result.h"

#include <QString>

class ImageBox;
class PictureLoader;
class QLabel;

// The thumbnail box of the catalog window, in pixels.
inline constexpr float thumbnailLeft = 8;
inline constexpr float thumbnailTop = 56;
inline constexpr float thumbnailSide = 201;

// Where a picture of intrinsic size `width` x `height` goes in the thumbnail box: as large as
// fits, aspect ratio kept, centred along its shorter side. A picture without size is a square.
[[nodiscard]] ImagePlacement FitThumbnail(int width, int height);

// The caption of the size label: "640 x 480".
[[nodiscard]] QString FormatPictureSize(float width, float height);

// Loads the picture at `path` into `image` and fits it into the thumbnail box, writing its natural
// size into `sizeLabel`. On failure `image` shows that the picture could not be loaded.
Status ShowThumbnail(PictureLoader &loader, const QString &path, ImageBox &image,
                     QLabel &sizeLabel);
