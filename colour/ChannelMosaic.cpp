// crChannelMosaic: each pixel keeps one of its channels on a 64-step ramp,
// the channel turning with (x + y) so the picture shows diagonal stripes.
#include "colour/Reducers.h"

#include <algorithm>

namespace spinnaroo {

void ReduceChannelMosaic(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                         uint8_t* dest)
{
    std::fill_n(colors, 256, RGBQUAD{});
    for (int a = 0; a < 64; ++a) {
        const auto level = static_cast<uint8_t>(4 * a);
        colors[a].rgbRed = level;
        colors[64 + a].rgbGreen = level;
        colors[128 + a].rgbBlue = level;
    }
    const int64_t sourceStride = DibRowStride(header.biWidth, 24);
    const int64_t destStride = DibRowStride(header.biWidth, 8);
    // y counts rows in memory order: 0 is the bottom image row.
    for (int y = 0; y < header.biHeight; ++y) {
        const uint8_t* pixel = source + y * sourceStride;
        uint8_t* out = dest + y * destStride;
        for (int x = 0; x < header.biWidth; ++x, pixel += 3) {
            switch ((x + y) % 3) {
            case 0: out[x] = static_cast<uint8_t>(pixel[2] >> 2); break;
            case 1: out[x] = static_cast<uint8_t>(64 + (pixel[1] >> 2)); break;
            default: out[x] = static_cast<uint8_t>(128 + (pixel[0] >> 2)); break;
            }
        }
    }
}

} // namespace spinnaroo
