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

// Raises "GIF frame too large: W x H pixels" when a frame of that size may not be decoded.
inline void CheckFrameSize(int64_t width, int64_t height)
{
    if (width * height > kMaxFramePixels)
        RaiseGifError("GIF frame too large: " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels");
}

// Raises "GIF frames too large to decode together: N pixels" when frames that
// stay decoded side by side would need more than kMaxFramePixels pixels in all.
inline void CheckDecodedPixels(int64_t totalPixels)
{
    if (totalPixels > kMaxFramePixels)
        RaiseGifError("GIF frames too large to decode together: " + std::to_string(totalPixels) +
                      " pixels");
}

} // namespace spinnaroo
