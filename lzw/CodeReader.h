#pragma once
// Reads variable-width codes, least significant bit first, from GIF data
// sub-blocks, pulling the next sub-block only when the bits for a code are
// missing. Once the stream has ended, missing bits read as zero.
#include "platform/Streams.h"

#include <bit>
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
        if (FBitPos + FWidth > FBitsAvailable) {
            Refill();
            FExhausted = FExhausted || FBitPos + FWidth > FBitsAvailable;
        }
        const int code = CodeAt(FBuffer, FBitPos, FMask);
        FBitPos += FWidth;
        // Only after the stream has ended: stay on the zero bits past the data.
        if (FBitPos > FBitsAvailable)
            FBitPos = FBitsAvailable;
        return code;
    }

    // A decoding loop may keep the bit position in registers and take codes
    // itself (CodeAt, WordAt) while position + width <= BitsAvailable(); it
    // hands the position back with Seek before calling Next.
    const uint8_t* Buffer() const { return FBuffer; }
    int BitPos() const { return FBitPos; }
    int BitsAvailable() const { return FBitsAvailable; }
    void Seek(int bitPos) { FBitPos = bitPos; }

    static int CodeAt(const uint8_t* buffer, int bitPos, int mask)
    {
        return static_cast<int>(WordAt(buffer + (bitPos >> 3)) >> (bitPos & 7)) & mask;
    }

    // Eight bytes, the first in the low bits. The buffer has room for such a
    // load up to 16 bytes past its last byte taken in.
    static uint64_t WordAt(const uint8_t* bytes)
    {
        uint64_t word;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, bytes, sizeof word);
        } else {
            word = 0;
            for (int i = 0; i < 8; ++i)
                word |= static_cast<uint64_t>(bytes[i]) << (8 * i);
        }
        return word;
    }

    // Whether a code has been read that needed bits past the end of the data.
    bool Exhausted() const { return FExhausted; }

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
    bool FExhausted = false;
    // Two kept bytes, a 255-byte sub-block and room for word loads past the end.
    uint8_t FBuffer[2 + 255 + 16] = {};
};

} // namespace spinnaroo
