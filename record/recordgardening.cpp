/*
 * Applies one rename or removal of a subject or location to a record copy. Subjects are rebuilt
 * into a fresh list, so a renamed subject merges with one already listed.
 */
#include "recordgardening.h"

PictureRecord GardenRecord(PictureRecord record, const GardenChange &change)
{
    if (change.field == GardenChange::Field::Location) {
        if (record.location == change.from)
            record.location = change.to;
        return record;
    }
    if (!record.subjects.contains(change.from))
        return record;
    QStringList subjects;
    subjects.reserve(record.subjects.size());
    for (const QString &subject : std::as_const(record.subjects)) {
        const bool renamed = subject == change.from;
        if (renamed && !change.to)
            continue;
        if (!change.to) {
            subjects.append(subject);
            continue;
        }
        // Only the new value is merged: other subjects stay as the record lists them.
        const QString &value = renamed ? *change.to : subject;
        // With [x, a, y] and a renamed to y, the new y takes a's place and the later y is dropped,
        // giving [x, y].
        if (value != *change.to || !subjects.contains(value))
            subjects.append(value);
    }
    record.subjects = std::move(subjects);
    return record;
}
