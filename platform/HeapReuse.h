#pragma once
// How a program asks the C library's allocator to treat large blocks.

namespace spinnaroo {

// Larger than any block a frame allocates (a 4096 x 4096 32-bit raster is 64 MiB).
inline constexpr int AnyFrameBlockBytes = 1 << 30;

// Frames allocate and free blocks of the same few sizes, frame after frame
// (rasters, colour-reduced rows, encoded data). Served from the heap instead
// of fresh mappings, their pages are reused rather than mapped and zeroed
// again for every frame, and freeing them gives no pages back to the system
// (each give-back flushes every core's address cache): blocks up to
// `LargestBlockBytes` stay with the heap once freed, so the peak stays what
// the largest frames made at once need.
void ReuseHeapForFrames(int LargestBlockBytes = AnyFrameBlockBytes);

// Making frames touches a few megabytes of fresh memory at once, from every
// core; page by page, the faults cost more than a quarter of a small spinner.
// Puts every thread's blocks on the one heap and asks the system to back its
// first `bytes` with huge pages, faulted in whole. Call before any thread starts.
void BackHeapWithHugePages(long bytes);

} // namespace spinnaroo
