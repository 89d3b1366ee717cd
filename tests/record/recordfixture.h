#pragma once

// What the record codec tests share: records as test data with readable failure messages, the
// field separator, and a decoded date with the null date standing for none.

#include "picturerecord.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PictureRecord)

// Readable failure messages for whole records.
inline char *toString(const PictureRecord &record)
{
    const auto optional = [](const std::optional<QString> &text) {
        return text ? u"\""_s + *text + u"\""_s : u"(absent)"_s;
    };
    QString subjects;
    for (const QString &subject : record.subjects)
        subjects += u"\""_s + subject + u"\" "_s;
    const QString text =
        u"title \"%1\", date %2, location %3, description \"%4\", subjects [ %5], extension %6"_s
            .arg(record.title, record.date ? record.date->toString(Qt::ISODate) : u"(absent)"_s,
                 optional(record.location), record.description, subjects,
                 optional(record.extension));
    return QTest::toString(text);
}

const QString separator = u";"_s;

// A decoded date, with the null QDate standing for "no date".
inline QDate dateOrNull(const std::optional<QDate> &date)
{
    return date.value_or(QDate());
}
