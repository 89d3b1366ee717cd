#pragma once

#include "result.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// A place on the earth, in degrees: north and east positive.
struct GeoPosition
{
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const GeoPosition &, const GeoPosition &) = default;
};

// What the camera, or another photo program, wrote into a picture: read, never written.
struct CameraMetadata
{
    // Where the capture time came from.
    enum class TakenFrom
    {
        None,
        // EXIF DateTimeOriginal.
        Original,
        // EXIF DateTimeDigitized, or XMP xmp:CreateDate where EXIF has neither.
        Created,
    };

    // The time the picture was taken, as the camera's clock showed it (no time zone).
    std::optional<QDateTime> taken{};
    TakenFrom takenFrom = TakenFrom::None;
    // The GPS position, where the picture holds one.
    std::optional<GeoPosition> position{};
    // The keywords other photo programs wrote: IPTC Keywords, then XMP dc:subject, each once, in
    // the order found, blanks around them dropped.
    QStringList keywords{};
    // "Make Model", the camera's own words ("Canon Canon EOS 5D" as written is shortened to
    // "Canon EOS 5D" where the model repeats the make); empty where unknown.
    QString camera{};
    QString lens{};
    // "1/250 s, f/8, ISO 200, 50 mm": the parts the picture holds, in this order.
    QString exposure{};
    // The size in pixels the picture says it has; empty where it says none.
    QSize pixels{};

    friend bool operator==(const CameraMetadata &, const CameraMetadata &) = default;
};

// Reads what a picture holds besides its pixels. A picture without any metadata reads as an empty
// CameraMetadata; a file that cannot be read fails with the reason as the end of a sentence. A
// hostile or broken file never crashes the program and is given up within a second.
class CameraMetadataReader
{
public:
    virtual ~CameraMetadataReader() = default;

    virtual Result<CameraMetadata> read(const QString &path) = 0;
};
