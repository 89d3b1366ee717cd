// Fuzzes the reading of what cameras and photo programs write into pictures, exiv2 and all.
// Whatever a file holds, reading it never crashes, never throws and never fails, and what it gives
// is sound: a time of taking is a valid time and says where it came from, a position lies on the
// earth, keywords are trimmed, not empty and each there once, texts have no blanks around them, a
// size is positive or empty. The bytes read of a file for its metadata give all the metadata the
// whole file gives: the inputs are shorter than all the bounds that leave metadata out.

#include "exiv2metadata.h"

#include <QBuffer>
#include <QByteArray>
#include <QSet>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Ends the run, and libFuzzer keeps the input that led here.
void require(bool condition, const char *property)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s\n", property);
    std::abort();
}

bool trimmed(const QString &text)
{
    return text == text.trimmed();
}

void checkSound(const CameraMetadata &metadata)
{
    using From = CameraMetadata::TakenFrom;
    require(metadata.taken.has_value() == (metadata.takenFrom != From::None),
            "a time of taking says where it came from, and only then");
    require(!metadata.taken || metadata.taken->isValid(), "a time of taking is valid");
    if (const auto &position = metadata.position) {
        require(std::isfinite(position->latitude) && std::abs(position->latitude) <= 90,
                "a latitude lies between the poles");
        require(std::isfinite(position->longitude) && std::abs(position->longitude) <= 180,
                "a longitude lies within 180 degrees");
    }
    QSet<QString> keywords;
    for (const QString &keyword : metadata.keywords) {
        require(!keyword.isEmpty() && trimmed(keyword), "a keyword is trimmed and not empty");
        require(!keywords.contains(keyword), "each keyword is there once");
        keywords.insert(keyword);
    }
    require(trimmed(metadata.camera) && trimmed(metadata.lens) && trimmed(metadata.exposure),
            "the camera, the lens and the exposure have no blanks around them");
    require(metadata.pixels.isEmpty() ||
                (metadata.pixels.width() > 0 && metadata.pixels.height() > 0),
            "a size is positive or empty");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const CameraMetadata whole = ReadCameraMetadata(bytes);
    checkSound(whole);

    QBuffer file;
    file.setData(bytes);
    require(file.open(QIODevice::ReadOnly), "the buffer opens");
    require(ReadCameraMetadata(ReadMetadataBytes(file)) == whole,
            "the bytes read for the metadata hold all of it");
    return 0;
}
