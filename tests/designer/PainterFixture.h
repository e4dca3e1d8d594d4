#pragma once
// A designer without a window, and rasters to paint on: cleared to a colour
// no painter uses here, so that even white elements show.
#include "designer/SpinnerDesigner.h"
#include "platform/Bitmap.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace spinnaroo::test {

inline constexpr TColor kCleared = 0x000000FF; // red
inline constexpr TColor kKey = 0x00030201;

class TBareDesigner : public TSpinnerDesigner {
protected:
    void ReadSettings() override {}
};

using TPixelSet = std::set<std::pair<int, int>>;

class PainterTest : public ::testing::Test {
protected:
    // Size x size raster cleared to kCleared; settings with black on white.
    TOrvoGifSettings Prepare(int size, int deg, int pattern);
    TColor Grey(int level) const { return RGB(uint8_t(level), uint8_t(level), uint8_t(level)); }
    TPixelSet PixelsOf(TBitmap& bitmap, TColor colour);
    // The pixels a lone shape paints, drawn by `draw` on a fresh raster of the same size.
    template <typename Draw>
    TPixelSet Oracle(Draw draw)
    {
        TBitmap oracle(raster.Width(), raster.Height());
        FillWith(oracle, kCleared);
        TCanvas& canvas = oracle.Canvas();
        canvas.Brush().SetColor(clBlack);
        canvas.Brush().SetStyle(bsSolid);
        canvas.Pen().SetStyle(psClear);
        draw(canvas);
        return PixelsOf(oracle, clBlack);
    }

    TBareDesigner designer;
    TBitmap raster;
};

} // namespace spinnaroo::test
