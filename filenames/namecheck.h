#pragma once

#include "result.h"

#include <QStringView>

// Whether `name` can be given to a file in the same folder. Fails, when it cannot, with a short
// reason for the user that ends a sentence, e.g. "the name contains \"/\"".
//
// The rules are those of the strictest file system a picture folder meets: a folder shared with
// Windows must never receive a name that Windows cannot open, so its rules hold on every platform.
// Refused are the empty name, "." and "..", path separators, control characters, the characters
// < > : " | ? *, a blank or a dot at the end, the Windows device names (CON, PRN, AUX, NUL, COM0 to
// COM9, LPT0 to LPT9, with or without an extension, in any letter case), names longer than 255
// bytes in UTF-8 or 255 UTF-16 units, and text that cannot be stored as a file name unchanged
// (lone surrogates).
[[nodiscard]] Status CheckNewName(QStringView name);
