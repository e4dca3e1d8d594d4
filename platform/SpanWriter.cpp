/*
 * Paints horizontal runs of one colour into a bitmap, clipping each run to the raster; hatched
 * brushes write only the pixels that lie on their lines.
 */
#include "platform/SpanWriter.h"

#include "platform/Bitmap.h"

#include <algorithm>

namespace spinnaroo {

TSpanWriter::TSpanWriter(TBitmap& bitmap, TColor color, TBrushStyle pattern)
    : FBitmap(bitmap), FWidth(bitmap.Width()), FHeight(bitmap.Height()), FPattern(pattern)
{
    // System colours are resolved first, then the high byte is cleared so only RGB remains.
    const TColor rgb = ColorToRGB(color) & 0x00FFFFFF;
    // Paletted rasters take the nearest entry, looked up once per shape.
    FRaw = IsPalettedFormat(bitmap.PixelFormat()) ? bitmap.NearestPaletteIndex(rgb) : rgb;
}

void TSpanWriter::Span(int64_t y, int64_t left, int64_t right)
{
    if (y < 0 || y >= FHeight)
        return;
    left = std::max<int64_t>(left, 0);
    right = std::min<int64_t>(right, FWidth - 1);
    // A run lying wholly off either side clips to left > right.
    if (left > right)
        return;
    uint32_t* row = FBitmap.ScanLine(static_cast<int>(y));
    if (FPattern == bsSolid) {
        std::fill(row + left, row + right + 1, FRaw);
        return;
    }
    for (int64_t x = left; x <= right; ++x)
        if (PatternCovers(x, y))
            row[x] = FRaw;
}

bool TSpanWriter::PatternCovers(int64_t x, int64_t y) const
{
    // 8 x 8 hatches aligned to the raster origin.
    const bool horizontal = (y & 7) == 0;
    const bool vertical = (x & 7) == 0;
    // Falling lines hold where x - y is a multiple of 8, e.g. at (9, 1) and (17, 9).
    const bool falling = ((x - y) & 7) == 0;
    const bool rising = ((x + y) & 7) == 0;
    switch (FPattern) {
    case bsHorizontal: return horizontal;
    case bsVertical: return vertical;
    case bsFDiagonal: return falling;
    case bsBDiagonal: return rising;
    case bsCross: return horizontal || vertical;
    case bsDiagCross: return falling || rising;
    // Styles with no case here paint every pixel of the run.
    default: return true;
    }
}

} // namespace spinnaroo
