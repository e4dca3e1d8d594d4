// crUniform784, crUniform666 and crChannelMosaic with their level tables.
#include "ReducedImage.h"
#include "colour/LevelTables.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using test::Entry;
using test::FilledBitmap;
using test::Reduced;

TEST(LevelTables, NearestLevelSendsTiesToTheLowerLevel)
{
    const struct {
        const uint8_t* Levels;
        int Last;
        int Value;
        int Expected;
    } cases[] = {
        {kLevels7.data(), 6, 64, 1},  // 21 from 43 and from 85
        {kLevels8.data(), 7, 18, 0},  // 18 from 0 and from 36
        {kLevels8.data(), 7, 91, 2},  // 18 from 73 and from 109
        {kLevels4.data(), 3, 42, 0},
        {kLevels4.data(), 3, 43, 1},
        {kLevels6.data(), 5, 25, 0},
        {kLevels6.data(), 5, 26, 1},
        {kLevels6.data(), 5, 255, 5},
    };
    // Last is the index of the final level, one less than the number of levels in the table.
    for (const auto& c : cases)
        EXPECT_EQ(NearestLevel(c.Value, c.Levels, c.Last), c.Expected) << c.Value;

    const TLevelLookup& lookup = BuildLevelTables();
    // Both calls return the same object, so the tables are built once and shared.
    EXPECT_EQ(&lookup, &BuildLevelTables()); // built once
    // Each lookup entry matches what NearestLevel gives for the same value, ties included.
    EXPECT_EQ(lookup.Nearest7[64], 1);
    EXPECT_EQ(lookup.Nearest8[18], 0);
    EXPECT_EQ(lookup.Nearest8[91], 2);
    EXPECT_EQ(lookup.Nearest4[255], 3);
    EXPECT_EQ(lookup.Nearest6[102], 2);
}

TEST(UniformPalettes, MapPixelsToTheCube)
{
    // The 666 index is r * 36 + g * 6 + b over six levels in steps of 51: RGB(30, 120, 230) takes
    // levels 1, 2 and 5, so 36 + 12 + 5 = 53. The 784 index is r * 32 + g * 4 + b over 7, 8 and 4
    // levels: RGB(200, 100, 20) takes levels 5, 3 and 0, so 160 + 12 = 172.
    const struct {
        TColorReduction Method;
        TColor Pixel;
        int Index;
        TColor EntryColour;
    } cases[] = {
        {crUniform666, clRed, 180, clRed},
        {crUniform666, clWhite, 215, clWhite},
        {crUniform666, clBlack, 0, clBlack},
        {crUniform666, RGB(30, 120, 230), 53, RGB(51, 102, 255)},
        {crUniform784, clWhite, 223, clWhite},
        {crUniform784, RGB(64, 18, 91), 33, RGB(43, 0, 85)},
        {crUniform784, RGB(200, 100, 20), 172, RGB(213, 109, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Method) << " " << c.Pixel);
        auto bitmap = FilledBitmap(3, 2, c.Pixel);
        const test::TDibImage image = Reduced(*bitmap, c.Method);
        EXPECT_EQ(image.Index(2, 1), c.Index);
        EXPECT_EQ(Entry(image, c.Index), c.EntryColour);
    }
}

TEST(UniformPalettes, FillTheCubeThenGrey)
{
    auto bitmap = FilledBitmap(1, 1, clWhite);
    // The 7 * 8 * 4 = 224 cube entries come first. Index 1 * 32 + 2 * 4 + 3 = 43 is red level 1,
    // green level 2 and blue level 3.
    const test::TDibImage cube784 = Reduced(*bitmap, crUniform784);
    EXPECT_EQ(cube784.Info.biClrImportant, 224u);
    EXPECT_EQ(Entry(cube784, 0), clBlack);
    EXPECT_EQ(Entry(cube784, 1 * 32 + 2 * 4 + 3), RGB(43, 73, 255));
    for (int i = 224; i < 256; ++i)
        ASSERT_EQ(Entry(cube784, i), RGB(128, 128, 128)) << i;

    const test::TDibImage cube666 = Reduced(*bitmap, crUniform666);
    // 6 * 6 * 6 = 216 entries; index 4 * 36 + 1 * 6 + 3 = 153 is RGB(204, 51, 153).
    EXPECT_EQ(cube666.Info.biClrImportant, 216u);
    EXPECT_EQ(Entry(cube666, 4 * 36 + 1 * 6 + 3), RGB(204, 51, 153));
    for (int i = 216; i < 256; ++i)
        ASSERT_EQ(Entry(cube666, i), RGB(128, 128, 128)) << i;
}

TEST(ChannelMosaic, KeepsOneChannelPerPixelInDiagonalStripes)
{
    const int height = 4;
    auto white = FilledBitmap(7, height, clWhite);
    const test::TDibImage image = Reduced(*white, crChannelMosaic);
    EXPECT_EQ(image.Info.biClrImportant, 0u);
    // Each block of 64 entries ramps one channel in steps of 4. A white pixel therefore lands on
    // the top entry of its channel's block: 63, 64 + 63 or 128 + 63.
    const int pattern[3] = {63, 127, 191};
    for (int y = 0; y < height; ++y) {
        // The channel is chosen from x plus the row counted in memory: 0 is red, 1 green, 2 blue.
        const int memoryRow = height - 1 - y; // counted from the bottom row
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(image.Index(x, y), pattern[(x + memoryRow) % 3]) << x << "," << y;
    }
    for (int a = 0; a < 64; ++a) {
        const auto level = static_cast<uint8_t>(4 * a);
        ASSERT_EQ(Entry(image, a), RGB(level, 0, 0));
        ASSERT_EQ(Entry(image, 64 + a), RGB(0, level, 0));
        ASSERT_EQ(Entry(image, 128 + a), RGB(0, 0, level));
    }
    for (int i = 192; i < 256; ++i)
        ASSERT_EQ(Entry(image, i), clBlack) << i;

    auto colour = FilledBitmap(3, 1, RGB(200, 100, 40));
    const test::TDibImage mixed = Reduced(*colour, crChannelMosaic);
    // The index is the block start plus the channel value divided by 4: red 200 / 4 = 50, green
    // 100 / 4 = 25, blue 40 / 4 = 10. With only one row, x alone picks the channel.
    EXPECT_EQ(mixed.Index(0, 0), 50);
    EXPECT_EQ(mixed.Index(1, 0), 64 + 25);
    EXPECT_EQ(mixed.Index(2, 0), 128 + 10);
}

} // namespace
} // namespace spinnaroo
