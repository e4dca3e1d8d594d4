#pragma once
// Pictures of rasters as ASCII grids, for expected pixels written in tests.
#include "platform/Bitmap.h"

#include <string>

namespace spinnaroo::test {

// One line per row, '.' where the pixel has `background`, '#' elsewhere.
std::string InkGrid(TBitmap& bitmap, TColor background);
// The lines of `rows` joined the way InkGrid joins them.
std::string Grid(std::initializer_list<const char*> rows);
// Sets every pixel of `bitmap` to `colour`.
void FillWith(TBitmap& bitmap, TColor colour);

} // namespace spinnaroo::test
