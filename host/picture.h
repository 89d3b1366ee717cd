#pragma once

#include "result.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// A loaded picture. It is shared by the image controls that show it and outlives a rename of its
// file: it keeps what it needs to decode the picture again at another size.
class Picture
{
public:
    virtual ~Picture() = default;

    // The natural size in pixels, as the file's header gives it.
    virtual QSize size() const = 0;

    // The picture decoded once, when it was loaded, to fit the bound given to the loader.
    virtual QImage thumbnail() const = 0;

    // The picture decoded anew to fit `bound`, aspect ratio kept; for the zoom view.
    virtual Result<QImage> render(QSize bound) const = 0;
};

using PictureRef = std::shared_ptr<const Picture>;

// Loads ".jpg", ".gif", ".bmp" and ".tif" files.
class PictureLoader
{
public:
    virtual ~PictureLoader() = default;

    // Reads the picture at `path` and decodes it to fit `thumbnailBound` (aspect ratio kept),
    // never at full size when the format can decode a smaller one.
    virtual Result<PictureRef> load(const QString &path, QSize thumbnailBound) = 0;
};
