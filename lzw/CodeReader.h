#pragma once
// Reads variable-width codes, least significant bit first, from GIF data
// sub-blocks, pulling the next sub-block only when the bits for a code are
// missing. Once the stream has ended, missing bits read as zero.
#include "platform/Streams.h"

#include <cstdint>
#include <cstring>

namespace spinnaroo {

class TCodeReader {
public:
    explicit TCodeReader(TStream& source)
        : FSource(source), FPosition(source.Position()), FSize(source.Size())
    {
    }

    void SetWidth(int width)
    {
        FWidth = width;
        FMask = (1 << width) - 1;
    }

    int Next()
    {
        if (FBitPos + FWidth > FBitsAvailable)
            Refill();
        const uint8_t* bytes = FBuffer + (FBitPos >> 3);
        const uint32_t bits = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
        const int code = static_cast<int>(bits >> (FBitPos & 7)) & FMask;
        FBitPos += FWidth;
        // Only after the stream has ended: stay on the zero bits past the data.
        if (FBitPos > FBitsAvailable)
            FBitPos = FBitsAvailable;
        return code;
    }

    // The stream position after the last sub-block taken in.
    int64_t Position() const { return FPosition; }
    int64_t Size() const { return FSize; }

private:
    void Refill()
    {
        while (FBitPos + FWidth > FBitsAvailable && FPosition < FSize) {
            // Fewer than three bytes are still unread here, since a code is at most 12 bits.
            const int consumed = FBitPos >> 3;
            std::memmove(FBuffer, FBuffer + consumed, 3);
            FBitPos &= 7;
            FBitsAvailable -= 8 * consumed;
            const int length = FSource.ReadByte();
            // A sub-block cut short by the end of the stream raises the read error.
            FSource.ReadBuffer(FBuffer + FBitsAvailable / 8, length);
            FBitsAvailable += 8 * length;
            FPosition = FSource.Position();
        }
        std::memset(FBuffer + FBitsAvailable / 8, 0, 3);
    }

    TStream& FSource;
    int64_t FPosition;
    const int64_t FSize;
    int FBitPos = 0;
    int FBitsAvailable = 0;
    int FWidth = 0;
    int FMask = 0;
    // Two kept bytes, a 255-byte sub-block and room for a three-byte fetch past the end.
    uint8_t FBuffer[2 + 255 + 3] = {};
};

} // namespace spinnaroo
