// Filled shapes: centre sampling, excluded right and bottom edges, pie direction.
#include "support/RasterBuilders.h"
#include "support/RasterGrid.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using test::Grid;
using test::InkGrid;

// Each test starts from a white bitmap with a solid black brush and a clear pen, so shapes show as
// fill only.
class CanvasShapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare(8, 8);
    }
    // Resizes, repaints white and resets the brush and pen, so a test can switch to another size,
    // as the narrow-wedge test does with 12 by 12.
    void Prepare(int width, int height)
    {
        bitmap.SetSize(width, height);
        test::FillWith(bitmap, clWhite);
        canvas().Brush().SetColor(clBlack);
        canvas().Brush().SetStyle(bsSolid);
        canvas().Pen().SetStyle(psClear);
    }
    TCanvas& canvas() { return bitmap.Canvas(); }

    TBitmap bitmap;
};

TEST_F(CanvasShapeTest, RectangleAndEllipseLeaveOutRightAndBottomEdges)
{
    // FillRect(1,1,4,3) inks columns 1 to 3 and rows 1 and 2, because the right and bottom edges
    // are left out.
    canvas().FillRect(Rect(1, 1, 4, 3));
    // The box 3..7 gives a 4 by 4 ellipse over columns and rows 3 to 6.
    canvas().Ellipse(3, 3, 7, 7);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"........",
                                              ".###....",
                                              ".###....",
                                              "....##..",
                                              "...####.",
                                              "...####.",
                                              "....##..",
                                              "........"}));
}

TEST_F(CanvasShapeTest, EllipseFillsPixelsWhoseCentresLieInside)
{
    // Centre (4,4), radius 4: pixel (1,1), centre (1.5,1.5), gives 2.5²+2.5² = 12.5 ≤ 16 and is
    // inked; pixel (0,1), centre (0.5,1.5), gives 3.5²+2.5² = 18.5 and is not.
    canvas().Ellipse(0, 0, 8, 8);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"..####..",
                                              ".######.",
                                              "########",
                                              "########",
                                              "########",
                                              "########",
                                              ".######.",
                                              "..####.."}));
}

TEST_F(CanvasShapeTest, SwappedCornersDescribeTheSameBox)
{
    // (7,7,3,3) is the box 3..7 again, and (0,3,2,1) spans columns 0..2 and rows 1..3, which fills
    // a 2 by 2 block.
    canvas().Ellipse(7, 7, 3, 3);
    canvas().Ellipse(0, 3, 2, 1);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"........",
                                              "##......",
                                              "##......",
                                              "....##..",
                                              "...####.",
                                              "...####.",
                                              "....##..",
                                              "........"}));
}

TEST_F(CanvasShapeTest, BoxesWithoutWidthOrHeightPaintNothing)
{
    // Each call has equal left and right or equal top and bottom, the pie included, so none of
    // them paints.
    canvas().FillRect(Rect(2, 1, 2, 6));
    canvas().FillRect(Rect(1, 4, 6, 4));
    canvas().Ellipse(3, 1, 3, 7);
    canvas().Ellipse(1, 5, 7, 5);
    canvas().Pie(4, 0, 4, 8, 4, 0, 8, 4);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"........", "........", "........", "........",
                                              "........", "........", "........", "........"}));
}

TEST_F(CanvasShapeTest, PieRunsCounterClockwiseOnScreenFromStartRayToEndRay)
{
    // From the ray pointing right, counter-clockwise up to the ray pointing up:
    // the top-right quarter.
    canvas().Pie(0, 0, 8, 8, 8, 4, 4, 0);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"....##..",
                                              "....###.",
                                              "....####",
                                              "....####",
                                              "........",
                                              "........",
                                              "........",
                                              "........"}));
}

TEST_F(CanvasShapeTest, PieWithSwappedRaysTakesTheRestOfTheEllipse)
{
    // Swapping the rays selects the other three quarters, counter-clockwise from up round to
    // right: the top-left quarter plus the whole bottom half.
    canvas().Pie(0, 0, 8, 8, 4, 0, 8, 4);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"..##....",
                                              ".###....",
                                              "####....",
                                              "####....",
                                              "########",
                                              "########",
                                              ".######.",
                                              "..####.."}));
}

TEST_F(CanvasShapeTest, NarrowPieWedgeBetweenTwoSlantedRays)
{
    Prepare(12, 12);
    // From 45 degrees below the right ray (bottom right) counter-clockwise to the
    // right ray: only the lower half of the right-hand eighth.
    canvas().Pie(0, 0, 12, 12, 12, 12, 12, 6);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"............",
                                              "............",
                                              "............",
                                              "............",
                                              "............",
                                              "............",
                                              "......######",
                                              ".......#####",
                                              "........###.",
                                              ".........##.",
                                              "............",
                                              "............"}));
}

TEST_F(CanvasShapeTest, PieWithEqualRaysIsTheWholeEllipse)
{
    // The end point (9,4) differs from the start (8,4) but lies in the same direction from the
    // centre, so the rays coincide and the pie covers the whole ellipse.
    canvas().Pie(0, 0, 8, 8, 8, 4, 9, 4);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"..####..",
                                              ".######.",
                                              "########",
                                              "########",
                                              "########",
                                              "########",
                                              ".######.",
                                              "..####.."}));
}

TEST_F(CanvasShapeTest, ClearBrushFillsNothingAndAPenDrawsTheOutlineInsideTheBox)
{
    // A clear brush makes the FillRect over the whole bitmap change nothing and leaves the ellipse
    // unfilled.
    canvas().Brush().SetStyle(bsClear);
    canvas().FillRect(Rect(0, 0, 8, 8));
    canvas().Pen().SetStyle(psSolid);
    canvas().Pen().SetColor(clRed);
    // The red outline takes the outermost pixels of the filled 8 by 8 ellipse, so it stays within
    // the box.
    canvas().Ellipse(0, 0, 8, 8);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"..####..",
                                              ".#....#.",
                                              "#......#",
                                              "#......#",
                                              "#......#",
                                              "#......#",
                                              ".#....#.",
                                              "..####.."}));
    // The grid shows only where ink is; this checks that it has the pen's colour.
    EXPECT_EQ(bitmap.Pixel(0, 3), clRed);
}

TEST_F(CanvasShapeTest, ColoursAreKeptExactlyAndSystemColoursResolved)
{
    // An arbitrary RGB value is stored unchanged, while clBtnFace is stored as the RGB value
    // ColorToRGB resolves it to.
    canvas().Brush().SetColor(0x00123456);
    canvas().FillRect(Rect(0, 0, 1, 1));
    canvas().Brush().SetColor(clBtnFace);
    canvas().FillRect(Rect(1, 0, 2, 1));
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x00123456u);
    EXPECT_EQ(bitmap.Pixel(1, 0), ColorToRGB(clBtnFace));
}

TEST_F(CanvasShapeTest, PalettedRasterTakesTheNearestEntry)
{
    // An 8-bit bitmap with a three-entry palette stores indices; RGB(190,10,5) is nearest entry 2,
    // RGB(200,0,0), so the raw pixel is 2 and reads back as that entry's colour.
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetPaletteEntries({clBlack, clWhite, RGB(200, 0, 0)});
    canvas().Brush().SetColor(RGB(190, 10, 5));
    canvas().Ellipse(0, 0, 8, 8);
    EXPECT_EQ(bitmap.RawPixel(4, 4), 2u);
    EXPECT_EQ(bitmap.Pixel(4, 4), RGB(200, 0, 0));
}

TEST_F(CanvasShapeTest, HatchedBrushPaintsOnlyItsLines)
{
    // Over this 8 by 8 fill the cross hatch inks only row 0 and column 0 and leaves the rest of
    // the background white.
    canvas().Brush().SetStyle(bsCross);
    canvas().FillRect(Rect(0, 0, 8, 8));
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"########",
                                              "#.......",
                                              "#.......",
                                              "#.......",
                                              "#.......",
                                              "#.......",
                                              "#.......",
                                              "#......."}));
}

} // namespace
} // namespace spinnaroo
