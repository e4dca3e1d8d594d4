#pragma once
// Area coverage of a shape list on a pixel raster, and the RGBA images made
// from it. Knows nothing of any file format.
//
// Every pixel records the area of it that each shape leaves visible (a later
// shape hides what it covers of earlier ones), so shapes that meet edge to edge
// leave no seam. Areas are within 1/32 of the exact fraction of the pixel,
// shapes much smaller than a pixel included.
#include "coverage/Shapes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace spinnaroo {

struct TCoveragePixel {
    float Area = 0;  // fraction of the pixel covered by any shape, 0 to 1
    float Red = 0;   // sum of visible area x the shape's channel (0 to 255):
    float Green = 0; // the shapes' blended colour premultiplied by Area
    float Blue = 0;
    float Weight = 0; // sum of visible area x the shape's Weight
};

class TCoverageRaster {
public:
    TCoverageRaster(int width, int height);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const TCoveragePixel& Pixel(int x, int y) const { return FPixels[Offset(x, y)]; }
    TCoveragePixel& Pixel(int x, int y) { return FPixels[Offset(x, y)]; }

private:
    std::size_t Offset(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(x);
    }

    int FWidth;
    int FHeight;
    std::vector<TCoveragePixel> FPixels;
};

// Coverage of `shapes`, painted in order, on a width x height raster whose
// pixel (0, 0) covers [0, 1) x [0, 1). Throws EInvalidGraphicOperation for a
// negative size.
TCoverageRaster RasteriseShapes(const TShapeList& shapes, int width, int height);
// The same a row at a time, from the top, without holding the whole raster:
// `row` gets the row's `width` pixels.
void RasteriseRows(const TShapeList& shapes, int width, int height,
                   const std::function<void(int y, const std::vector<TCoveragePixel>& pixels)>& row);

struct TRgbF {
    float Red = 0;
    float Green = 0;
    float Blue = 0;
};

// The pixel's colour over an opaque `background`, unrounded (0 to 255).
inline TRgbF BlendOver(const TCoveragePixel& pixel, TColor background)
{
    const float rest = 1.0f - pixel.Area;
    return {pixel.Red + rest * GetRValue(background), pixel.Green + rest * GetGValue(background),
            pixel.Blue + rest * GetBValue(background)};
}

enum TAlphaMode : uint8_t { amStraight, amPremultiplied };

// Four bytes per pixel, red, green, blue, alpha, rows top down.
// The shapes' own colours with alpha = Area.
std::vector<uint8_t> ShapeColourRgba(const TCoverageRaster& raster, TAlphaMode mode);
// `colour` everywhere with alpha = Weight: the foreground at each shape's opacity.
std::vector<uint8_t> WeightedRgba(const TCoverageRaster& raster, TColor colour, TAlphaMode mode);

} // namespace spinnaroo
