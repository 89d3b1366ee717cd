/*
 * Opens a picture file, reads the bytes that hold its metadata and parses them, failing where the
 * file cannot be opened or read.
 */
#include "exiv2metadatareader.h"

#include "exiv2metadata.h"
#include "picturefile.h"
#include "picturemessages.h"
#include "plainreason.h"

Result<CameraMetadata> Exiv2MetadataReader::read(const QString &path)
{
    using Read = Result<CameraMetadata>;
    Result<std::unique_ptr<QFile>> opened = OpenPictureFile(path);
    if (!opened)
        return Read::failure(opened.error());
    QFile &file = **opened;
    const QByteArray bytes = ReadMetadataBytes(file);
    // ReadMetadataBytes reports a read error only through the device, so it is checked here before
    // the partial bytes are parsed.
    if (file.error() != QFileDevice::NoError)
        return Read::failure(PictureMessages::fileCannotBeRead(PlainReason(file.errorString())));
    return ReadCameraMetadata(bytes);
}
