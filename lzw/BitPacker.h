#pragma once
// Packs variable-width codes least significant bit first and writes them as
// GIF data sub-blocks: full 255-byte blocks as soon as they are ready, then
// the remainder and the block terminator.
#include "platform/Streams.h"

#include <cstdint>

namespace spinnaroo {

class TBitPacker {
public:
    explicit TBitPacker(TStream& dest) : FDest(dest) {}

    void Emit(int code, int width)
    {
        FBits |= static_cast<uint64_t>(code) << FBitCount;
        FBitCount += width;
        while (FBitCount >= 8) {
            PutByte(static_cast<uint8_t>(FBits));
            FBits >>= 8;
            FBitCount -= 8;
        }
    }

    // Writes the last, partly filled sub-block (if any bits are left) and the terminator.
    void Finish()
    {
        if (FBitCount > 0)
            PutByte(static_cast<uint8_t>(FBits));
        FBits = 0;
        FBitCount = 0;
        if (FLength > 0)
            WriteBlock();
        FDest.WriteByte(0);
    }

private:
    static constexpr int kBlockSize = 255;

    void PutByte(uint8_t value)
    {
        FBlock[1 + FLength++] = value;
        if (FLength == kBlockSize)
            WriteBlock();
    }

    void WriteBlock()
    {
        FBlock[0] = static_cast<uint8_t>(FLength);
        FDest.WriteBuffer(FBlock, 1 + FLength);
        FLength = 0;
    }

    TStream& FDest;
    uint64_t FBits = 0; // pending bits, fewer than 8 between calls
    int FBitCount = 0;
    int FLength = 0;    // bytes in the current sub-block
    uint8_t FBlock[1 + kBlockSize] = {};
};

} // namespace spinnaroo
