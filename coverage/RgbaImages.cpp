/*
 * Turns a coverage raster into four bytes per pixel, in R, G, B, A order. Each pixel becomes
 * either the mean colour of the shapes covering it, with its covered area as opacity, or one fixed
 * colour with the pixel's summed weight as opacity. Rgba walks the pixels and hands each to a
 * lambda, and every lambda writes through PutPixel, which gives straight or premultiplied channels
 * as the mode asks.
 */
#include "coverage/Coverage.h"

#include <algorithm>
#include <cmath>

namespace spinnaroo {

namespace {

// Clamps and then rounds to nearest, halves away from zero, so 127.5 gives 128 and 300 gives 255.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

// One pixel of `colour` (0 to 255 per channel, straight) at opacity `alpha` (0 to 1).
void PutPixel(uint8_t* out, float red, float green, float blue, float alpha, TAlphaMode mode)
{
    const uint8_t a = Byte(alpha * 255);
    // An alpha that rounds to zero writes all four bytes as zero, whatever colour was asked for.
    if (a == 0) {
        std::fill(out, out + 4, uint8_t{0});
        return;
    }
    const float scale = mode == amPremultiplied ? alpha : 1.0f;
    // Premultiplied channels never exceed the alpha they were multiplied by.
    const uint8_t limit = mode == amPremultiplied ? a : uint8_t{255};
    out[0] = std::min(Byte(red * scale), limit);
    out[1] = std::min(Byte(green * scale), limit);
    out[2] = std::min(Byte(blue * scale), limit);
    out[3] = a;
}

template <typename Pixel>
std::vector<uint8_t> Rgba(const TCoverageRaster& raster, Pixel&& pixel)
{
    // Rows run top to bottom and each row left to right, with no padding between rows.
    std::vector<uint8_t> bytes(static_cast<size_t>(raster.Width()) * static_cast<size_t>(raster.Height()) *
                               4);
    uint8_t* out = bytes.data();
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x, out += 4)
            pixel(raster.Pixel(x, y), out);
    return bytes;
}

} // namespace

std::vector<uint8_t> ShapeColourRgba(const TCoverageRaster& raster, TAlphaMode mode)
{
    return Rgba(raster, [mode](const TCoveragePixel& pixel, uint8_t* out) {
        const float area = pixel.Area;
        // The channel sums are colour times covered area, so dividing by the area gives the
        // covering shapes' mean colour: area 0.25 with a red sum of 50 gives red 200 at alpha
        // 0.25. An uncovered pixel gets alpha 0 and so comes out as zeros.
        const float unmix = area > 0 ? 1 / area : 0;
        PutPixel(out, pixel.Red * unmix, pixel.Green * unmix, pixel.Blue * unmix, area, mode);
    });
}

std::vector<uint8_t> WeightedRgba(const TCoverageRaster& raster, TColor colour, TAlphaMode mode)
{
    return Rgba(raster, [colour, mode](const TCoveragePixel& pixel, uint8_t* out) {
        // min caps the summed weight at full opacity.
        PutPixel(out, GetRValue(colour), GetGValue(colour), GetBValue(colour), std::min(pixel.Weight, 1.0f),
                 mode);
    });
}

} // namespace spinnaroo
