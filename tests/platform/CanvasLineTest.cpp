// Pens: flat-capped geometric bands, one-pixel lines, pen objects and handles.
#include "support/RasterBuilders.h"
#include "support/RasterGrid.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using test::Grid;
using test::InkGrid;

// Geometric solid pen with flat end caps and mitre joins, so a band starts and stops exactly at
// its two points and covers the pixels whose centres lie within half the width of the segment.
constexpr uint32_t kSpokePenStyle = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER;

// Each test gets a fresh 8 by 8 bitmap painted white, and every grid is read against that white.
class CanvasLineTest : public ::testing::Test {
protected:
    CanvasLineTest() : bitmap(8, 8) { test::FillWith(bitmap, clWhite); }

    // Strokes from -> to with a geometric pen made and destroyed as GDI code does.
    void Band(uint32_t style, uint32_t width, TPoint from, TPoint to)
    {
        TCanvas& canvas = bitmap.Canvas();
        // The brush is solid black and there are no custom style entries (count 0, null array),
        // which is the only combination ExtCreatePen accepts in these tests, as the last test
        // shows.
        const HPEN pen = ExtCreatePen(style, width, LOGBRUSH{BS_SOLID, clBlack, 0}, 0, nullptr);
        // The canvas's current handle is kept so it can be selected again once the stroke is
        // drawn.
        const HPEN previous = canvas.Pen().Handle();
        canvas.Pen().SetHandle(pen);
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
        // Selecting the old handle before DeleteObject means the pen being deleted is no longer
        // the selected one, and the delete is expected to succeed.
        canvas.Pen().SetHandle(previous);
        EXPECT_TRUE(DeleteObject(pen));
    }

    TBitmap bitmap;
};

TEST_F(CanvasLineTest, FlatBandAtZeroDegreesEndsAtItsPoints)
{
    // Width 2 around y=3 covers rows 2 and 3, whose centres 2.5 and 3.5 lie within 1 of the line;
    // flat caps limit x to 1..6, so columns 1 to 5 are inked and column 6 (centre 6.5) is not.
    Band(kSpokePenStyle, 2, {1, 3}, {6, 3});
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"........",
                                              "........",
                                              ".#####..",
                                              ".#####..",
                                              "........",
                                              "........",
                                              "........",
                                              "........"}));
}

TEST_F(CanvasLineTest, FlatBandAtNinetyDegreesEndsAtItsPoints)
{
    // Mirrors the horizontal case even though the stroke runs upward: columns 2 and 3 lie within 1
    // of x=3, and rows 1 to 5 have centres between the end points.
    Band(kSpokePenStyle, 2, {3, 6}, {3, 1});
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"........",
                                              "..##....",
                                              "..##....",
                                              "..##....",
                                              "..##....",
                                              "..##....",
                                              "........",
                                              "........"}));
}

TEST_F(CanvasLineTest, FlatBandAtFortyFiveDegreesIsCutSquareAtBothEnds)
{
    // Centres within 1 of the diagonal and between the two perpendicular end lines.
    Band(kSpokePenStyle, 2, {1, 1}, {6, 6});
    // Example: pixel (4,3), centre (4.5,3.5), is 0.71 from the diagonal and is inked; pixel (5,3),
    // centre (5.5,3.5), is 1.41 away and stays white.
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({".#......",
                                              "###.....",
                                              ".###....",
                                              "..###...",
                                              "...###..",
                                              "....##..",
                                              "........",
                                              "........"}));
}

TEST_F(CanvasLineTest, OddWidthBandCoversTheSamePixelsInEitherDirection)
{
    // With width 3 the band's edges x=2.5 and x=5.5 fall exactly on pixel centres; the expected
    // columns 2 to 4 show the tie is settled the same way in both stroke directions.
    Band(kSpokePenStyle, 3, {4, 1}, {4, 5});
    const std::string down = InkGrid(bitmap, clWhite);
    // Repainting white gives the reverse stroke a clean background, so its grid can be compared
    // with the first one.
    test::FillWith(bitmap, clWhite);
    Band(kSpokePenStyle, 3, {4, 5}, {4, 1});
    EXPECT_EQ(InkGrid(bitmap, clWhite), down);
    EXPECT_EQ(down, Grid({"........",
                          "..###...",
                          "..###...",
                          "..###...",
                          "..###...",
                          "........",
                          "........",
                          "........"}));
}

TEST_F(CanvasLineTest, SquareCapsReachHalfAWidthBeyondThePoints)
{
    // Square caps add half the width, 1, at each end, so a stroke from 2 to 5 inks the same
    // columns 1 to 5 as the flat band from 1 to 6.
    Band(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 2, {2, 3}, {5, 3});
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"........",
                                              "........",
                                              ".#####..",
                                              ".#####..",
                                              "........",
                                              "........",
                                              "........",
                                              "........"}));
}

TEST_F(CanvasLineTest, ZeroLengthGeometricLinePaintsNothing)
{
    // With flat caps a zero-length segment has no area, so even a width-4 pen inks nothing.
    Band(kSpokePenStyle, 4, {3, 3}, {3, 3});
    EXPECT_EQ(InkGrid(bitmap, clWhite).find('#'), std::string::npos);
}

TEST_F(CanvasLineTest, CosmeticLineIsBresenhamWithoutItsEndPoint)
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetColor(clBlack);
    // Default one-pixel pen: the first segment inks (0,0),(1,0),(2,1),(3,1),(4,2) and leaves out
    // (5,2), which the next segment starts on; that segment's own end, (5,7), is left out too.
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 2);
    canvas.LineTo(5, 7);
    // The pen position follows the last LineTo target even though that pixel is not inked.
    EXPECT_EQ(canvas.PenPos(), (TPoint{5, 7}));
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"##......",
                                              "..##....",
                                              "....##..",
                                              ".....#..",
                                              ".....#..",
                                              ".....#..",
                                              ".....#..",
                                              "........"}));
}

TEST_F(CanvasLineTest, ClearPenOnlyMovesThePenPosition)
{
    TCanvas& canvas = bitmap.Canvas();
    // A clear pen inks nothing, yet MoveTo and LineTo still update PenPos.
    canvas.Pen().SetStyle(psClear);
    canvas.MoveTo(0, 0);
    canvas.LineTo(7, 7);
    EXPECT_EQ(canvas.PenPos(), (TPoint{7, 7}));
    EXPECT_EQ(InkGrid(bitmap, clWhite).find('#'), std::string::npos);
}

TEST_F(CanvasLineTest, DottedCosmeticPenLeavesGaps)
{
    bitmap.SetSize(12, 1);
    test::FillWith(bitmap, clWhite);
    bitmap.Canvas().Pen().SetStyle(psDot);
    bitmap.Canvas().MoveTo(0, 0);
    bitmap.Canvas().LineTo(12, 0);
    // The dot pattern alternates runs of three inked pixels and three skipped pixels along the
    // 12-pixel row.
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"###...###..."}));
}

TEST_F(CanvasLineTest, SelectedHandleDrawsUntilTheOldOneIsSelectedAgain)
{
    TPen& pen = bitmap.Canvas().Pen();
    pen.SetColor(clRed);
    const HPEN own = pen.Handle();
    const HPEN wide = ExtCreatePen(kSpokePenStyle, 6, LOGBRUSH{BS_SOLID, clBlue, 0}, 0, nullptr);
    // Selecting a handle made elsewhere makes the pen report that handle's colour and width.
    pen.SetHandle(wide);
    EXPECT_EQ(pen.Handle(), wide);
    EXPECT_EQ(pen.Color(), clBlue);
    EXPECT_EQ(pen.Width(), 6);
    // Selecting the pen's own handle again brings back red and width 1, so the earlier properties
    // survive the swap.
    pen.SetHandle(own);
    EXPECT_EQ(pen.Handle(), own);
    EXPECT_EQ(pen.Color(), clRed);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_TRUE(DeleteObject(wide));
    EXPECT_FALSE(DeleteObject(nullptr));
}

TEST_F(CanvasLineTest, WidePropertyPenDrawsRoundEnds)
{
    TCanvas& canvas = bitmap.Canvas();
    // A width set through the property gives round ends of radius 2 about (2,4) and (5,4): pixel
    // (0,3), centre (0.5,3.5), is 1.58 from (2,4) and is inked, while (0,2), centre (0.5,2.5), is
    // 2.12 away and stays white.
    canvas.Pen().SetWidth(4);
    canvas.MoveTo(2, 4);
    canvas.LineTo(5, 4);
    EXPECT_EQ(InkGrid(bitmap, clWhite), Grid({"........",
                                              "........",
                                              ".#####..",
                                              "#######.",
                                              "#######.",
                                              ".#####..",
                                              "........",
                                              "........"}));
}

TEST_F(CanvasLineTest, UnsupportedPenRequestsAreRefusedWithAMessage)
{
    const LOGBRUSH solid{BS_SOLID, clBlack, 0};
    const uint32_t dashes[] = {2, 2};
    // The refused requests are a cosmetic pen wider than 1, a geometric dash style, custom style
    // entries, and a brush whose style is 2 rather than BS_SOLID; each throws
    // EInvalidGraphicOperation.
    EXPECT_THROW(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, solid, 0, nullptr), EInvalidGraphicOperation);
    EXPECT_THROW(ExtCreatePen(PS_GEOMETRIC | PS_DASH, 3, solid, 0, nullptr), EInvalidGraphicOperation);
    EXPECT_THROW(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, solid, 2, dashes), EInvalidGraphicOperation);
    EXPECT_THROW(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, LOGBRUSH{2, clBlack, 0}, 0, nullptr),
                 EInvalidGraphicOperation);
}

} // namespace
} // namespace spinnaroo
