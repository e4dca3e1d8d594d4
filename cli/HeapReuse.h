#pragma once
// How the command line asks the C library's allocator to treat large blocks.

namespace spinnaroo {

// Frames allocate and free blocks of the same few sizes, frame after frame
// (rasters, colour-reduced rows, encoded data). Served from the heap instead
// of fresh mappings, their pages are reused rather than mapped and zeroed
// again for every frame; the peak stays what one frame needs.
void ReuseHeapForFrames();

// Making frames touches a few megabytes of fresh memory at once, from every
// core; page by page, the faults cost more than a quarter of a small spinner.
// Puts every thread's blocks on the one heap and asks the system to back its
// first `bytes` with huge pages, faulted in whole. Call before any thread starts.
void BackHeapWithHugePages(long bytes);

} // namespace spinnaroo
