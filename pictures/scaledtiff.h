#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// What decoding a page of a TIFF scaled down came to.
struct ScaledTiff
{
    // Whether the page is of a kind decoded this way; when it is not, nothing was read of its
    // pixels and another decoder must take it.
    bool followed = false;
    // The page at the size asked for, as stored, not yet turned upright; null when it failed.
    QImage image;
    // Why it failed, as libtiff tells it: for a log, not for the user.
    QString failure;
};

// The page `page` of the TIFF in `device` (open for reading), decoded a strip or a tile at a time
// and scaled down to `target` by area averaging as its rows arrive, so that the page is never
// held whole: only a strip or a row of tiles and the row of the result in progress. `size` is the
// page's size as its header gives it; `target` must lie within it. Followed are the pages scanners
// and cameras write: uncompressed, LZW, Deflate or PackBits, and bilevel ones in the fax codings
// too; in strips or tiles, the samples of a pixel together; 8-bit RGB with or without alpha, grey
// (black or white as zero), palette colours, 16 bits a sample, and bilevel. A strip or tile that
// cannot be read fails the whole page: no rows of garbage are shown.
[[nodiscard]] ScaledTiff DecodeScaledTiff(QIODevice &device, int page, QSize size, QSize target);
