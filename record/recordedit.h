#pragma once

#include "picturerecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the records of several pictures have in common, as the window shows a selection of them:
// each field the value they all share, or none where their values differ; every subject any of
// them lists, with how many list it. An absent location counts as an empty one, as it is written.
struct SharedRecord
{
    qsizetype count = 0;
    std::optional<QString> title{};
    std::optional<QString> location{};
    std::optional<QString> description{};
    // The date they share, which may be none; meaningless where datesDiffer.
    std::optional<QDate> date{};
    bool datesDiffer = false;
    // Each subject in the order it first comes, and the number of records that list it.
    QList<std::pair<QString, qsizetype>> subjects{};

    friend bool operator==(const SharedRecord &, const SharedRecord &) = default;
};

[[nodiscard]] SharedRecord ShareRecords(const QList<PictureRecord> &records);

// A change made to several records at once: each field that is set takes its value in all of
// them, the others keep each record's own; subjects are added to every record that lacks them and
// removed from every record that has them.
struct RecordEdit
{
    std::optional<QString> title{};
    std::optional<QDate> date{};
    std::optional<QString> location{};
    std::optional<QString> description{};
    QStringList added{};
    QStringList removed{};

    [[nodiscard]] bool isEmpty() const;

    friend bool operator==(const RecordEdit &, const RecordEdit &) = default;
};

// `record` with `edit` made. Subjects compare exactly; one added is appended after the record's
// own, one the record lists twice is removed in both places.
[[nodiscard]] PictureRecord EditRecord(PictureRecord record, const RecordEdit &edit);
