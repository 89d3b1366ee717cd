#pragma once

#include "journal.h"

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
        // Another program changed the folder since: both names are taken, or neither; `reason`
        // says which. Such a file is left alone.
        Changed,
    };

    Stand stand = Stand::NotMade;
    QString reason{};
};

// Where each rename of `entry` stands now, in the entry's order. The names on disk are the truth:
// what the journal marked as tried only says how far the step came at least.
[[nodiscard]] QList<RenameStanding> AssessInterrupted(FileService &files,
                                                      const JournalEntry &entry);

// How many renames of `standings` were made.
[[nodiscard]] qsizetype MadeCount(const QList<RenameStanding> &standings);

// What the user does with a step that was cut off.
enum class InterruptedChoice
{
    // The renames not made yet are made.
    Finish,
    // The renames made are taken back.
    PutBack,
    // The files keep the names they have; the journal lets go of the step.
    Leave,
};
