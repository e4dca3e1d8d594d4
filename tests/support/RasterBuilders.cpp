/*
 * Builds test bitmaps pixel by pixel. MakeBitmap is the shared path: the single-colour,
 * checkerboard, single-row and row-list builders each pass it a rule for the colour at (x, y).
 * IndexedBitmap writes raw palette indices instead of colours.
 */
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {

std::unique_ptr<TBitmap> MakeBitmap(int width, int height, const std::function<TColor(int x, int y)>& color)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, color(x, y));
    return bitmap;
}

std::unique_ptr<TBitmap> FilledBitmap(int width, int height, TColor colour)
{
    return MakeBitmap(width, height, [colour](int, int) { return colour; });
}

std::unique_ptr<TBitmap> CheckerBitmap(int width, int height, TColor first, TColor second)
{
    // (0, 0) gets first and (1, 0) gets second, so neighbours always differ.
    return MakeBitmap(width, height, [=](int x, int y) { return (x + y) % 2 ? second : first; });
}

std::unique_ptr<TBitmap> RowBitmap(const std::vector<TColor>& colours)
{
    return MakeBitmap(static_cast<int>(colours.size()), 1, [&](int x, int) { return colours[x]; });
}

std::unique_ptr<TBitmap> BitmapOfRows(std::initializer_list<std::initializer_list<TColor>> rows)
{
    // The first row fixes the width. No rows at all gives a 0 by 0 bitmap.
    const int width = rows.size() > 0 ? static_cast<int>(rows.begin()->size()) : 0;
    for (const auto& row : rows)
        EXPECT_EQ(static_cast<int>(row.size()), width) << "rows of unequal length";
    return MakeBitmap(width, static_cast<int>(rows.size()), [&](int x, int y) {
        const std::initializer_list<TColor>& row = rows.begin()[y];
        // Shorter rows are padded with clBlack, and longer rows are cut to the first row's width.
        return x < static_cast<int>(row.size()) ? row.begin()[x] : clBlack;
    });
}

std::unique_ptr<TBitmap> IndexedBitmap(TPixelFormat format, int width, int height,
                                       const TPaletteEntries& palette,
                                       const std::function<uint32_t(int x, int y)>& index)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    // The format and palette are set before any pixel is written. Each pixel then holds index(x,
    // y) through SetRawPixel rather than a TColor.
    bitmap->SetPixelFormat(format);
    bitmap->SetPaletteEntries(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetRawPixel(x, y, index(x, y));
    return bitmap;
}

void FillWith(TBitmap& bitmap, TColor colour)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, colour);
}

} // namespace spinnaroo::test
