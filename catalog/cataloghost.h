#pragma once

class CameraMetadataReader;
class FileService;
class FolderWatcher;
class Journal;
class MessageReporter;
class PictureLoader;
class ProgramLauncher;
class Questioner;
class SettingsStore;
class SystemInformationTool;
class ThumbnailCache;

// The host services the catalog window works through. The program passes the real ones; tests
// pass their own, which can be made to fail.
struct CatalogHost
{
    FileService &files;
    PictureLoader &pictures;
    SettingsStore &settings;
    MessageReporter &reporter;
    // For the About window's system-information launcher.
    SystemInformationTool &systemInformation;
    ProgramLauncher &launcher;
    // Asks before a save that would drop text the record's fields cannot show.
    Questioner &questioner;
    // Tells when the files of the folder shown change, so that the list follows.
    FolderWatcher &watcher;
    // Keeps the steps of many renames, to finish them when cut off, and the undo histories; none
    // keeps them for this run only.
    Journal *journal = nullptr;
    // Reads what the camera wrote into a picture: the date it was taken, its keywords, the
    // camera; none reads nothing.
    CameraMetadataReader *camera = nullptr;
    // The desktop's shared cache of thumbnails, which the contact sheet reads and fills and which
    // follows the program's renames; none keeps thumbnails for this run only.
    ThumbnailCache *thumbnails = nullptr;
};
