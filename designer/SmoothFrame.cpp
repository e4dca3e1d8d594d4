/*
 * Turns a frame's shape list into pixels in one of two ways: blended by coverage and snapped to a
 * tone palette, or with hard edges in the shapes' own colours. Both paths mark the raster's
 * transparency first. They then let RasteriseRows hand over each row's coverage and write it
 * straight into the scan line.
 */
#include "designer/SmoothFrame.h"

#include "coverage/Coverage.h"
#include "designer/ElementSizes.h"
#include "designer/FrameShapes.h"
#include "designer/TonePalette.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <vector>

namespace spinnaroo {

namespace {

// Less than half of the smallest step of an 8-bit alpha: nothing shows.
constexpr float kUncovered = 0.5f / 255;
// A hard edge gives a pixel to the shapes that cover at least half of it.
constexpr float kHardEdge = 0.5f;

void PrepareRaster(TBitmap& raster, const TOrvoGifSettings& settings)
{
    raster.SetTransparent(settings.Tran);
    if (settings.Tran)
        raster.SetTransparentColor(settings.TranCol);
}

// Compares in 0 to 255 channel units; only the ordering matters, so no square root is taken.
float SquaredDistance(const TRgbF& blend, TColor colour)
{
    const float red = blend.Red - GetRValue(colour);
    const float green = blend.Green - GetGValue(colour);
    const float blue = blend.Blue - GetBValue(colour);
    return red * red + green * green + blue * blue;
}

} // namespace

void PaintSmoothFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, const TShapeList& Shapes)
{
    const TTonePalette palette = SmoothTones(Settings, Settings.Tran ? Settings.TranCol : clNone);
    PrepareRaster(Raster, Settings);
    // Most pixels are covered by nothing.
    const TColor uncovered = Settings.Tran ? Settings.TranCol : palette.Nearest(BlendOver({}, Settings.Back));
    RasteriseRows(Shapes, Raster.Width(), Raster.Height(), [&](int y, const std::vector<TCoveragePixel>& pixels) {
        uint32_t* row = Raster.ScanLine(y);
        for (size_t x = 0; x < pixels.size(); ++x) {
            const TCoveragePixel& pixel = pixels[x];
            // A transparent frame also treats coverage below half an alpha step as empty, for
            // example an area of 0.001, so faint fringes become the key colour rather than a
            // near-Back tone.
            if (pixel.Area == 0 || (Settings.Tran && pixel.Area < kUncovered))
                row[x] = uncovered;
            else
                row[x] = palette.Nearest(BlendOver(pixel, Settings.Back));
        }
    });
}

void PaintSmoothFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount)
{
    PaintSmoothFrame(Raster, Settings, FrameShapes(Settings, StartDeg, ElementCount));
}

void PaintHardFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, const TShapeList& Shapes)
{
    // Only the low 24 bits are kept, then sorted and deduplicated; these are the candidates for
    // each covered pixel.
    std::vector<TColor> colours;
    for (const TShape& shape : Shapes)
        colours.push_back(shape.Colour & 0x00FFFFFF);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    PrepareRaster(Raster, Settings);
    const TColor uncovered = Settings.Tran ? Settings.TranCol : Settings.Back;
    RasteriseRows(Shapes, Raster.Width(), Raster.Height(), [&](int y, const std::vector<TCoveragePixel>& pixels) {
        uint32_t* row = Raster.ScanLine(y);
        for (size_t x = 0; x < pixels.size(); ++x) {
            const TCoveragePixel& pixel = pixels[x];
            // An area of 0.49 leaves the pixel to the background; this also keeps the division
            // below away from zero.
            if (pixel.Area < kHardEdge) {
                row[x] = uncovered;
                continue;
            }
            // Where shapes of several colours meet, the colour nearest to their blend.
            const TRgbF blend{pixel.Red / pixel.Area, pixel.Green / pixel.Area, pixel.Blue / pixel.Area};
            // On a tie min_element keeps the first, so the lower colour value wins.
            row[x] = *std::min_element(colours.begin(), colours.end(), [&blend](TColor a, TColor b) {
                return SquaredDistance(blend, a) < SquaredDistance(blend, b);
            });
        }
    });
}

} // namespace spinnaroo
