#pragma once

#include "result.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// A loaded picture. It is shared by the image controls that show it and outlives a rename of its
// file: it keeps what it needs to decode the picture again at another size. It is the picture as
// it is meant to be seen: one that the camera stored on its side or mirrored, and marked so, comes
// out upright in its size, its thumbnail and every rendering.
class Picture
{
public:
    virtual ~Picture() = default;

    // The size in pixels as the picture is seen: the width and height the file's header gives,
    // swapped for a picture stored on its side.
    virtual QSize size() const = 0;

    // The picture decoded once, when it was loaded, to fit the bound given to the loader; null
    // when nothing of it can be shown.
    virtual QImage thumbnail() const = 0;

    // The picture decoded anew to fit `bound`, aspect ratio kept; for the zoom view.
    virtual Result<QImage> render(QSize bound) const = 0;

    // Why the picture cannot be shown, or is shown only in part, as the end of a sentence ("the
    // file ends before the picture does"); empty for a picture shown whole.
    virtual QString problem() const = 0;
};

using PictureRef = std::shared_ptr<const Picture>;

// Loads ".jpg", ".gif", ".bmp" and ".tif" files. Safe to call from any thread, several at once:
// the catalog window decodes its thumbnails off the thread that draws it.
class PictureLoader
{
public:
    virtual ~PictureLoader() = default;

    // Reads the picture at `path` and decodes it to fit `thumbnailBound` (aspect ratio kept),
    // never at full size when the format can decode a smaller one. A file that cannot be read, or
    // whose header gives no size, fails with the reason as the end of a sentence ("the file is
    // empty"); a picture whose size is known but that cannot be decoded comes without a thumbnail
    // and with its problem.
    virtual Result<PictureRef> load(const QString &path, QSize thumbnailBound) = 0;

    // The size of the picture at `path` as it is seen, swapped for a picture stored on its side,
    // from the file's header alone: cheap enough to give at once while the thumbnail decodes. It
    // fails as `load` does for a file that cannot be read or whose header gives no size.
    virtual Result<QSize> readSize(const QString &path) = 0;
};
