#pragma once

#include "picture.h"

#include <QtGlobal>

// The picture loader on Qt's image readers. It accepts JPEG, GIF, BMP and TIFF files, recognised
// by their content rather than their extension, and keeps each file open in the picture it
// returns, so that the picture can be decoded again after the file was renamed. The orientation
// tag of a JPEG (EXIF) or a TIFF turns the picture upright. A file's structure is checked before
// decoding, to tell an empty, cut or picture-less file by its reason; a JPEG or a GIF cut short
// shows the part that is there. A TIFF is decoded from its smallest page that serves, and a page of
// the kinds scanners and cameras write a strip at a time, scaled down as it goes
// (DecodeScaledTiff), so that it is never held whole.
class QtPictureLoader : public PictureLoader
{
public:
    // The largest picture accepted, in pixels; a header that claims more is refused before any
    // decoding.
    static constexpr qint64 maxPixels = 250'000'000;

    // The memory one decoding may take, in megabytes: enough for a picture of 100 megapixels
    // decoded whole at four bytes a pixel, for the formats that cannot scale while decoding.
    static constexpr int allocationLimitMB = 512;

    Result<PictureRef> load(const QString &path, QSize thumbnailBound) override;
    Result<QSize> readSize(const QString &path) override;
};
