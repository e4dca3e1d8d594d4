#pragma once
// Writing a whole file so that a failed save never damages the file that stood
// there, and pushing many new files to the disk at once.
#include "platform/Streams.h"

#include <functional>
#include <string>

namespace spinnaroo {

// Writes what `write` puts into a stream to `fileName`, refusing with
// EFOpenError ("Cannot create file") exactly where opening the file for
// writing would be refused:
// - a new file is written under a hidden name beside it and renamed into place
//   when complete, without waiting for the disk (see SyncFolder);
// - an existing file is replaced the same way once the new bytes are on disk,
//   keeping its mode, owner, group and extended attributes;
// - an existing file that cannot be replaced so (it has more than one hard
//   link, its folder is read-only or sticky, the new file could not be given
//   its owner, group or attributes) is written in place once the space for the
//   new bytes is reserved: a full disk leaves it whole. `write` then runs
//   twice (see WriteInPlace) and must write the same bytes both times;
// - a name of an open descriptor (/dev/stdout, /dev/fd/N, /proc/self/fd/N),
//   a device and a pipe are written into as a stream, from where they stand;
// - a symbolic link saves to the file it points to, which a link to a missing
//   file creates; the link stays.
// Write failures raise EWriteError naming the file.
void WriteFileSafely(const std::string& fileName, const std::function<void(TStream&)>& write);

// Puts every file written into `folder` on the disk: one sync for a folder of
// new files instead of one per file.
void SyncFolder(const std::string& folder);

} // namespace spinnaroo
