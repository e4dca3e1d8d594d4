#include "cli/HeapReuse.h"

#include <malloc.h>

namespace spinnaroo {

namespace {

// Larger than any block a frame allocates (a 4096 x 4096 32-bit raster is 64 MiB).
constexpr int kLargeBlockBytes = 1 << 30;

} // namespace

void ReuseHeapForFrames()
{
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
}

} // namespace spinnaroo
