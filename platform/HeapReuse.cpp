#include "platform/HeapReuse.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace spinnaroo {

namespace {

constexpr uintptr_t kHugePageBytes = uintptr_t{2} << 20;

} // namespace

void ReuseHeapForFrames(int LargestBlockBytes)
{
    mallopt(M_MMAP_THRESHOLD, LargestBlockBytes);
    mallopt(M_TRIM_THRESHOLD, LargestBlockBytes);
}

void BackHeapWithHugePages(long bytes)
{
    if (bytes <= 0 || bytes >= AnyFrameBlockBytes)
        return;
    ReuseHeapForFrames(); // the block below must come from the heap, not a mapping of its own
    mallopt(M_ARENA_MAX, 1);
    // Grown by at least `bytes` at once, the heap is one mapping that the
    // advice below covers; the block's pages stay with the heap once freed.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    void* block = std::malloc(static_cast<size_t>(bytes));
    if (block == nullptr)
        return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    std::free(block);
    const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kHugePageBytes - 1);
    // Only advice: where the system has no huge pages, pages come one by one as before.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace spinnaroo
