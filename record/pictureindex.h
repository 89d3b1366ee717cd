#pragma once

#include "picturefilter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The records of a folder's names, decoded once, to be filtered again and again: each name's
// subjects and location as numbers, its title and description in one folded text. Built for
// 100,000 names filtered at every key press.
class PictureIndex
{
public:
    // Decodes `names`; the index keeps a shallow copy to tell whether a later list is the same.
    void build(const QStringList &names, QStringView separator);
    // Whether the index was built from `names` (the same list, not merely equal names).
    [[nodiscard]] bool isBuiltFrom(const QStringList &names) const;
    // Follows a change of the list it was built from: the names at `removed` (ascending positions
    // in that list) left, and the names of `names`, the list after, at `inserted` (ascending)
    // came. Only the names that changed are decoded.
    void follow(const QStringList &names, const QList<qsizetype> &removed,
                const QList<qsizetype> &inserted);

    // Whether the record of the name at `position` matches `filter`.
    [[nodiscard]] bool matches(qsizetype position, const PictureFilter &filter) const;

    // The positions, in order, of the names whose records `filter` matches.
    [[nodiscard]] QList<qsizetype> matching(const PictureFilter &filter) const;

private:
    // A filter's values as numbers and its words folded; `none` when no name can match.
    struct Wanted
    {
        std::vector<int> subjects;
        int location = -1;
        QStringList words;
        bool none = false;
    };
    [[nodiscard]] Wanted wanted(const PictureFilter &filter) const;
    [[nodiscard]] bool matches(qsizetype position, const PictureFilter &filter,
                               const Wanted &wanted) const;
    // The numbers of the subjects and location (-1 for none) of `name`.
    void decode(const QString &name, std::vector<int> &subjects, int &location);
    [[nodiscard]] QString foldedText(const QString &name) const;
    // The number of a folded value, -1 when no name carries it.
    [[nodiscard]] int valueNumber(const QString &value) const;
    int addValue(const QString &value);
    int numberFolded(const QString &value);
    // Folds the titles and descriptions, the first time words are looked for: a filter by
    // subject or location alone never needs them.
    void foldTexts() const;

    QStringList m_names;
    QString m_separator;
    // Numbers by folded value, and by value as written: most values recur, and a value met
    // before is then numbered without folding it again.
    QHash<QString, int> m_values;
    QHash<QString, int> m_writtenValues;
    // The subjects of name i are m_subjects[m_subjectStart[i] .. m_subjectStart[i + 1]).
    std::vector<int> m_subjects;
    std::vector<qsizetype> m_subjectStart;
    // -1 for a name without a location.
    std::vector<int> m_locations;
    // Title and description, folded, with a line break between; empty until words are looked for.
    mutable QStringList m_texts;
    mutable bool m_textsFolded = false;
};
