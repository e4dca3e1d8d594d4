#pragma once
// Rasters described for test messages: pictures as ASCII grids, for expected
// pixels written in tests, and the first pixel where two rasters differ.
#include "platform/Bitmap.h"

#include <string>

namespace spinnaroo::test {

// One line per row, '.' where the pixel has `background`, '#' elsewhere.
std::string InkGrid(TBitmap& bitmap, TColor background);
// The lines of `rows` joined the way InkGrid joins them.
std::string Grid(std::initializer_list<const char*> rows);
// The first pixel where `actual` differs from `expected` as "(x, y)", or ""
// when none does; `expected` gives the size compared.
std::string FirstDifference(TBitmap& actual, TBitmap& expected);

} // namespace spinnaroo::test
