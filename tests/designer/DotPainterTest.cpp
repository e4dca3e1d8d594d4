// The dot painters on the painted raster.
#include "PainterFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace spinnaroo {
namespace {

using test::kCleared;
using test::TPixelSet;

// Adds two measures over the painted raster: Dot gives the pixels the canvas's own Ellipse fills
// for a box, so painted dots must match that rasterisation exactly, and WidestRun reads a dot's
// diameter.
class DotPainterTest : public test::PainterTest {
protected:
    // Box edges go straight to Ellipse, so Right and Bottom lie one past the last filled column
    // and row: a 4 x 4 box such as (19, 5, 23, 9) fills columns 19 to 22.
    TPixelSet Dot(const TRect& box)
    {
        return Oracle([&](TCanvas& canvas) { canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom); });
    }
    // Width of the widest run of `colour` in any row: the dot's diameter.
    int WidestRun(TColor colour)
    {
        int widest = 0;
        for (int y = 0; y < raster.Height(); ++y) {
            int run = 0;
            for (int x = 0; x < raster.Width(); ++x) {
                // Any other colour resets the count, and the count restarts on each row, so a row
                // of colour, colour, other, colour, colour, colour yields 3; an absent colour
                // gives 0, the diameter of a dot that paints nothing.
                run = raster.Pixel(x, y) == colour ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        return widest;
    }
};

TEST_F(DotPainterTest, TwelveDotsOfTheFirstFrameFillTheirBoxes)
{
    struct TDotRow {
        int Grey;
        TRect Box;
    };
    // At 32 pixels and a 30-degree step the boxes run clockwise from the dot after the top one,
    // lightest first, round to the black leading dot (14, 3, 18, 7), whose centre (16, 5) lies 11
    // pixels above the raster's centre.
    const TDotRow table[] = {
        {255, Rect(19, 5, 23, 9)},   {232, Rect(23, 9, 27, 13)},  {209, Rect(25, 14, 29, 18)},
        {186, Rect(23, 19, 27, 23)}, {163, Rect(19, 23, 23, 27)}, {140, Rect(14, 25, 18, 29)},
        {116, Rect(9, 23, 13, 27)},  {93, Rect(5, 19, 9, 23)},    {70, Rect(3, 14, 7, 18)},
        {47, Rect(5, 9, 9, 13)},     {24, Rect(9, 5, 13, 9)},     {0, Rect(14, 3, 18, 7)},
    };
    designer.DrawDots(raster, Prepare(32, 30, 2), -90, 12);
    size_t painted = 0;
    for (const TDotRow& row : table) {
        SCOPED_TRACE(::testing::Message() << "grey " << row.Grey);
        const TPixelSet dot = PixelsOf(raster, Grey(row.Grey));
        EXPECT_EQ(dot, Dot(row.Box));
        EXPECT_EQ(dot.size(), 12u) << "a 4 x 4 box without its corners";
        const TRect& b = row.Box;
        // One pixel past each edge, on a row or column inside the box, must stay cleared; Right
        // and Bottom are already the first column and row outside.
        EXPECT_EQ(raster.Pixel(b.Left - 1, b.Top + 1), kCleared);
        EXPECT_EQ(raster.Pixel(b.Right, b.Top + 1), kCleared);
        EXPECT_EQ(raster.Pixel(b.Left + 1, b.Top - 1), kCleared);
        EXPECT_EQ(raster.Pixel(b.Left + 1, b.Bottom), kCleared);
        painted += dot.size();
    }
    // Dot pixels plus cleared pixels fill the whole 32 x 32 raster, so no pixel holds a colour
    // outside the table.
    EXPECT_EQ(painted + PixelsOf(raster, kCleared).size(), 32u * 32u);
}

TEST_F(DotPainterTest, RoundedSizeIsTheRadiusOfEveryDot)
{
    struct TCase {
        int Size;
        int Deg;
        int Radius;
    };
    // The radii equal size x Deg / 480, rounded: 32 at 45 gives 3, and 40 at 30 gives 2.5, which
    // rounds up to 3.
    const TCase cases[] = {{32, 30, 2},  {32, 45, 3},  {32, 60, 4},  {40, 30, 3},  {64, 30, 4},
                           {64, 45, 6},  {64, 60, 8},  {512, 30, 32}, {512, 45, 48}, {512, 60, 64}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.Size << ", Deg " << c.Deg);
        // Prepare resizes and clears the raster for each case; only the leading dot is black, so
        // the widest black run is its diameter.
        designer.DrawDots(raster, Prepare(c.Size, c.Deg, 2), -90, TSpinnerDesigner::ElementCount(c.Deg, 2));
        EXPECT_EQ(WidestRun(clBlack), 2 * c.Radius);
    }
}

TEST_F(DotPainterTest, ShrinkingDotsStartWithTwoThatPaintNothing)
{
    designer.DrawShrinkingDots(raster, Prepare(32, 30, 4), -90, 12);
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 12);
    // The radii follow round((i + 1) x 2 / 11) from base radius 2: dot 1 gives 4 / 11, rounding to
    // 0, dot 2 gives 6 / 11, rounding to 1, and dot 11 gives 24 / 11, rounding to 2.
    const int radii[] = {0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(::testing::Message() << "dot " << i);
        EXPECT_EQ(WidestRun(ramp[i]), 2 * radii[i]);
    }
    EXPECT_EQ(PixelsOf(raster, ramp[2]), Dot(Rect(26, 15, 28, 17)));
    EXPECT_EQ(PixelsOf(raster, ramp[11]), Dot(Rect(14, 3, 18, 7)));
}

TEST_F(DotPainterTest, ShrinkingDotsOfAThirdTurnGrowPastTheBaseRadiusAndClipAtTheTop)
{
    // ElementCount(60, 5) halves six dots to three; with base radius 8 they measure 4, 8 and 12,
    // so the black leading dot outgrows the base.
    designer.DrawShrinkingDots(raster, Prepare(64, 60, 5), -90, TSpinnerDesigner::ElementCount(60, 5));
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 3);
    EXPECT_EQ(WidestRun(ramp[0]), 8);
    EXPECT_EQ(WidestRun(ramp[1]), 16);
    EXPECT_EQ(WidestRun(clBlack), 24);
    // The leading dot's box is (20, -2, 44, 22): the same dot on a raster that
    // starts two rows higher would show its top rows.
    EXPECT_EQ(PixelsOf(raster, clBlack), Dot(Rect(20, -2, 44, 22)));
    // Row 0 cuts the clipped dot between columns 25 and 38, and its centre row 10 spans columns 20
    // to 43.
    EXPECT_EQ(raster.Pixel(25, 0), clBlack);
    EXPECT_EQ(raster.Pixel(38, 0), clBlack);
    EXPECT_EQ(raster.Pixel(24, 0), kCleared);
    EXPECT_EQ(raster.Pixel(20, 10), clBlack);
    EXPECT_EQ(raster.Pixel(19, 10), kCleared);
    EXPECT_EQ(raster.Pixel(43, 10), clBlack);
    EXPECT_EQ(raster.Pixel(44, 10), kCleared);
}

TEST_F(DotPainterTest, ShrinkingDotsOfAnEighthTurnAtSize64)
{
    designer.DrawShrinkingDots(raster, Prepare(64, 45, 4), -90, 8);
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 8);
    const int radii[] = {1, 2, 3, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(WidestRun(ramp[i]), 2 * radii[i]) << "dot " << i;
}

} // namespace
} // namespace spinnaroo
