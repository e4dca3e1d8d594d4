#pragma once
// Bounds on what a GIF file may make the program allocate. Sizes in a file are
// untrusted: a 40-byte file can claim a 65535 x 65535 frame.
#include "gif/GifErrors.h"

#include <cstdint>
#include <string>

namespace spinnaroo {

// The most bytes of an input that are read, whether it tells its size (a file)
// or not (a pipe): as far as the reader's 32-bit count reaches.
inline constexpr int64_t kMaxInputBytes = 0x7FFFFFFF;

// The most pixels a decoded frame may have (2^28, e.g. 16384 x 16384).
inline constexpr int64_t kMaxFramePixels = int64_t{1} << 28;

// The most pixels one LZW code can yield: a string of the full 4096-entry table
// (with the decoder's limit on damaged chains) and the pixel in front of it.
inline constexpr int64_t kMaxPixelsPerCode = 4098;
// The fewest bits a code takes: the minimum code size is at least 2.
inline constexpr int64_t kMinCodeBits = 3;

// The most pixels `dataBytes` bytes of image data can decode to. Past the data
// every code reads as zero, a single pixel of index 0, so the rest of a frame
// is index 0 whatever size it declares; only this much needs decoding.
inline int64_t MaxPixelsFromData(int64_t dataBytes)
{
    return (dataBytes * 8 / kMinCodeBits + 1) * kMaxPixelsPerCode;
}

// Raises "GIF frame too large: W x H pixels" when a frame of that size may not be decoded.
inline void CheckFrameSize(int64_t width, int64_t height)
{
    if (width * height > kMaxFramePixels)
        RaiseGifError(geFrameTooLarge, width, height);
}

// Raises "GIF frames too large to write out: N pixels" when writing every frame
// of a file, one after another, would produce more than kMaxFramePixels pixels:
// a small file must not fill a disk.
inline void CheckWrittenPixels(int64_t totalPixels)
{
    if (totalPixels > kMaxFramePixels)
        RaiseGifError(geTooManyPixels, totalPixels);
}

} // namespace spinnaroo
