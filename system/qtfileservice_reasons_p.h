#pragma once

// Why a call of the file service failed, as the end of one of its sentences: the system's error
// numbers mapped to sentences, and the file systems that take only the names Windows allows.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace FileServiceReasons {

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

// The type of the file system holding `path`, an absolute path free of links, as the mount table
// `mountInfo` (the text of /proc/self/mountinfo) tells it: that of the mount with the longest
// mount point holding the path, such as "ext4", "fuse.sshfs" or "fuseblk". A FUSE mount without a
// subtype whose source names its driver reads as "fuse." and that name. Empty when none holds it.
[[nodiscard]] QByteArray mountedFileSystemType(QByteArrayView mountInfo, QByteArrayView path);

// Whether a FUSE file system of the type `type`, as mountedFileSystemType() gives it, is one of
// the drivers for FAT, exFAT or NTFS. FUSE mounts of a block device ("fuseblk") are those.
[[nodiscard]] bool isWindowsFuseType(QByteArrayView type);

} // namespace FileServiceReasons
