#pragma once

#include "result.h"

#include <QString>
#include <QStringView>

// Whether `name` can be given to a file in the same folder on this system. Fails, when it cannot,
// with a short reason for the user that ends a sentence, e.g. "the name contains \"/\"".
//
// Refused is only what would move the file elsewhere or what the system itself refuses, by the
// rules below for the system the program runs on: CheckNewNameForWindows on Windows,
// CheckNewNameForUnix on Linux and macOS.
[[nodiscard]] Status CheckNewName(QStringView name);

// The rules of Linux and macOS: refused are the empty name, "." and "..", "/", NUL and the other
// control characters, names longer than 255 bytes as the system stores them, and text that cannot
// be stored as a file name unchanged (lone surrogates). Every other character is an ordinary one:
// "?", ":", "<", "\" and a blank or a dot at the end included.
[[nodiscard]] Status CheckNewNameForUnix(QStringView name);

// The rules of Windows: besides the empty name, "." and "..", refused are path separators, control
// characters, the characters < > : " | ? *, a blank or a dot at the end, the device names (CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, with or without an extension, in any letter case),
// names longer than 255 bytes in UTF-8 or 255 UTF-16 units, and lone surrogates.
[[nodiscard]] Status CheckNewNameForWindows(QStringView name);

// The characters of `name` that the file systems made for Windows (FAT, exFAT, NTFS) do not take,
// whatever system mounts them: < > : " | ? * \ and the control characters. Each is given once, in
// the order it first appears; empty when there is none.
[[nodiscard]] QString CharactersRefusedOnWindowsFileSystems(QStringView name);
