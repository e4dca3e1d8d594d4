#pragma once
// Overwriting an existing file where it stands, for a file that cannot be
// replaced by a new one (it has other names, its folder is read-only, the new
// file could not be given its owner).
#include "platform/Streams.h"

#include <functional>
#include <string>

namespace spinnaroo {

// Writes what `write` puts into a stream over the regular file open as
// `handle`, from its start, and cuts it to that length. `write` runs twice:
// first to count the bytes, whose space is then reserved on the disk before
// the first old byte is touched, so that a full disk refuses the save and
// leaves the old file whole; it must write the same bytes both times. Failures
// raise EWriteError naming `fileName`.
void WriteInPlace(int handle, const std::string& fileName, const std::function<void(TStream&)>& write);

} // namespace spinnaroo
