#pragma once

// What the hardware and the standard libraries do for the same work, with nothing of the program:
// the figures the program is measured against.

#include <string>

// One readdir scan of `folder`: the names of regular files whose last four characters are
// ".jpg", ".gif", ".bmp" or ".tif" in any letter case are kept, each split at ";", and the
// locations (field 2, when not empty) and subjects (fields 4 on) gathered into hash sets.
struct FolderScan
{
    size_t pictures = 0;
    size_t locations = 0;
    size_t subjects = 0;
};
FolderScan ScanFolderPlain(const std::string &folder);

struct DecodedSize
{
    int width = 0;
    int height = 0;
};

// The size the header of the JPEG at `path` gives.
DecodedSize JpegSize(const std::string &path);

// libjpeg-turbo decoding the JPEG at `path` at `eighths`/8 of its size, into memory.
DecodedSize DecodeJpeg(const std::string &path, int eighths);

// The smallest scale, in eighths, at which libjpeg-turbo gives at least `width` x `height`.
int JpegEighthsFor(DecodedSize picture, int width, int height);

// libtiff decoding the smallest page of the TIFF at `path` into memory.
DecodedSize DecodeSmallestTiffPage(const std::string &path);

// libtiff decoding the first page of the TIFF at `path` whole into memory, as RGBA, upright.
DecodedSize DecodeWholeTiff(const std::string &path);
