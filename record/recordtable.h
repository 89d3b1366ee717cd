#pragma once

#include "recordedit.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <limits>
#include <vector>

// The records of a folder's names, decoded once into numbers and followed as names come and go,
// so that what many of them share is told without reading their names again: selecting all of
// 100,000 pictures compares numbers. Values compare exactly, as ShareRecords compares them.
class RecordTable
{
public:
    // Decodes `names`; the table keeps a shallow copy to tell whether a later list is the same.
    void build(const QStringList &names, QStringView separator);
    // Whether the table was built from `names` (the same list, not merely equal names).
    [[nodiscard]] bool isBuiltFrom(const QStringList &names) const;
    // Follows a change of the list it was built from: the names at `removed` (ascending positions
    // in that list) left, and the names of `names`, the list after, at `inserted` (ascending)
    // came. Only the names that came are decoded.
    void follow(const QStringList &names, const QList<qsizetype> &removed,
                const QList<qsizetype> &inserted);

    // What the records at `positions` (ascending) share, as ShareRecords tells it.
    [[nodiscard]] SharedRecord share(const QList<qsizetype> &positions) const;

private:
    struct Row
    {
        int title = 0;
        int location = 0;
        int description = 0;
        // The date as a Julian day; noDate for none.
        qint64 date = 0;
        // Its subjects are m_subjects[subjects .. the next row's).
        qsizetype subjects = 0;
    };
    static constexpr qint64 noDate = std::numeric_limits<qint64>::min();

    [[nodiscard]] Row decode(const QString &name, std::vector<int> &subjects);
    int number(const QString &value);

    QStringList m_names;
    QString m_separator;
    // Every value met, numbered in the order met: titles, locations, descriptions and subjects
    // alike.
    QHash<QString, int> m_numbers;
    QStringList m_values;
    std::vector<Row> m_rows;
    std::vector<int> m_subjects;
};
