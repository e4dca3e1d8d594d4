/*
 * Prepare resizes the fixture's raster to a square of the given size, clears it to kCleared and
 * returns opaque black-on-white settings; PixelsOf gathers every pixel of one colour as (x, y)
 * pairs.
 */
#include "PainterFixture.h"

namespace spinnaroo::test {

TOrvoGifSettings PainterTest::Prepare(int size, int deg, int pattern)
{
    raster.SetSize(size, size);
    FillWith(raster, kCleared);
    TOrvoGifSettings settings;
    settings.Size = size;
    settings.MSec = 100;
    settings.Deg = deg;
    settings.Pattern = pattern;
    settings.Fore = clBlack;
    settings.Back = clWhite;
    settings.Tran = false;
    settings.TranCol = kKey;
    return settings;
}

TPixelSet PainterTest::PixelsOf(TBitmap& bitmap, TColor colour)
{
    TPixelSet pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) == colour)
                pixels.insert({x, y});
    return pixels;
}

} // namespace spinnaroo::test
