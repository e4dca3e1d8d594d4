// The spoke painter on the painted raster.
#include "PainterFixture.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace spinnaroo {
namespace {

using test::TPixelSet;

// Each expected spoke is drawn on its own by GDI, and that drawing is the reference the painted
// raster must match pixel for pixel.
class SpokePainterTest : public test::PainterTest {
protected:
    // The pixels of one spoke drawn alone with a flat-capped pen.
    TPixelSet Spoke(int width, TPoint inner, TPoint outer)
    {
        return Oracle([&](TCanvas& canvas) {
            // A geometric pen keeps the full width with square, flat ends, so the reference spoke
            // stops exactly at its inner and outer points.
            const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, width,
                                          LOGBRUSH{BS_SOLID, clBlack, 0}, 0, nullptr);
            canvas.Pen().SetHandle(pen);
            canvas.MoveTo(inner.X, inner.Y);
            canvas.LineTo(outer.X, outer.Y);
            // The canvas pen is switched away from the handle before DeleteObject frees it, so the
            // canvas is not left holding a deleted pen.
            canvas.Pen().SetStyle(psClear);
            DeleteObject(pen);
        });
    }
};

TEST_F(SpokePainterTest, TwelveSpokesOfTheFirstFrameLieWhereTheTableSays)
{
    struct TSpokeRow {
        int Grey;
        TPoint Inner;
        TPoint Outer;
    };
    // Greys fall from 255 to 0 in steps of about 23. Black is the leading spoke straight up, and
    // each later row turns another 30 degrees, so grey 24 points up-left.
    const TSpokeRow table[] = {
        {255, {20, 10}, {23, 4}}, {232, {22, 13}, {28, 9}}, {209, {24, 16}, {30, 16}}, {186, {22, 20}, {28, 23}},
        {163, {19, 22}, {23, 28}}, {140, {16, 24}, {16, 30}}, {116, {12, 22}, {9, 28}}, {93, {10, 19}, {4, 23}},
        {70, {9, 16}, {2, 16}},    {47, {10, 12}, {4, 9}},    {24, {13, 10}, {9, 4}},  {0, {16, 9}, {16, 2}},
    };
    // Size 32 at 30 degrees gives 360 / 30 = 12 spokes, all starting at -90 degrees, which is
    // straight up.
    const TOrvoGifSettings settings = Prepare(32, 30, 0);
    designer.DrawSpokes(raster, settings, -90, 12);
    size_t painted = 0;
    for (const TSpokeRow& row : table) {
        SCOPED_TRACE(::testing::Message() << "grey " << row.Grey);
        const TPixelSet spoke = PixelsOf(raster, Grey(row.Grey));
        EXPECT_FALSE(spoke.empty());
        EXPECT_EQ(spoke, Spoke(2, row.Inner, row.Outer));
        painted += spoke.size();
    }
    // The twelve greys are distinct, so no pixel is counted twice. A pixel in any other colour
    // makes the sum fall short of 1024.
    EXPECT_EQ(painted + PixelsOf(raster, test::kCleared).size(), 32u * 32u) << "only spoke colours are painted";
}

TEST_F(SpokePainterTest, InnerEndsAreSevenPixelsFromTheCentreAtTopAndLeftAndEightAtBottomAndRight)
{
    designer.DrawSpokes(raster, Prepare(32, 30, 0), -90, 12);
    // Leading spoke, straight up: rows 2..8 in columns 15 and 16.
    for (int x : {15, 16}) {
        EXPECT_EQ(raster.Pixel(x, 8), clBlack);
        EXPECT_EQ(raster.Pixel(x, 9), test::kCleared);
        EXPECT_EQ(raster.Pixel(x, 2), clBlack);
        EXPECT_EQ(raster.Pixel(x, 1), test::kCleared);
        EXPECT_EQ(raster.Pixel(x, 23), test::kCleared);
        EXPECT_EQ(raster.Pixel(x, 24), Grey(140));
        EXPECT_EQ(raster.Pixel(x, 29), Grey(140));
        EXPECT_EQ(raster.Pixel(x, 30), test::kCleared);
    }
    // Columns 14 and 17 stay clear, so the two-pixel pen covers exactly columns 15 and 16.
    EXPECT_EQ(raster.Pixel(14, 5), test::kCleared);
    EXPECT_EQ(raster.Pixel(17, 5), test::kCleared);
    for (int y : {15, 16}) {
        EXPECT_EQ(raster.Pixel(8, y), Grey(70));
        EXPECT_EQ(raster.Pixel(9, y), test::kCleared);
        EXPECT_EQ(raster.Pixel(23, y), test::kCleared);
        EXPECT_EQ(raster.Pixel(24, y), Grey(209));
    }
}

TEST_F(SpokePainterTest, HalfPatternSpreadsItsRampOverSixSpokes)
{
    const TOrvoGifSettings settings = Prepare(32, 30, 1);
    designer.DrawSpokes(raster, settings, -90, TSpinnerDesigner::ElementCount(30, 1));
    // With six spokes the white one is the last, at -90 - 5 * 30 = -240 degrees.
    EXPECT_EQ(PixelsOf(raster, clWhite), Spoke(2, {12, 22}, {9, 28})) << "trailing spoke at -240 degrees";
    EXPECT_EQ(PixelsOf(raster, clBlack), Spoke(2, {16, 9}, {16, 2})) << "leading spoke straight up";
    // The points below and to the right of the centre are where the seventh and tenth spokes of a
    // full ring would lie.
    EXPECT_EQ(raster.Pixel(16, 26), test::kCleared) << "no spoke at -270 degrees";
    EXPECT_EQ(raster.Pixel(26, 16), test::kCleared) << "no spoke at -360 degrees";
}

TEST_F(SpokePainterTest, FortyFiveDegreesAtSize64GiveEightSpokesSixPixelsWide)
{
    designer.DrawSpokes(raster, Prepare(64, 45, 0), -90, 8);
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 8);
    // Every one of the eight ramp colours must survive, so no spoke is wholly painted over by
    // another.
    for (TColor colour : ramp)
        EXPECT_FALSE(PixelsOf(raster, colour).empty());
    // The leading spoke is a band of columns 29..34 around x = 32.
    EXPECT_EQ(raster.Pixel(28, 10), test::kCleared);
    for (int x = 29; x <= 34; ++x)
        EXPECT_EQ(raster.Pixel(x, 10), clBlack) << "column " << x;
    EXPECT_EQ(raster.Pixel(35, 10), test::kCleared);
}

TEST_F(SpokePainterTest, ThePainterLeavesTheRoundingModeAndTheCanvasPenAsItFoundThem)
{
    const HPEN before = raster.Canvas().Pen().Handle();
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    designer.DrawSpokes(raster, Prepare(32, 30, 0), -90, 12);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(raster.Canvas().Pen().Handle(), before);
    EXPECT_EQ(raster.Canvas().Brush().Style(), bsClear);
}

} // namespace
} // namespace spinnaroo
