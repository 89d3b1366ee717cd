#pragma once

// The program's hot paths, measured through the real catalog window on the real services. Each
// runs in a process of its own and writes what it measured to standard output, one line each:
//   sample <series> <milliseconds>
//   value <name> <number>
// A failed check is written to standard error and makes the result non-zero.

#include "benchdata.h"

// How the selected picture is read without the program, for the baseline.
enum class SelectBaseline
{
    JpegEighth, // libjpeg-turbo at 1/8
    TiffWhole,  // libtiff decoding the whole picture
    TiffSmallestPage,
};

// Opening the catalogue folder: the folder chain's directory_Change, the view painted. Run 0
// warms up and gives the memory figures; runs 1 to `runs` are the samples.
int RunOpen(const BenchData &data, int runs);

// Saving the selected record in the catalogue folder and moving on: update_Click.
int RunSave(const BenchData &data, int runs);

// Another program adding 1,000 pictures to the catalogue folder while the window shows it, until
// the list shows them: the time the program spends handling the folder's notices and placing the
// new names (series "program"), the calm it waits for left out; "updates" counts how often the
// list was shown afresh, which must be once per import.
int RunLive(const BenchData &data, int runs);

// Filtering the catalogue folder by its most common subject: the filter box's text set, the list
// shown. Run 0 decodes the records and gives "first_ms"; runs 1 to `runs` are the samples.
int RunFilter(const BenchData &data, int runs);

// Selecting the picture `name` of the large pictures: File1_Click, the thumbnail painted; with
// `zoom`, the thumbnail's zoom view after it: Image1_Click, the zoom view painted. The zoom's
// baseline is libjpeg-turbo at the scale the screen needs, or libtiff decoding the whole picture.
int RunSelect(const BenchData &data, const QString &name, SelectBaseline baseline, bool zoom,
              int runs);

// Selecting the portrait JPEG, stored lying down with an orientation tag, against selecting the
// same file untagged, in turn: File1_Click, the thumbnail painted. The samples are "program" for
// the tagged file and "baseline" for the untagged one.
int RunPortrait(const BenchData &data, int runs);

// Walking through the walk folder as a held Down key does, 30 presses a second from its first
// picture, then typing a character into the description and saving with Enter: key events posted
// from another thread at their times, as the window system queues them whatever the window is
// doing. The samples are "program", from the first press until the save has landed, "presses",
// the time the presses and the typing took to arrive, and "decode", one thumbnail of the JPEG
// decoded by the program's loader while the window is idle.
int RunWalk(const BenchData &data, int runs);

// Exporting the catalogue folder as `tarvik --export` does, read and written into memory, in CSV
// (series "program") and in JSON (series "json"). Needs no application object for windows.
int RunExport(const BenchData &data, int runs);

// Renaming a subject in 3,000 pictures of a folder of their own as the window and the command
// line do it, through the rename pipeline writing down the step in a journal first ("program");
// the same pipeline without a journal ("today"); and a bare loop of the no-replace renames
// ("baseline"). Needs no application object for windows.
int RunGarden(const BenchData &data, int runs);

// Several pictures selected together in the catalogue folder: all of them selected with Ctrl+A
// until the fields show what they share ("share", against the folder scan, "baseline"); and a
// subject added to 5,000 of them with one save, until the save is shown ("program"), against a
// bare loop of the same no-replace renames ("renames"). Each save is undone after it. Run 0 gives
// "first_share_ms", the records decoded for the first time.
int RunSeveral(const BenchData &data, int runs);

// Exporting a folder of 1,000 camera JPEGs whose names hold no date, the time each was taken read
// from its EXIF ("program"), against a bare loop of exiv2 opening each file and reading that time
// ("baseline"). Needs no application object for windows.
int RunTaken(const BenchData &data, int runs);

// The contact sheet opened over a folder of 48 24-megapixel JPEGs, sized to show them all, until
// every thumbnail is decoded and drawn ("program"), against libjpeg-turbo decoding the 48 at 1/8
// on every core ("baseline"). With an empty desktop thumbnail cache at each run; or, `cached`,
// one sample in a new process that finds the thumbnails kept by an earlier one.
int RunSheet(const BenchData &data, int runs, bool cached);

// The contact sheet scrolled page by page through a folder of 5,000 pictures, each page's
// thumbnails awaited: the memory at rest before it ("rest_mb"), at the end ("resident_mb") and
// at its peak ("peak_mb").
int RunSheetScroll(const BenchData &data);

// The program starting with the catalogue folder remembered, from the creation of its application
// object until its window is shown and painted. One sample per process.
int RunStartup(const BenchData &data, int argc, char **argv);
