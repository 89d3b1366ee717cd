/*
 * Works out what a selection of records has in common, and makes one change to a record.
 * ShareRecords folds each record in turn into a SharedRecord and tallies subjects through a hash
 * from each subject to its slot in the shared list. EditRecord returns a changed copy and is
 * called once for each record.
 */
#include "recordedit.h"

#include <QHash>

namespace {

// Folds `value` into the value shared so far: it stays while every value equals it.
void share(std::optional<QString> &shared, const QString &value, bool first)
{
    // Once reset, the value stays absent, because the check needs `shared` to hold a value. A
    // later record that matches the first again does not bring it back.
    if (first)
        shared = value;
    else if (shared && *shared != value)
        shared.reset();
}

} // namespace

SharedRecord ShareRecords(const QList<PictureRecord> &records)
{
    SharedRecord shared;
    shared.count = records.size();
    QHash<QString, qsizetype> places;
    bool first = true;
    for (const PictureRecord &record : records) {
        share(shared.title, record.title, first);
        share(shared.location, record.location.value_or(QString()), first);
        share(shared.description, record.description, first);
        // Dates keep their own flag, because an absent shared date alone cannot tell records
        // without dates from records whose dates differ.
        if (first)
            shared.date = record.date;
        else if (!shared.datesDiffer && shared.date != record.date)
            shared.datesDiffer = true;
        first = false;

        // A subject a record lists twice counts once for it.
        for (qsizetype i = 0; i < record.subjects.size(); ++i) {
            const QString &subject = record.subjects.at(i);
            // indexOf gives the subject's first place, so a lower place marks a repeat. With [a,
            // b, a], the second a is skipped.
            if (record.subjects.indexOf(subject) < i)
                continue;
            const auto place = places.constFind(subject);
            if (place == places.constEnd()) {
                places.insert(subject, shared.subjects.size());
                shared.subjects.append({subject, 1});
            } else {
                ++shared.subjects[*place].second;
            }
        }
    }
    if (shared.datesDiffer)
        shared.date.reset();
    return shared;
}

bool RecordEdit::isEmpty() const
{
    return !title && !date && !location && !description && added.isEmpty() && removed.isEmpty();
}

PictureRecord EditRecord(PictureRecord record, const RecordEdit &edit)
{
    if (edit.title)
        record.title = *edit.title;
    if (edit.date)
        record.date = edit.date;
    if (edit.location)
        record.location = *edit.location;
    if (edit.description)
        record.description = *edit.description;
    // Removing runs before adding, so a subject that is both removed and added moves to the end:
    // [a, b] becomes [b, a].
    if (!edit.removed.isEmpty())
        record.subjects.removeIf(
            [&edit](const QString &subject) { return edit.removed.contains(subject); });
    for (const QString &subject : edit.added) {
        if (!record.subjects.contains(subject))
            record.subjects.append(subject);
    }
    return record;
}
