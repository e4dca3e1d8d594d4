// The arc and ring painters on the painted raster, and the pattern dispatch.
#include "PainterFixture.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using test::kCleared;
using test::kKey;
using test::TPixelSet;

// Fixture over the shared painter fixture: its two helpers build reference pixel sets by drawing
// on a canvas through Oracle, which the tests compare with what the designer paints into raster.
class ArcPainterTest : public test::PainterTest {
protected:
    // A wedge of the outer box at size 32, less the centre disk.
    TPixelSet Wedge(TPoint start, TPoint end)
    {
        // The pie comes first and the centre ellipse over it in kCleared, so the inner disk is cut
        // out of the wedge; in the other order the pie would cover the disk.
        return Oracle([&](TCanvas& canvas) {
            canvas.Pie(2, 2, 30, 30, start.X, start.Y, end.X, end.Y);
            canvas.Brush().SetColor(kCleared);
            canvas.Ellipse(8, 8, 24, 24);
        });
    }
    TPixelSet Disc(const TRect& box)
    {
        // Pixels of the ellipse the canvas inscribes in box, the form every disk expectation in
        // these tests takes.
        return Oracle([&](TCanvas& canvas) { canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom); });
    }
};

TEST_F(ArcPainterTest, TrailingAndLeadingWedgesOfTheFirstFrameRunBetweenTheirRays)
{
    designer.DrawArcs(raster, Prepare(32, 30, 6), -90, 12);
    // Trailing wedge at -420 degrees: start point (28, 7), end point (24, 3);
    // the centre disk shares its colour, Back.
    TPixelSet trailing = Wedge({28, 7}, {24, 3});
    // The centre disk joins the trailing wedge in the expected set, so the white pixels must be
    // exactly their union: any white pixel outside both, or any one missing, fails.
    trailing.merge(Disc(Rect(8, 8, 24, 24)));
    EXPECT_EQ(PixelsOf(raster, clWhite), trailing);
    // Leading wedge: end point straight above the centre, start point at -67.5 degrees.
    EXPECT_EQ(PixelsOf(raster, clBlack), Wedge({22, 2}, {16, 0}));
    EXPECT_EQ(raster.Pixel(16, 5), clBlack) << "just right of the vertical";
    EXPECT_EQ(raster.Pixel(15, 5), kCleared) << "the gap before the leading wedge";
    EXPECT_EQ(raster.Pixel(16, 7), clBlack) << "the wedge reaches down to the centre disk";
    EXPECT_EQ(raster.Pixel(16, 8), clWhite) << "the centre disk is in Back";
    // Each of the 12 ramp colours must appear somewhere, so every element reaches the raster in
    // its own shade.
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 12);
    for (TColor colour : ramp)
        EXPECT_FALSE(PixelsOf(raster, colour).empty());
}

TEST_F(ArcPainterTest, CentreDiskTakesTheKeyColourOnTransparentFrames)
{
    TOrvoGifSettings settings = Prepare(32, 30, 6);
    settings.Tran = true;
    // With Tran set, the centre disk must be exactly the Disc pixels in kKey, while the wedge
    // pixel just above it stays Fore.
    designer.DrawArcs(raster, settings, -90, 12);
    EXPECT_EQ(PixelsOf(raster, kKey), Disc(Rect(8, 8, 24, 24)));
    EXPECT_EQ(raster.Pixel(16, 7), clBlack);
}

TEST_F(ArcPainterTest, HalfArcPatternOfSixtyDegreesHasThreeSegments)
{
    // ElementCount derives the element count from 60 and pattern 7, which the test name puts at
    // three; each of three ramp colours must then appear.
    designer.DrawArcs(raster, Prepare(32, 60, 7), -90, TSpinnerDesigner::ElementCount(60, 7));
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 3);
    for (TColor colour : ramp)
        EXPECT_FALSE(PixelsOf(raster, colour).empty());
    EXPECT_EQ(raster.Pixel(16, 26), kCleared) << "nothing at the bottom";
    EXPECT_EQ(raster.Pixel(26, 16), kCleared) << "nothing at the right";
}

TEST_F(ArcPainterTest, FullRingHasSeventyTwoSegmentsAndTheLeadingCapOnTop)
{
    designer.DrawRing(raster, Prepare(32, 30, 8), -90, 12);
    // One ramp colour for each of the 72 segments; the probes below name the segment each index
    // belongs to.
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 72);
    // The leading cap (13, 2, 19, 8) is painted last, in Fore, over the
    // trailing cap at the same place.
    const TPixelSet cap = Disc(Rect(13, 2, 19, 8));
    for (const auto& [x, y] : cap)
        EXPECT_EQ(raster.Pixel(x, y), clBlack) << x << "," << y;
    EXPECT_EQ(raster.Pixel(12, 5), ramp[67]) << "left of the cap: the segment from -110 degrees";
    EXPECT_EQ(raster.Pixel(19, 2), ramp[1]) << "right of the cap: the second trailing segment";
    EXPECT_EQ(PixelsOf(raster, clWhite), Disc(Rect(8, 8, 24, 24))) << "centre disk in Back";
    size_t segmentColours = 0;
    // Only ramp[1] to ramp[70] are counted, 70 colours, and at least 66 must show, so up to four
    // segments may be wholly covered.
    for (int i = 1; i < 71; ++i)
        segmentColours += PixelsOf(raster, ramp[i]).empty() ? 0 : 1;
    EXPECT_GE(segmentColours, 66u) << "nearly every one of the 72 segments shows";
    EXPECT_EQ(raster.Pixel(15, 29), ramp[35]) << "bottom, left of the vertical: the segment from -270 degrees";
    EXPECT_EQ(raster.Pixel(16, 29), ramp[34]) << "bottom, right of the vertical: the segment from -275 degrees";
    // Row 30 lies just past the outer box's bottom edge at 30, so nothing is painted there.
    EXPECT_EQ(raster.Pixel(16, 30), kCleared);
}

TEST_F(ArcPainterTest, HalfRingHasThirtySixSegmentsFromTheBottomToTheTop)
{
    TOrvoGifSettings settings = Prepare(32, 30, 9);
    settings.Tran = true;
    designer.DrawRing(raster, settings, -90, TSpinnerDesigner::ElementCount(30, 9));
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 36);
    // The trailing cap (13, 24, 19, 30) at the bottom keeps Back where no later
    // segment covers it, past the band's tail.
    EXPECT_EQ(raster.Pixel(17, 27), clWhite);
    EXPECT_EQ(raster.Pixel(18, 27), clWhite);
    EXPECT_EQ(raster.Pixel(16, 28), clWhite);
    // (19, 27) lies outside the trailing cap and past the band's tail, so it stays cleared, while
    // (12, 27) on the band takes ramp[2].
    EXPECT_EQ(raster.Pixel(19, 27), kCleared);
    EXPECT_EQ(raster.Pixel(12, 27), ramp[2]);
    for (const auto& [x, y] : Disc(Rect(13, 2, 19, 8)))
        EXPECT_EQ(raster.Pixel(x, y), clBlack) << x << "," << y;
    EXPECT_EQ(raster.Pixel(26, 16), kCleared) << "the right half stays empty";
    EXPECT_EQ(raster.Pixel(5, 15), ramp[17]) << "left, above the horizontal: the segment from -180 degrees";
    EXPECT_EQ(raster.Pixel(5, 16), ramp[16]) << "left, below the horizontal: the segment from -185 degrees";
    EXPECT_EQ(PixelsOf(raster, kKey), Disc(Rect(8, 8, 24, 24))) << "centre disk in TranCol";
}

TEST_F(ArcPainterTest, PatternNumbersChooseTheirPainterAndEveryOtherNumberTheRing)
{
    // Each case names a pattern number, the painter PaintPattern should send it to, and the
    // pattern that painter is called with directly for reference; the member pointer matches the
    // painters' shared signature.
    struct TCase {
        int Pattern;
        void (TSpinnerDesigner::*Painter)(TBitmap&, TOrvoGifSettings, int, int);
        int ReferencePattern;
    };
    // Numbers 0 to 9 go to their own painter; 10 and 11 reach the ring as 8 and 9 do, and -1, -4
    // and 1000 as 8.
    const TCase cases[] = {
        {0, &TSpinnerDesigner::DrawSpokes, 0},       {1, &TSpinnerDesigner::DrawSpokes, 1},
        {2, &TSpinnerDesigner::DrawDots, 2},         {3, &TSpinnerDesigner::DrawDots, 3},
        {4, &TSpinnerDesigner::DrawShrinkingDots, 4}, {5, &TSpinnerDesigner::DrawShrinkingDots, 5},
        {6, &TSpinnerDesigner::DrawArcs, 6},         {7, &TSpinnerDesigner::DrawArcs, 7},
        {8, &TSpinnerDesigner::DrawRing, 8},         {9, &TSpinnerDesigner::DrawRing, 9},
        {10, &TSpinnerDesigner::DrawRing, 8},        {11, &TSpinnerDesigner::DrawRing, 9},
        {-1, &TSpinnerDesigner::DrawRing, 8},        {-4, &TSpinnerDesigner::DrawRing, 8},
        {1000, &TSpinnerDesigner::DrawRing, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.Pattern);
        const TOrvoGifSettings settings = Prepare(48, 30, c.Pattern);
        // Both paintings reuse raster and only their Fore pixels are compared; the non-empty check
        // keeps two blank results from passing as equal.
        designer.PaintPattern(raster, settings, -60, TSpinnerDesigner::ElementCount(30, c.Pattern));
        const TPixelSet dispatched = PixelsOf(raster, clBlack);

        const TOrvoGifSettings reference = Prepare(48, 30, c.ReferencePattern);
        (designer.*c.Painter)(raster, reference, -60, TSpinnerDesigner::ElementCount(30, c.ReferencePattern));
        EXPECT_EQ(dispatched, PixelsOf(raster, clBlack));
        EXPECT_FALSE(dispatched.empty());
    }
}

} // namespace
} // namespace spinnaroo
