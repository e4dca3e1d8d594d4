#pragma once
// The median cut's working state: a 4096-cell histogram over the high nibbles
// of red, green and blue, and up to 256 boxes, each a linked list of cells.
#include "platform/Dib.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace spinnaroo {

inline constexpr int kCellCount = 4096;
inline constexpr int kMaxBoxes = 256;
inline constexpr uint16_t kNoCell = 0xFFFF;

struct TCell {
    std::array<uint8_t, 3> Nibble{}; // red, green, blue
    uint8_t PaletteIndex = 0;
    int32_t Count = 0;
    uint16_t Next = kNoCell;
};

struct TColorBox {
    std::array<uint8_t, 3> Lower{};  // red, green, blue on the 0..255 scale
    std::array<uint8_t, 3> Extent{}; // the box covers Lower .. Lower + Extent
    int32_t CellCount = 0;
    int32_t PixelTotal = 0;
    uint16_t FirstCell = kNoCell;
};

struct TMedianCut {
    std::array<TCell, kCellCount> Cells;
    std::array<TColorBox, kMaxBoxes> Boxes;
    std::array<uint16_t, kCellCount> Work;
    int BoxCount = 0;
    // One cell per pixel, row by row from the top image row.
    std::vector<uint16_t> PixelCells;
};

// The histogram of `source` (a 24-bit snapshot) and its boxes split up to
// `limit` (1 to 256).
std::unique_ptr<TMedianCut> CutColorBoxes(const BITMAPINFOHEADER& header, const uint8_t* source,
                                          int limit);

// Splits the box with the widest extent at the pixel median of its cells until
// `boxCount` reaches `limit` or no box holds more than one cell.
void SplitBoxes(TCell* cells, TColorBox* boxes, int limit, int& boxCount, uint16_t* work);

// Sorts `count` cell references by their nibble of `channel` (0 red, 1 green,
// 2 blue). Cells with equal keys end in the order this particular quicksort
// and insertion sort leave them, which decides where SplitBoxes cuts.
void SortCellsOnChannel(const TCell* cells, uint16_t* items, int count, int channel);

} // namespace spinnaroo
