#pragma once
// Reading a GIF from a stream that can only be read forward (a pipe), without
// reading what follows it.
#include "platform/Streams.h"

namespace spinnaroo {

// Copies into `copy` the bytes of the GIF that `source` starts with, walking
// its blocks as the reader does: up to the trailer or the first byte that
// cannot go on a GIF (that byte and a few after it included), or to where
// `source` ends. Zero
// bytes between blocks, which the reader skips, are skipped. At most
// kMaxInputBytes are read, as of a file. Parsing the copy then gives what
// parsing a file of the same bytes gives; a pipe of endless bytes after a GIF,
// or of anything but a GIF, is not read to its end.
void CopyForwardGif(TStream& source, TMemoryStream& copy);

} // namespace spinnaroo
