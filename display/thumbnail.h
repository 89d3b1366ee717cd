#pragma once

#include "imageplacement.h"
#include "picture.h"

#include <QSize>
#include <QSizeF>
#include <QString>

class ImageBox;
class QLabel;

// The thumbnail box of the catalog window, in pixels.
inline constexpr float thumbnailLeft = 8;
inline constexpr float thumbnailTop = 56;
inline constexpr float thumbnailSide = 201;
inline constexpr ImagePlacement thumbnailBox{thumbnailLeft, thumbnailTop, thumbnailSide,
                                             thumbnailSide};

// Where a picture of intrinsic size `pictureSize` goes in the thumbnail box: as large as fits,
// aspect ratio kept, centred along its shorter side. A picture without size is a square.
[[nodiscard]] ImagePlacement FitThumbnail(QSize pictureSize);

// The caption of the size label for a picture of natural size `naturalSize`: "640 x 480".
[[nodiscard]] QString FormatPictureSize(QSizeF naturalSize);

// The bound a thumbnail is decoded to for `image`: the box in the screen's pixels, not the
// window's logical ones.
[[nodiscard]] QSize ThumbnailBound(const ImageBox &image);

// Loads the picture at `path` into `image` and fits it into the thumbnail box, writing its size
// as seen into `sizeLabel`. What cannot be shown is said in place, never reported: `image` tells
// why in the whole box and `sizeLabel` gives the size when the file's header did; a picture shown
// in part says what is missing over its foot.
void ShowThumbnail(PictureLoader &loader, const QString &path, ImageBox &image, QLabel &sizeLabel);

// The steps of ShowThumbnail for a picture decoded elsewhere. While it decodes, `image` shows an
// empty box over the whole thumbnail box, and `sizeLabel` the size the file's header gives.
void ShowThumbnailAwaited(ImageBox &image);
void ShowPictureSize(const Result<QSize> &size, QLabel &sizeLabel);
// Once decoded, as ShowThumbnail shows it.
void ShowLoadedThumbnail(const Result<PictureRef> &loaded, ImageBox &image, QLabel &sizeLabel);
