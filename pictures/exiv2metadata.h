#pragma once

#include "camerametadata.h"

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// How far a file is read for its metadata: a JPEG up to its picture data, at most this far, a TIFF
// from its start this far. exiv2 reads it in well under half a second whatever it holds (the worst
// are fields of millions of numbers), and a slow memory card gives it in half a second. A TIFF
// whose metadata lies beyond (libtiff writes it after the pixels) reads as if it had none.
constexpr qint64 maxMetadataBytes = 8 * 1024 * 1024;

// What the bytes of a picture file hold besides its pixels, read with exiv2 from its EXIF, IPTC
// and XMP. Only the formats the program shows are handed to exiv2 (JPEG and TIFF, and GIF and BMP,
// of which it reads the size), so that its readers of other formats are out of a hostile file's
// reach; bytes of another format, or without metadata, read as an empty CameraMetadata. Metadata
// broken part-way gives what was read before the break. Never throws and never fails; safe to call
// from several threads. The time taken is the camera clock's reading held as UTC, so that no time
// zone's rules (a summer-time gap) shift it.
[[nodiscard]] CameraMetadata ReadCameraMetadata(const QByteArray &bytes);

// The bytes of `file` that hold its metadata, read from its start, made safe to hand to exiv2 in
// time: of a JPEG its segments before the picture data, the only ones exiv2 reads; of a TIFF all
// of it; of a GIF or a BMP its header; at most maxMetadataBytes. Where the metadata is larger than
// photo programs write (such as a JPEG's Photoshop segments beyond a quarter of a megabyte, or
// a TIFF's IPTC field), it is left out: exiv2 would take seconds over it. A read error ends the
// reading early, and the device tells it.
[[nodiscard]] QByteArray ReadMetadataBytes(QIODevice &file);
