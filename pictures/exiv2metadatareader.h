#pragma once

#include "camerametadata.h"

// The camera metadata reader on exiv2 (ReadCameraMetadata). The file is read by the program and
// handed to exiv2 as bytes, so that exiv2 never opens a path itself (it would take some names for
// web addresses or for the standard input), and only the bytes that hold the metadata are read
// (ReadMetadataBytes): a picture's data is never read for it, and a hostile file is read no further
// than maxMetadataBytes.
class Exiv2MetadataReader : public CameraMetadataReader
{
public:
    Result<CameraMetadata> read(const QString &path) override;
};
