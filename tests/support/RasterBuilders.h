#pragma once
// Rasters made for tests: from a rule per pixel, one colour, rows of colours,
// or palette indices.
#include "platform/Bitmap.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace spinnaroo::test {

// A true-colour bitmap whose pixel (x, y) is color(x, y).
std::unique_ptr<TBitmap> MakeBitmap(int width, int height, const std::function<TColor(int x, int y)>& color);
// A true-colour bitmap of one colour.
std::unique_ptr<TBitmap> FilledBitmap(int width, int height, TColor colour);
// A true-colour bitmap of `first` where x + y is even and `second` where it is odd.
std::unique_ptr<TBitmap> CheckerBitmap(int width, int height, TColor first, TColor second);
// A true-colour bitmap one pixel high holding `colours` from the left.
std::unique_ptr<TBitmap> RowBitmap(const std::vector<TColor>& colours);
// A true-colour bitmap holding `rows` from the top, each row's colours from the
// left; every row as long as the first.
std::unique_ptr<TBitmap> BitmapOfRows(std::initializer_list<std::initializer_list<TColor>> rows);
// A bitmap of the paletted `format` with `palette`, whose pixel (x, y) holds
// the palette index index(x, y).
std::unique_ptr<TBitmap> IndexedBitmap(TPixelFormat format, int width, int height,
                                       const TPaletteEntries& palette,
                                       const std::function<uint32_t(int x, int y)>& index);
// Sets every pixel of `bitmap` to `colour`.
void FillWith(TBitmap& bitmap, TColor colour);

} // namespace spinnaroo::test
