#pragma once

#include "picturerecord.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the file list is narrowed to: the pictures whose records carry every subject of
// `subjects`, the location `location` when one is given, and every word of `words` in the title or
// the description. Subjects and the location compare whole, words as parts of the text; letter
// case never counts. An empty filter matches every picture.
struct PictureFilter
{
    QStringList subjects{};
    std::optional<QString> location{};
    QStringList words{};

    [[nodiscard]] bool isEmpty() const
    {
        return subjects.isEmpty() && !location && words.isEmpty();
    }

    friend bool operator==(const PictureFilter &, const PictureFilter &) = default;
};

// The filter the text of the filter box asks for: `subject:sea location:"North Bay" boat`. A value
// with blanks is written in double quotes; a quoted text without a prefix is one word. The
// prefixes may be shortened to `s:` and `l:` and ignore letter case.
[[nodiscard]] PictureFilter ParseFilterText(const QString &text);

// The text that ParseFilterText reads back as `filter`.
[[nodiscard]] QString FilterText(const PictureFilter &filter);

// Whether `record` is among the pictures that `filter` shows.
[[nodiscard]] bool MatchesFilter(const PictureRecord &record, const PictureFilter &filter);
