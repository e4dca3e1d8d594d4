// crGrayscale: luminance with integer weights that add up to 256.
#include "colour/Reducers.h"

namespace spinnaroo {

// Palette entry i is the grey of level i, so each pixel's index is its own luminance.
void ReduceToGray(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                  uint8_t* dest)
{
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<uint8_t>(i);
        colors[i] = RGBQUAD{level, level, level, 0};
    }
    const int64_t sourceStride = DibRowStride(header.biWidth, 24);
    const int64_t destStride = DibRowStride(header.biWidth, 8);
    for (int y = 0; y < header.biHeight; ++y) {
        const uint8_t* pixel = source + y * sourceStride;
        uint8_t* out = dest + y * destStride;
        // The weights 77, 150 and 29 sum to 256, so the shift by 8 keeps results in 0..255: white
        // gives 255 * 256 >> 8 = 255.
        for (int x = 0; x < header.biWidth; ++x, pixel += 3)
            out[x] = static_cast<uint8_t>((pixel[2] * 77 + pixel[1] * 150 + pixel[0] * 29) >> 8);
    }
}

} // namespace spinnaroo
