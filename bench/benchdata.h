#pragma once

// The benchmark's data, made afresh in a folder of its own: a photographer's folder of record-named
// pictures, and a folder of large pictures to select.

#include <QString>

struct BenchData
{
    // The folder of `pictureCount` pictures with realistic record names, and a few other files.
    QString catalogFolder;
    int pictureCount = 0;
    int otherFiles = 0;
    int distinctLocations = 0;
    int distinctSubjects = 0;

    // The folder of large pictures and their names in it.
    QString picturesFolder;
    QString jpeg24;
    // The same file with an EXIF orientation tag 6: a picture stored lying down, seen upright.
    QString jpeg24Portrait;
    QString jpeg100;
    // The 24-megapixel JPEG written progressively, as phones and web exports write them.
    QString jpeg24Progressive;
    QString tiffPlain;
    QString tiffLzw;
    QString tiffPaged;
    // A 100-megapixel LZW scan without reduced pages.
    QString tiffLzw100;

    // A folder of its own for a walk through it with the keyboard: `walkCount` names of one
    // record each, all hard links to the 24-megapixel JPEG, in the order of `walkName`.
    QString walkFolder;
    int walkCount = 32;

    // A folder for a screen of the contact sheet: `sheetCount` hard links to the 24-megapixel
    // JPEG; and one of 5,000 hard links to pictures of the catalogue folder, to scroll through.
    QString sheetFolder;
    int sheetCount = 48;
    QString scrollFolder;
    int scrollCount = 5000;

    // An empty folder: the working folder of the measured processes.
    QString emptyFolder;
};

// Writes the data into `root` (which must exist and be empty) and returns where it is. Progress
// goes to standard error. Returns an empty catalogFolder on failure, with the reason in `error`.
BenchData MakeBenchData(const QString &root, int pictureCount, QString &error);

// Writes the pictures added to the data since it was first made (the portrait copy of the
// 24-megapixel JPEG, the progressive JPEG, the 100-megapixel TIFF) into data made before them;
// true when they are there.
bool EnsureLaterPictures(const BenchData &data);

// Makes the walk folder in data made before it was part of the data; true when it is there.
bool EnsureWalkFolder(const BenchData &data);
// The name of the picture at `row` of the walk folder.
QString WalkName(int row);

// Makes the folders of the contact sheet, made on first use; true when they are there.
bool EnsureSheetFolder(const BenchData &data);
bool EnsureScrollFolder(const BenchData &data);
// The name of the picture at `row` of the sheet's folder.
QString SheetName(int row);

// The same description for data made before into `root`, without writing anything.
BenchData DescribeBenchData(const QString &root, int pictureCount);
