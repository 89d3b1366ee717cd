#pragma once

// What the program tells Qt and the window system about itself: its name, version, desktop entry
// and icon. It sets no display name: X11 and Wayland append one to every window's caption, and
// each window's caption is its own. The title the user reads is ApplicationTitle().
void DescribeApplication();

// The program's name and version alone, all a run without the window needs.
void NameApplication();
