#pragma once
// A true-colour raster with straight (not premultiplied) alpha, four bytes a
// pixel in the order red, green, blue, alpha, rows top-down: what the PNG and
// WebP encoders take.
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spinnaroo {

class TBitmap;

struct TRgbaImage {
    TRgbaImage() = default;
    TRgbaImage(int width, int height)
        : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 4, 0) {}

    uint8_t* Pixel(int x, int y) { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }

    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

// The pixels of a raster, opaque except those of colour `Transparent` (clNone: none).
TRgbaImage RgbaOfBitmap(TBitmap& Bitmap, TColor Transparent);

} // namespace spinnaroo
