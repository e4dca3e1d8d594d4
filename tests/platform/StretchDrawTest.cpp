// Drawing bitmaps onto a canvas: nearest-neighbour stretching, clipping and
// leaving out a transparent colour.
#include "support/RasterBuilders.h"
#include "support/RasterGrid.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

// A 2 x 2 source: red, green / blue, white.
std::unique_ptr<TBitmap> Quad() { return test::BitmapOfRows({{clRed, clLime}, {clBlue, clWhite}}); }

TEST(StretchDrawTest, EachSourcePixelBecomesABlock)
{
    const auto source = Quad();
    const auto dest = test::FilledBitmap(5, 5, clBlack);
    // The 2 x 2 source fills the 4 x 4 rectangle from (1,1), so each source pixel becomes a 2 x 2
    // block and row 0 and column 0 stay black; (3,2), say, is lime.
    dest->Canvas().StretchDraw(Rect(1, 1, 5, 5), *source);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
            TColor expected = clBlack;
            if (x >= 1 && y >= 1)
                expected = y < 3 ? (x < 3 ? clRed : clLime) : (x < 3 ? clBlue : clWhite);
            EXPECT_EQ(dest->Pixel(x, y), expected);
        }
}

TEST(StretchDrawTest, ShrinkingSamplesAtDestinationPixelCentres)
{
    const auto source = test::RowBitmap({clRed, clLime, clBlue, clWhite});
    const auto dest = test::FilledBitmap(2, 1, clBlack);
    // Destination pixel x samples the source at (x + 0.5) * 4 / 2, which is 1 and 3, hence lime
    // and white.
    dest->Canvas().StretchDraw(Rect(0, 0, 2, 1), *source);
    EXPECT_EQ(dest->Pixel(0, 0), clLime);
    EXPECT_EQ(dest->Pixel(1, 0), clWhite);
}

TEST(StretchDrawTest, DrawAtAnOffsetIsClippedAtTheEdges)
{
    const auto source = Quad();
    const auto dest = test::FilledBitmap(3, 3, clBlack);
    // At (-1,2) only the source's top-right pixel, lime, lands inside the 3 x 3 bitmap, at (0,2).
    dest->Canvas().Draw(-1, 2, *source);
    EXPECT_EQ(test::InkGrid(*dest, clBlack), test::Grid({"...", "...", "#.."}));
    EXPECT_EQ(dest->Pixel(0, 2), clLime);
}

TEST(StretchDrawTest, TransparentStretchDrawLeavesOutTheKeyColour)
{
    const auto source = Quad();
    const auto dest = test::FilledBitmap(4, 4, clBlack);
    // With lime as key, the top-right block stays black and the other three are drawn.
    TransparentStretchDraw(dest->Canvas(), Rect(0, 0, 4, 4), *source, Rect(0, 0, 2, 2), clLime);
    EXPECT_EQ(test::InkGrid(*dest, clBlack), test::Grid({"##..", "##..", "####", "####"}));
}

TEST(StretchDrawTest, TransparentBitmapWithoutItsOwnColourLeavesOutTheBottomLeftColour)
{
    const auto source = Quad();
    source->SetTransparent(true);
    const auto dest = test::FilledBitmap(2, 2, clBlack);
    // Without a colour of its own the bitmap leaves out its bottom-left pixel, blue, at (0,1);
    // once clRed is set, red at (0,0) is left out instead.
    dest->Canvas().Draw(0, 0, *source);
    EXPECT_EQ(test::InkGrid(*dest, clBlack), test::Grid({"##", ".#"}));

    source->SetTransparentColor(clRed);
    test::FillWith(*dest, clBlack);
    dest->Canvas().Draw(0, 0, *source);
    EXPECT_EQ(test::InkGrid(*dest, clBlack), test::Grid({".#", "##"}));
}

TEST(StretchDrawTest, DrawingABitmapOntoItselfReadsTheOriginalPixels)
{
    const auto bitmap = Quad();
    // Only the top-left 2 x 2 of the rectangle falls on the bitmap, and each pixel there samples
    // source (0,0), red, even (1,0), which held lime.
    bitmap->Canvas().StretchDraw(Rect(0, 0, 4, 4), *bitmap);
    EXPECT_EQ(bitmap->Pixel(0, 0), clRed);
    EXPECT_EQ(bitmap->Pixel(1, 0), clRed);
    EXPECT_EQ(bitmap->Pixel(1, 1), clRed);
}

} // namespace
} // namespace spinnaroo
