#pragma once
// Writes one colour into horizontal pixel spans of a bitmap, clipped to the
// bitmap; every shape of the canvas ends here, so nothing is ever written
// outside the raster.
#include "platform/Canvas.h"

#include <cstdint>

namespace spinnaroo {

class TBitmap;

class TSpanWriter {
public:
    // A hatched `pattern` paints only its lines (the background stays, as with a
    // transparent background mode); bsClear is not a pattern to write with.
    TSpanWriter(TBitmap& bitmap, TColor color, TBrushStyle pattern = bsSolid);

    int64_t Width() const { return FWidth; }
    int64_t Height() const { return FHeight; }
    // Paints pixels left..right (both included) of row y, whatever part is on the raster.
    void Span(int64_t y, int64_t left, int64_t right);

private:
    bool PatternCovers(int64_t x, int64_t y) const;

    TBitmap& FBitmap;
    int64_t FWidth;
    int64_t FHeight;
    uint32_t FRaw;
    TBrushStyle FPattern;
};

} // namespace spinnaroo
