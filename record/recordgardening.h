#pragma once

#include "picturerecord.h"

#include <QString>

#include <optional>

// One change to a subject or a location in every picture that carries it: `from` becomes `to`, or
// is removed when `to` is absent. Renaming to a value that exists merges the two.
struct GardenChange
{
    enum class Field
    {
        Subject,
        Location,
    };

    Field field = Field::Subject;
    QString from{};
    std::optional<QString> to{};

    friend bool operator==(const GardenChange &, const GardenChange &) = default;
};

// `record` with `change` made. Values compare exactly, as the known lists hold them. A subject
// the record would then list twice is kept once, in its first place; a removed location leaves
// the record without one. A record that does not carry `from` comes back as it was.
[[nodiscard]] PictureRecord GardenRecord(PictureRecord record, const GardenChange &change);
