#pragma once

#include "journal.h"
#include "result.h"

#include <QList>
#include <QString>

class FileService;

// Where one rename of a step that was cut off stands on disk now.
struct RenameStanding
{
    enum class Stand
    {
        // The file has its new name and the old one is free.
        Made,
        // The file has its old name and the new one is free.
        NotMade,
        // A change of letter case alone cut off halfway: the file has the temporary name
        // `temporary`, and neither of its names.
        Halfway,
        // Another program changed the folder since: both names are taken, or neither; `reason`
        // says which. Such a file is left alone.
        Changed,
    };

    Stand stand = Stand::NotMade;
    QString reason{};
    QString temporary{};
};

// Where each rename of `entry` stands now, in the entry's order, read from one listing of its
// folder: the names on disk are the truth, exactly as they are spelled there. Fails when the folder
// cannot be read (a card taken out): the step is then left for later.
[[nodiscard]] Result<QList<RenameStanding>> AssessInterrupted(FileService &files,
                                                              const JournalEntry &entry);

// How many renames of `standings` were made.
[[nodiscard]] qsizetype MadeCount(const QList<RenameStanding> &standings);

enum class InterruptedChoice;

// How many renames `choice` makes of a step that stands as `standings` say.
[[nodiscard]] qsizetype RenamesToMake(const QList<RenameStanding> &standings,
                                      InterruptedChoice choice);

// What the user does with a step that was cut off.
enum class InterruptedChoice
{
    // The renames not made yet are made.
    Finish,
    // The renames made are taken back.
    PutBack,
    // The files keep the names they have; the journal lets go of the step.
    Leave,
    // Nothing now: the step is offered again at the next start.
    Later,
};
