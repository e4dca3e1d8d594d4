#pragma once
// Packs variable-width codes least significant bit first and writes them as
// GIF data sub-blocks: each full 255-byte block as soon as its last bit is
// packed, then the remainder and the block terminator.
#include "platform/Streams.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace spinnaroo {

class TBitPacker {
public:
    explicit TBitPacker(TStream& dest) : FDest(dest) {}

    void Emit(int code, int width)
    {
        FBits |= static_cast<uint64_t>(code) << FBitCount;
        FBitCount += width;
        // Store all pending bytes at once and keep only the partial one pending.
        StoreBits(FBlock + 1 + FLength);
        const int whole = FBitCount >> 3;
        FLength += whole;
        FBits >>= 8 * whole;
        FBitCount &= 7;
        if (FLength >= kBlockSize)
            WriteFullBlock();
    }

    // Writes the last, partly filled sub-block (if any bits are left) and the terminator.
    void Finish()
    {
        if (FBitCount > 0) {
            FBlock[1 + FLength++] = static_cast<uint8_t>(FBits);
            FBits = 0;
            FBitCount = 0;
        }
        if (FLength > 0) {
            FBlock[0] = static_cast<uint8_t>(FLength);
            FDest.WriteBuffer(FBlock, 1 + FLength);
            FLength = 0;
        }
        FDest.WriteByte(0);
    }

private:
    static constexpr int kBlockSize = 255;

    void StoreBits(uint8_t* out) const
    {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &FBits, sizeof FBits);
        } else {
            for (size_t i = 0; i < sizeof FBits; ++i)
                out[i] = static_cast<uint8_t>(FBits >> (8 * i));
        }
    }

    void WriteFullBlock()
    {
        FBlock[0] = kBlockSize;
        FDest.WriteBuffer(FBlock, 1 + kBlockSize);
        FLength -= kBlockSize;
        std::memmove(FBlock + 1, FBlock + 1 + kBlockSize, static_cast<size_t>(FLength));
    }

    TStream& FDest;
    uint64_t FBits = 0; // pending bits, fewer than 8 between calls
    int FBitCount = 0;
    int FLength = 0; // whole bytes in the current sub-block
    // Length byte, the block, and room for one 8-byte store from its last byte.
    uint8_t FBlock[1 + kBlockSize + 8] = {};
};

} // namespace spinnaroo
