#pragma once

#include <QByteArray>

class QIODevice;

// How much of a picture a file holds, as the structure of its format tells without decoding it.
// Cameras and copies that failed half-way leave files that the decoders either refuse without
// saying why or decode without a word about what is missing; these checks tell them apart.
enum class PictureContents
{
    // Nothing found missing, or a structure these checks do not follow: the decoder decides.
    Whole,
    // The file ends where it should but holds only information blocks and no picture.
    NoPictureData,
    // The file ends before the picture's data begins.
    EndsInHeader,
    // The file ends inside the picture's data; what comes before the end can be decoded.
    EndsInData,
};

// The format a picture file's first bytes (at least 8 of them, where it has them) give: "jpeg",
// "gif", "bmp", "tiff", or empty for anything else.
[[nodiscard]] QByteArray PictureFormatOf(QByteArrayView head);

// The contents of `file`, open for reading, in `format`: "jpeg", "gif", "bmp" or "tiff". Its
// headers are read and, of a JPEG, its last bytes; all of it only for a JPEG that ends early.
// The position in `file` is left anywhere.
[[nodiscard]] PictureContents ContentsOf(const QByteArray &format, QIODevice &file);
