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
//   keeping its mode and, where the system allows, its owner and group;
// - an existing file that cannot be replaced (its folder is read-only, it has
//   more than one hard link, a sticky folder keeps it) is written in place,
//   from a stream built in memory first;
// - a device or a pipe is written into; a link saves to the file it points to.
// Write failures raise EWriteError naming the file.
void WriteFileSafely(const std::string& fileName, const std::function<void(TStream&)>& write);

// Puts every file written into `folder` on the disk: one sync for a folder of
// new files instead of one per file.
void SyncFolder(const std::string& folder);

} // namespace spinnaroo
