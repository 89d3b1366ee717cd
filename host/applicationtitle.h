#pragma once

#include <QString>

// The program's title as the user reads it: in the About window and over its messages. It is not
// the application's display name, which X11 and Wayland would append to every window's caption.
[[nodiscard]] inline QString ApplicationTitle()
{
    return QStringLiteral("Tarvik Catalog");
}
