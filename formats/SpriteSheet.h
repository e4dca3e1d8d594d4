#pragma once
// All frames of one revolution side by side in one PNG, with real alpha as in
// the APNG: one row, or, where a row would be wider than browsers and GPUs
// take an image, rows of whole columns, frame k at column k mod Columns of
// row k / Columns.
#include "formats/RgbaAnimation.h"

#include <cstdint>
#include <vector>

namespace spinnaroo {

// The widest sheet written, in pixels.
inline constexpr int MaxSpriteSheetWidth = 16384;

struct TSpriteGrid {
    int Columns = 1;
    int Rows = 1;
};

// One row when it fits in MaxSpriteSheetWidth, else the most columns that
// fit and fill every row, so that no cell is left empty.
TSpriteGrid SpriteGridOf(int FrameCount, int FrameWidth);

// The PNG file of the sheet, in the smallest layout that keeps every pixel.
std::vector<uint8_t> SpriteSheetPng(const TRgbaAnimation& Frames, const TSpriteGrid& Grid);

} // namespace spinnaroo
