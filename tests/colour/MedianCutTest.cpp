// crMedianCut: single colours, black and red, few cells, the exact order of the cell sort, and
// the box invariants on an image with far more than 256 cells.
#include "colour/MedianCut.h"
#include "ReducedImage.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace spinnaroo {
namespace {

using test::CheckerBitmap;
using test::Entry;
using test::FilledBitmap;
using test::MakeBitmap;
using test::Reduced;

// In the expected colours, each channel is its top nibble times 16 plus 15, but an all-zero cell
// stays black. RGB(100, 50, 200) has nibbles 6, 3 and 12, giving 111, 63, 207; RGB(16, 0, 0) gives
// 31, 15, 15.
TEST(MedianCut, ASingleColourIsOneBoxOfItsNibblesPlusFifteen)
{
    const struct {
        TColor Pixel;
        TColor Expected;
    } cases[] = {
        {clWhite, RGB(255, 255, 255)},
        {RGB(100, 50, 200), RGB(111, 63, 207)},
        {RGB(10, 5, 15), clBlack}, // every channel below 16
        {clBlack, clBlack},
        {RGB(16, 0, 0), RGB(31, 15, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pixel);
        auto bitmap = FilledBitmap(3, 2, c.Pixel);
        const test::TDibImage image = Reduced(*bitmap, crMedianCut);
        // biClrImportant counts the boxes, and every entry past them is black.
        EXPECT_EQ(image.Info.biClrImportant, 1u);
        EXPECT_EQ(Entry(image, 0), c.Expected);
        for (int i = 1; i < 256; ++i)
            ASSERT_EQ(Entry(image, i), clBlack) << i;
    }
}

TEST(MedianCut, BlackAndRedSplitOnRed)
{
    auto bitmap = CheckerBitmap(4, 3, clBlack, clRed);
    const test::TDibImage image = Reduced(*bitmap, crMedianCut);
    EXPECT_EQ(image.Info.biClrImportant, 2u);
    EXPECT_EQ(Entry(image, 0), clBlack);
    // Red's nibble is 15, so its box gives 255, while the zero nibbles of green and blue give 15.
    EXPECT_EQ(Entry(image, 1), RGB(255, 15, 15));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.Index(x, y), (x + y) % 2);
}

TEST(MedianCut, FewerCellsThanColoursGiveOneBoxPerCell)
{
    const TColor colours[] = {clBlack, clRed, clLime, clBlue, RGB(128, 128, 128)};
    // Grey 128 has nibble 8 on each channel, so its box colour is 8 * 16 + 15 = 143.
    const TColor boxColours[] = {clBlack, RGB(255, 15, 15), RGB(15, 255, 15), RGB(15, 15, 255),
                                 RGB(143, 143, 143)};
    // Uneven counts: colour i covers i + 1 of every 15 pixels.
    const auto colourAt = [&](int x, int y) {
        // Over the 5 x 6 grid, x + 5 * y takes each value from 0 to 29 once, so each n comes up
        // twice. That gives black 2 pixels, red 4, lime 6, blue 8 and grey 10.
        const int n = (x + 5 * y) % 15;
        return colours[n < 1 ? 0 : n < 3 ? 1 : n < 6 ? 2 : n < 10 ? 3 : 4];
    };
    auto bitmap = MakeBitmap(5, 6, colourAt);
    const test::TDibImage image = Reduced(*bitmap, crMedianCut);
    EXPECT_EQ(image.Info.biClrImportant, 5u);
    // Compared as a set, so the test fixes which box colours exist but not their order.
    std::set<TColor> made;
    for (int i = 0; i < 5; ++i)
        made.insert(Entry(image, i));
    EXPECT_EQ(made, std::set<TColor>(std::begin(boxColours), std::end(boxColours)));
    for (int i = 5; i < 256; ++i)
        ASSERT_EQ(Entry(image, i), clBlack) << i;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x) {
            const TColor pixel = colourAt(x, y);
            const auto at = std::find(std::begin(colours), std::end(colours), pixel) - std::begin(colours);
            EXPECT_EQ(image.Color(x, y), boxColours[at]) << x << "," << y;
        }
}

// Cells whose only meaningful nibble is red, given by `keys`; items are cell numbers.
std::vector<uint16_t> SortedOnRed(const std::vector<uint8_t>& keys)
{
    std::vector<TCell> cells(keys.size());
    std::vector<uint16_t> items;
    for (size_t i = 0; i < keys.size(); ++i) {
        cells[i].Nibble = {keys[i], 0, 0};
        items.push_back(static_cast<uint16_t>(i));
    }
    // Sorts the item numbers by the red nibble (channel 0) of the cell each item names.
    SortCellsOnChannel(cells.data(), items.data(), static_cast<int>(items.size()), 0);
    return items;
}

TEST(MedianCut, CellSortLeavesEqualKeysInItsOwnOrder)
{
    // Insertion sort (fewer than 8): a cell moves past earlier equal keys.
    EXPECT_EQ(SortedOnRed({1, 1, 1}), (std::vector<uint16_t>{2, 1, 0}));
    // Key 0 is item 3; the 1s come out as items 4 and 1; the 3s as items 2 and 0. Each group of
    // equal keys is reversed.
    EXPECT_EQ(SortedOnRed({3, 1, 3, 0, 1}), (std::vector<uint16_t>{3, 4, 1, 2, 0}));
    // Quicksort (8 or more), traced by hand: pivot key 1 from item 4, three
    // swaps, then insertion sorts of items 0-3 and 4-7.
    EXPECT_EQ(SortedOnRed({2, 1, 2, 0, 1, 2, 1, 0}), (std::vector<uint16_t>{3, 7, 4, 6, 1, 0, 5, 2}));
}

TEST(MedianCut, CellSortSortsLargeInputs)
{
    std::vector<uint8_t> keys;
    uint32_t seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A linear congruential step that wraps at 32 bits. The 4096 keys from 0 to 15 leave long
        // runs of equal keys.
        seed = seed * 1103515245 + 12345;
        keys.push_back(static_cast<uint8_t>((seed >> 16) % 16));
    }
    const std::vector<uint16_t> sorted = SortedOnRed(keys);
    // There are as many distinct items as keys, so the sort neither loses nor repeats any item.
    ASSERT_EQ(std::set<uint16_t>(sorted.begin(), sorted.end()).size(), keys.size());
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(keys[sorted[i - 1]], keys[sorted[i]]) << i;
}

TColor Photo(int x, int y)
{
    // Gradients in x, in y and in x xor y, with a hashed jitter of up to 15, 7 and 15 added. This
    // is enough to reach more than 256 cells, as asserted below. The casts wrap any value above
    // 255.
    const uint32_t noise = (static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u) * 2654435761u;
    return RGB(static_cast<uint8_t>(x * 4 + (noise >> 28)), static_cast<uint8_t>(y * 4 + (noise >> 24 & 7)),
               static_cast<uint8_t>((x ^ y) * 4 + (noise >> 20 & 15)));
}

uint16_t CellOf(TColor color)
{
    // The cell is the 12-bit number made of the three top nibbles, red highest: RGB(100, 50, 200)
    // gives 6 * 256 + 3 * 16 + 12 = 1596.
    return static_cast<uint16_t>((GetRValue(color) >> 4) * 256 + (GetGValue(color) >> 4) * 16 + (GetBValue(color) >> 4));
}

TEST(MedianCut, BoxesPartitionTheCellsAndEveryPixelPointsToItsBox)
{
    const int width = 64;
    const int height = 48;
    auto bitmap = MakeBitmap(width, height, Photo);
    auto snapshot = BitmapToMemoryStream(*bitmap, pf24bit, crPopularity);
    BITMAPINFOHEADER header;
    // The info header follows the 14-byte file header. The 24-bit pixels start at 54, since there
    // is no table.
    std::memcpy(&header, snapshot->Memory() + 14, sizeof(header));
    const std::unique_ptr<TMedianCut> cut = CutColorBoxes(header, snapshot->Memory() + 54, 256);

    std::set<uint16_t> occurring;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            occurring.insert(CellOf(bitmap->Pixel(x, y)));
    ASSERT_GT(occurring.size(), 256u);
    ASSERT_EQ(cut->BoxCount, 256);

    // Box number for each cell, -1 until a box claims it; a second claim fails the test.
    std::vector<int> boxOfCell(kCellCount, -1);
    int64_t pixels = 0;
    for (int b = 0; b < cut->BoxCount; ++b) {
        const TColorBox& box = cut->Boxes[b];
        int cells = 0;
        int64_t total = 0;
        // A box's cells form a list through Next that ends at kNoCell.
        for (uint16_t c = box.FirstCell; c != kNoCell; c = cut->Cells[c].Next) {
            ASSERT_EQ(boxOfCell[c], -1) << "cell " << c << " in two boxes";
            boxOfCell[c] = b;
            ++cells;
            total += cut->Cells[c].Count;
            ASSERT_GT(cut->Cells[c].Count, 0);
            for (int channel = 0; channel < 3; ++channel) {
                // The cell's lowest value on each channel must fall between the box's Lower and
                // Lower + Extent.
                const int value = cut->Cells[c].Nibble[channel] * 16;
                EXPECT_GE(value, box.Lower[channel]) << b;
                EXPECT_LE(value, box.Lower[channel] + box.Extent[channel]) << b;
            }
        }
        ASSERT_GE(cells, 1) << b;
        EXPECT_EQ(cells, box.CellCount) << b;
        EXPECT_EQ(total, box.PixelTotal) << b;
        pixels += total;
    }
    // The box totals add up to each pixel counted once.
    EXPECT_EQ(pixels, width * height);
    for (const uint16_t c : occurring)
        EXPECT_NE(boxOfCell[c], -1) << c;

    const test::TDibImage image = Reduced(*bitmap, crMedianCut);
    EXPECT_EQ(image.Info.biClrImportant, 256u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.Index(x, y), boxOfCell[CellOf(bitmap->Pixel(x, y))]) << x << "," << y;
}

} // namespace
} // namespace spinnaroo
