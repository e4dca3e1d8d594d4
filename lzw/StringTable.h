#pragma once
// The encoder's table of strings of two or more pixels: each string is a code
// for (prefix code, suffix pixel). The hash of a string is built pixel by pixel
// as the string grows, and found by linear probing in 17777 slots, which stay
// under a quarter full for the at most 4089 strings between two clear codes.
#include <cstdint>
#include <cstring>

namespace spinnaroo {

class TStringTable {
public:
    TStringTable() { Clear(); }

    void Clear() { std::memset(FSlots, 0, sizeof FSlots); }

    // Starts a new string with the single pixel `k`.
    void Start(int k) { FHash = (k + 3) * 301; }

    // Extends the current string by `k`; `length` counts k. Returns the code of
    // (prefix, k), or -1 with the free slot remembered for Add.
    int Extend(int prefix, int k, int length)
    {
        FHash = ((k + length + 4) * FHash) % kSlotCount;
        int slot = FHash;
        for (;;) {
            const int code = FSlots[slot];
            if (code == kEmpty) {
                FFreeSlot = slot;
                return -1;
            }
            if (FPrefix[code] == prefix && FSuffix[code] == k)
                return code;
            if (++slot == kSlotCount)
                slot = 0;
        }
    }

    // Gives (prefix, k) the code `code` in the slot the failed Extend found.
    void Add(int prefix, int k, int code)
    {
        FPrefix[code] = static_cast<uint16_t>(prefix);
        FSuffix[code] = static_cast<uint8_t>(k);
        FSlots[FFreeSlot] = static_cast<uint16_t>(code);
    }

private:
    static constexpr int kSlotCount = 17777;
    static constexpr uint16_t kEmpty = 0; // no string ever gets code 0

    uint16_t FSlots[kSlotCount];
    uint16_t FPrefix[4096] = {};
    uint8_t FSuffix[4096] = {};
    int FHash = 0;
    int FFreeSlot = 0;
};

} // namespace spinnaroo
