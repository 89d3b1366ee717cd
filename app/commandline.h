#pragma once

#include "cataloguetext.h"
#include "recordgardening.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the command line asks of the program:
//   tarvik [FOLDER | PICTURE]      the window, on that folder, with that picture selected
//   tarvik --help | --version      a text on standard output
//   tarvik --export FOLDER [--format csv|json] [--raw]
//                                  the folder's catalogue on standard output, no window; a CSV
//                                  for a spreadsheet, or with --raw every cell exactly
//   tarvik --rename-subject OLD NEW FOLDER | --remove-subject SUBJECT FOLDER |
//          --rename-location OLD NEW FOLDER
//                                  a subject or location changed in every picture of the folder,
//                                  with progress and a report on the standard streams
//   tarvik --finish-interrupted | --put-back-interrupted
//                                  the steps of many renames cut off before, finished or put back
struct CommandLine
{
    enum class Action
    {
        OpenWindow,
        ShowHelp,
        ShowVersion,
        Export,
        // A subject or a location changed in every picture of the folder `path`: `change`.
        Tidy,
        FinishInterrupted,
        PutBackInterrupted,
        // The command line cannot be followed; `error` says why.
        Refuse,
    };

    Action action = Action::OpenWindow;
    // The folder or picture to open, or the folder to export; empty when none was given.
    QString path{};
    ExportFormat format = ExportFormat::Csv;
    GardenChange change{};
    // --raw; taken with JSON too, which is exact anyway, so that a script may always give it.
    CsvStyle csvStyle = CsvStyle::Spreadsheet;
    QString error{};

    friend bool operator==(const CommandLine &, const CommandLine &) = default;
};

// The command line `arguments`, the program's name first, as the system gave them (names that are
// not UTF-8 carried as DecodeNativeName does). Needs no application object.
[[nodiscard]] CommandLine ParseCommandLine(const QStringList &arguments);

// Whether the command line leaves it to the window, rather than asking for an answer on the
// standard streams. The window's application object takes Qt's own options (-platform, -style, ...)
// off the command line, so only what remains is parsed for the window; until then an option this
// program does not know may be one of those.
[[nodiscard]] bool AsksForWindow(const QStringList &arguments);

// What --help shows, in the user's language; once the application object exists.
[[nodiscard]] QString CommandLineHelp();

// What --version shows: the program's name and version.
[[nodiscard]] QString CommandLineVersion();
