#pragma once
// The encoder's table of strings of two or more pixels: each string is a code
// for (prefix code, suffix pixel). Any exact table gives the same codes, since
// a pair is added only when it is missing; this one hashes the pair itself
// (Fibonacci hashing into 16384 slots, under a quarter full for the at most
// 4090 strings between two clear codes) and keeps the pair in the slot, so a
// lookup is one multiplication and usually one load. In front of the hash,
// each code remembers its latest extension: runs of one colour, where every
// pixel extends the string the same way, then cost one load per pixel.
// Clearing empties only the slots and codes used since the last clear: a small
// image uses a few hundred of the 16384 slots.
#include "lzw/CodeLimits.h"

#include <cstdint>
#include <cstring>

namespace spinnaroo {

class TStringTable {
public:
    TStringTable()
    {
        std::memset(FSlots, 0xFF, sizeof FSlots);
        std::memset(FLatest, 0xFF, sizeof FLatest);
    }

    void Clear()
    {
        if (FUsedSlotCount > kUsedSlotCapacity) {
            std::memset(FSlots, 0xFF, sizeof FSlots);
            std::memset(FLatest, 0xFF, sizeof FLatest);
        } else {
            // Only the prefix of a pair in the table has a latest extension.
            for (uint32_t i = 0; i < FUsedSlotCount; ++i) {
                uint32_t& slot = FSlots[FUsedSlots[i]];
                FLatest[slot >> kCodeBits >> 8] = kEmpty;
                slot = kEmpty;
            }
        }
        FUsedSlotCount = 0;
    }

    // The code of (prefix, k), or -1 with the free slot remembered for Add.
    int Find(int prefix, int k)
    {
        const uint32_t latest = FLatest[prefix];
        if ((latest >> 16) == static_cast<uint32_t>(k))
            return static_cast<int>(latest & 0xFFFF);
        const uint32_t pair = (static_cast<uint32_t>(prefix) << 8) | static_cast<uint32_t>(k);
        uint32_t slot = (pair * 0x9E3779B1u) >> (32 - kSlotBits);
        for (;;) {
            const uint32_t entry = FSlots[slot];
            if (entry == kEmpty) {
                FFreeSlot = slot;
                return -1;
            }
            if ((entry >> kCodeBits) == pair) {
                const int code = static_cast<int>(entry & kCodeMask);
                Remember(prefix, k, code);
                return code;
            }
            slot = (slot + 1) & (kSlotCount - 1);
        }
    }

    // Gives (prefix, k) the code `code` in the slot the failed Find stopped at.
    void Add(int prefix, int k, int code)
    {
        const uint32_t pair = (static_cast<uint32_t>(prefix) << 8) | static_cast<uint32_t>(k);
        FSlots[FFreeSlot] = (pair << kCodeBits) | static_cast<uint32_t>(code);
        if (FUsedSlotCount < kUsedSlotCapacity)
            FUsedSlots[FUsedSlotCount] = static_cast<uint16_t>(FFreeSlot);
        ++FUsedSlotCount;
        Remember(prefix, k, code);
    }

private:
    void Remember(int prefix, int k, int code)
    {
        FLatest[prefix] = (static_cast<uint32_t>(k) << 16) | static_cast<uint32_t>(code);
    }

    static constexpr int kSlotBits = 14;
    static constexpr uint32_t kSlotCount = 1u << kSlotBits;
    static constexpr int kCodeBits = LzwMaxCodeWidth;
    static constexpr uint32_t kCodeMask = (1u << kCodeBits) - 1;
    // No string has the last code as its prefix, so no pair is stored as all
    // ones; the pair (4095, 255) is looked up, though, hence the test for an
    // empty slot first.
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;

    uint32_t FSlots[kSlotCount];
    // Per code: the pixel of its latest extension (high half) and the code it gave;
    // all ones when there is none, which no pixel matches.
    uint32_t FLatest[1 << kCodeBits];
    uint32_t FFreeSlot = 0;
    // The slots filled since the last clear (at most one per code).
    static constexpr uint32_t kUsedSlotCapacity = 1u << kCodeBits;
    uint16_t FUsedSlots[kUsedSlotCapacity]; // past it, a clear empties every slot
    uint32_t FUsedSlotCount = 0;
};

} // namespace spinnaroo
