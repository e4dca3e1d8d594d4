// crPopularity: palette order by frequency and scan order, grey filler, the
// 2049-entry table and its mask coarsening, nearest kept colours.
#include "ReducedImage.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <vector>

namespace spinnaroo {
namespace {

using test::BitmapOfRows;
using test::Entry;
using test::FilledBitmap;
using test::Reduced;
using test::RowBitmap;

constexpr TColor kGrey128 = RGB(128, 128, 128);

TEST(Popularity, ASolidFrameIsEntryZeroAndGreyFiller)
{
    auto bitmap = FilledBitmap(5, 4, RGB(12, 34, 56));
    const test::TDibImage image = Reduced(*bitmap, crPopularity);
    EXPECT_EQ(Entry(image, 0), RGB(12, 34, 56));
    for (int i = 1; i < 256; ++i)
        ASSERT_EQ(Entry(image, i), kGrey128) << i;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.Index(x, y), 0);
    EXPECT_EQ(image.Info.biClrImportant, 0u);
}

TEST(Popularity, EqualCountsGoToTheColourMetFirstFromTheBottomRow)
{
    // Each colour covers two pixels; the bottom row is scanned first, left to right.
    auto bitmap = BitmapOfRows({{clRed, clLime}, {clBlue, clRed}, {clLime, clBlue}});
    const test::TDibImage image = Reduced(*bitmap, crPopularity);
    EXPECT_EQ(Entry(image, 0), clLime);
    EXPECT_EQ(Entry(image, 1), clBlue);
    EXPECT_EQ(Entry(image, 2), clRed);
    EXPECT_EQ(Entry(image, 3), kGrey128);
    EXPECT_EQ(image.Index(0, 0), 2);
    EXPECT_EQ(image.Index(1, 0), 0);
}

TEST(Popularity, EveryPixelKeepsItsColourPastTheRunsTheCountRemembers)
{
    // No two neighbours in a row alike: 1.1 million runs, more than the count
    // keeps the entries of, so the top rows are mapped by looking them up again.
    constexpr int kWidth = 1100;
    constexpr int kHeight = 1000;
    const auto colour = [](int x, int y) {
        const int k = (x * 7 + y * 3) % 200;
        return RGB(static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k), static_cast<uint8_t>(k / 2));
    };
    auto bitmap = test::MakeBitmap(kWidth, kHeight, colour);
    const test::TDibImage image = Reduced(*bitmap, crPopularity);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(Entry(image, image.Index(x, y)), colour(x, y)) << x << ", " << y;
}

// One row: a dominant colour, a second one, then `singles` colours once each
// that pair up (blue 100 and 101) once the low blue bit is dropped.
std::unique_ptr<TBitmap> ManyColours(int singles)
{
    std::vector<TColor> row(1000, RGB(10, 20, 31));
    row.insert(row.end(), 500, RGB(11, 21, 41));
    for (int k = 0; k < singles; ++k)
        row.push_back(RGB(static_cast<uint8_t>(128 + (k >> 5)), static_cast<uint8_t>(2 * (k >> 1 & 15)),
                          static_cast<uint8_t>(100 + (k & 1))));
    return RowBitmap(row);
}

int NearestEntry(const test::TDibImage& image, TColor color)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = GetRValue(Entry(image, i)) - GetRValue(color);
        const int dg = GetGValue(Entry(image, i)) - GetGValue(color);
        const int db = GetBValue(Entry(image, i)) - GetBValue(color);
        if (dr * dr + dg * dg + db * db < bestDistance) {
            bestDistance = dr * dr + dg * dg + db * db;
            best = i;
        }
    }
    return best;
}

TEST(Popularity, TwoThousandFortyNineColoursFitExactly)
{
    auto bitmap = ManyColours(2047);
    const test::TDibImage image = Reduced(*bitmap, crPopularity);
    EXPECT_EQ(Entry(image, 0), RGB(10, 20, 31));
    EXPECT_EQ(Entry(image, 1), RGB(11, 21, 41));
    // The singles follow in scan order with their exact values.
    for (int k = 0; k < 254; ++k)
        ASSERT_EQ(Entry(image, 2 + k), bitmap->Pixel(1500 + k, 0)) << k;
    // Every colour that got no entry shows as its nearest kept colour.
    for (int x = 1500 + 254; x < bitmap->Width(); ++x)
        ASSERT_EQ(image.Index(x, 0), NearestEntry(image, bitmap->Pixel(x, 0))) << x;
}

TEST(Popularity, TwoThousandFiftyColoursDropTheLowBlueBitAndRecount)
{
    auto bitmap = ManyColours(2048);
    const test::TDibImage image = Reduced(*bitmap, crPopularity);
    // Only blue lost a bit: red 11 and green 21 stay odd.
    EXPECT_EQ(Entry(image, 0), RGB(10, 20, 30));
    EXPECT_EQ(Entry(image, 1), RGB(11, 21, 40));
    // Pairs now count twice and keep their scan order.
    for (int pair = 0; pair < 254; ++pair) {
        ASSERT_EQ(Entry(image, 2 + pair), bitmap->Pixel(1500 + 2 * pair, 0)) << pair;
        ASSERT_EQ(image.Index(1500 + 2 * pair, 0), 2 + pair);
        ASSERT_EQ(image.Index(1500 + 2 * pair + 1, 0), 2 + pair);
    }
    EXPECT_EQ(image.Index(0, 0), 0);
    EXPECT_EQ(image.Index(1000, 0), 1);
}

TEST(Popularity, LeftoverColoursTakeTheNearestKeptColourLowestIndexOnTies)
{
    // 256 colours twice each: even reds on green 0, then on green 100.
    std::vector<TColor> row;
    for (int k = 0; k < 256; ++k) {
        const TColor kept = RGB(static_cast<uint8_t>(2 * (k & 127)), k < 128 ? 0 : 100, 0);
        row.insert(row.end(), 2, kept);
    }
    const TColor leftovers[] = {RGB(6, 3, 0), RGB(3, 0, 0), RGB(9, 99, 0), RGB(255, 255, 255)};
    row.insert(row.end(), std::begin(leftovers), std::end(leftovers));
    auto bitmap = RowBitmap(row);
    const test::TDibImage image = Reduced(*bitmap, crPopularity);
    const int first = 512;
    EXPECT_EQ(image.Index(first, 0), 3);       // (6, 0, 0)
    EXPECT_EQ(image.Index(first + 1, 0), 1);   // (2, 0, 0) and (4, 0, 0) tie
    EXPECT_EQ(image.Index(first + 2, 0), 132); // (8, 100, 0) and (10, 100, 0) tie
    EXPECT_EQ(image.Index(first + 3, 0), 255); // (254, 100, 0)
}

} // namespace
} // namespace spinnaroo
