// Drawing bitmaps onto a canvas: nearest-neighbour stretching, clipping and
// leaving out a transparent colour.
#include "support/RasterGrid.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

// A 2 x 2 source: red, green / blue, white.
void MakeQuad(TBitmap& source)
{
    source.SetSize(2, 2);
    source.SetPixel(0, 0, clRed);
    source.SetPixel(1, 0, clLime);
    source.SetPixel(0, 1, clBlue);
    source.SetPixel(1, 1, clWhite);
}

TEST(StretchDrawTest, EachSourcePixelBecomesABlock)
{
    TBitmap source;
    MakeQuad(source);
    TBitmap dest(5, 5);
    test::FillWith(dest, clBlack);
    dest.Canvas().StretchDraw(Rect(1, 1, 5, 5), source);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
            TColor expected = clBlack;
            if (x >= 1 && y >= 1)
                expected = y < 3 ? (x < 3 ? clRed : clLime) : (x < 3 ? clBlue : clWhite);
            EXPECT_EQ(dest.Pixel(x, y), expected);
        }
}

TEST(StretchDrawTest, ShrinkingSamplesAtDestinationPixelCentres)
{
    TBitmap source(4, 1);
    const TColor colours[] = {clRed, clLime, clBlue, clWhite};
    for (int x = 0; x < 4; ++x)
        source.SetPixel(x, 0, colours[x]);
    TBitmap dest(2, 1);
    dest.Canvas().StretchDraw(Rect(0, 0, 2, 1), source);
    EXPECT_EQ(dest.Pixel(0, 0), clLime);
    EXPECT_EQ(dest.Pixel(1, 0), clWhite);
}

TEST(StretchDrawTest, DrawAtAnOffsetIsClippedAtTheEdges)
{
    TBitmap source;
    MakeQuad(source);
    TBitmap dest(3, 3);
    test::FillWith(dest, clBlack);
    dest.Canvas().Draw(-1, 2, source);
    EXPECT_EQ(test::InkGrid(dest, clBlack), test::Grid({"...", "...", "#.."}));
    EXPECT_EQ(dest.Pixel(0, 2), clLime);
}

TEST(StretchDrawTest, TransparentStretchDrawLeavesOutTheKeyColour)
{
    TBitmap source;
    MakeQuad(source);
    TBitmap dest(4, 4);
    test::FillWith(dest, clBlack);
    TransparentStretchDraw(dest.Canvas(), Rect(0, 0, 4, 4), source, Rect(0, 0, 2, 2), clLime);
    EXPECT_EQ(test::InkGrid(dest, clBlack), test::Grid({"##..", "##..", "####", "####"}));
}

TEST(StretchDrawTest, TransparentBitmapWithoutItsOwnColourLeavesOutTheBottomLeftColour)
{
    TBitmap source;
    MakeQuad(source);
    source.SetTransparent(true);
    TBitmap dest(2, 2);
    test::FillWith(dest, clBlack);
    dest.Canvas().Draw(0, 0, source);
    EXPECT_EQ(test::InkGrid(dest, clBlack), test::Grid({"##", ".#"}));

    source.SetTransparentColor(clRed);
    test::FillWith(dest, clBlack);
    dest.Canvas().Draw(0, 0, source);
    EXPECT_EQ(test::InkGrid(dest, clBlack), test::Grid({".#", "##"}));
}

TEST(StretchDrawTest, DrawingABitmapOntoItselfReadsTheOriginalPixels)
{
    TBitmap bitmap;
    MakeQuad(bitmap);
    bitmap.Canvas().StretchDraw(Rect(0, 0, 4, 4), bitmap);
    EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(1, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
}

} // namespace
} // namespace spinnaroo
