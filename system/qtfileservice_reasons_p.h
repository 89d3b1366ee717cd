#pragma once

// Why a call of the file service failed, as the end of one of its sentences: the system's error
// numbers mapped to sentences, and the file systems that take only the names Windows allows.

#include <QString>

namespace FileServiceReasons {

// Reported when the file system can neither rename without replacing nor make a second link.
constexpr int noSafeRename = -1;

// Failures that read the same whatever was being done.
[[nodiscard]] QString commonReason(int error);
// A folder that could not be opened or read.
[[nodiscard]] QString folderReason(int error);
// A file of a folder that could not be reached.
[[nodiscard]] QString fileReason(int error);

// Whether the folder `dir` lies on a file system made for Windows, which takes only the names
// Windows allows whatever system mounts it: a FAT, exFAT or NTFS memory card or disk (through the
// kernel or FUSE), or a share of a Windows server.
[[nodiscard]] bool takesWindowsNamesOnly(int dir);

} // namespace FileServiceReasons
