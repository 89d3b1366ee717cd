#pragma once

#include "interruptedstep.h"
#include "recordgardening.h"

#include <QString>

class FileService;
class Journal;

// The command line's renaming, with no window: progress on standard error, every file renamed on
// standard output, every file skipped with its reason on standard error. Ctrl+C stops between two
// files. The exit status is 0 when every file was renamed, 2 when a file was skipped or the run
// stopped, 1 when nothing could be done.

// Changes a subject or location in every picture of `folder`, written down in `journal` first.
[[nodiscard]] int TidyFolder(FileService &files, Journal &journal, const QString &folder,
                             const GardenChange &change);

// Finishes (InterruptedChoice::Finish) or puts back (PutBack) every step of many renames that
// was cut off.
[[nodiscard]] int ResolveInterruptedSteps(FileService &files, Journal &journal,
                                          InterruptedChoice choice);
