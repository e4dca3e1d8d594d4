#pragma once
// How the command line asks the C library's allocator to treat large blocks.

namespace spinnaroo {

// Frames allocate and free blocks of the same few sizes, frame after frame
// (rasters, colour-reduced rows, encoded data). Served from the heap instead
// of fresh mappings, their pages are reused rather than mapped and zeroed
// again for every frame; the peak stays what one frame needs.
void ReuseHeapForFrames();

} // namespace spinnaroo
