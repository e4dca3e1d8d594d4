// Rasters drawn from kept tapes: the same to the bit as drawn afresh, in any
// colours and weights, and the tapes kept within their bytes.
#include "coverage/CoverageTapeCache.h"
#include "coverage/Coverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace spinnaroo {
namespace {

using coverage::KeepCoverageTapes;
using coverage::KeptCoverageTape;

// Ring steps with a cap over them, a disk off the raster's edge and a band
// across it: exact areas, sampled overlaps and border cuts all take part.
TShapeList Design(TColor colour, double weightScale)
{
    const TPointF centre{15.5, 16.25};
    TShapeList shapes;
    for (int i = 0; i < 24; ++i)
        shapes.push_back(
            {TRingSegment{centre, 6.5, 12.3, -200 + i * 15.0, 15},
             RGB(GetRValue(colour) * i / 23, GetGValue(colour), 255 - GetBValue(colour) * i / 23),
             weightScale * i / 23});
    shapes.push_back(
        {TDisk{{15.5 + 9.4 * std::cos(0.3), 16.25 + 9.4 * std::sin(0.3)}, 2.9}, colour, weightScale});
    shapes.push_back({TDisk{{-0.5, 25.0}, 3.1}, RGB(10, 200, 30), 0.8});
    shapes.push_back({TBand{{-3.0, 2.2}, {40.0, 9.7}, 1.7}, colour, 0.3 * weightScale});
    return shapes;
}

void ExpectSameBits(const TCoverageRaster& a, const TCoverageRaster& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(std::memcmp(&a.Pixel(x, y), &b.Pixel(x, y), sizeof(TCoveragePixel)), 0)
                << x << ", " << y;
}

class CoverageTapeCacheTest : public ::testing::Test {
protected:
    void TearDown() override { KeepCoverageTapes(0); }
};

TEST_F(CoverageTapeCacheTest, AKeptTapeDrawsOtherColoursAndWeightsAsDrawingAfreshDoes)
{
    constexpr int kWidth = 32;
    constexpr int kHeight = 30;
    const TShapeList first = Design(RGB(200, 40, 90), 1.0);
    const TShapeList second = Design(RGB(3, 170, 250), 0.55);
    const TCoverageRaster firstAfresh = RasteriseShapes(first, kWidth, kHeight);
    const TCoverageRaster secondAfresh = RasteriseShapes(second, kWidth, kHeight);

    KeepCoverageTapes(8 << 20);
    ExpectSameBits(RasteriseShapes(first, kWidth, kHeight), firstAfresh);
    const auto kept = KeptCoverageTape(first, kWidth, kHeight);
    ASSERT_NE(kept, nullptr);
    // Colours and weights are not part of the outline: the second design finds the first one's tape.
    EXPECT_EQ(KeptCoverageTape(second, kWidth, kHeight), kept);
    ExpectSameBits(RasteriseShapes(second, kWidth, kHeight), secondAfresh);
    ExpectSameBits(RasteriseShapes(first, kWidth, kHeight), firstAfresh);
}

TEST_F(CoverageTapeCacheTest, TapesAreKeptByOutlineAndSizeWithinTheirBytes)
{
    const TShapeList design = Design(clBlack, 1);
    TShapeList moved = design;
    std::get<TDisk>(moved[24].Geometry).Centre.X += 1e-9;
    EXPECT_EQ(KeptCoverageTape(design, 32, 32), nullptr) << "nothing is kept unless asked for";

    KeepCoverageTapes(8 << 20);
    const auto kept = KeptCoverageTape(design, 32, 32);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(KeptCoverageTape(moved, 32, 32), kept);
    EXPECT_NE(KeptCoverageTape(design, 32, 31), kept);
    EXPECT_EQ(KeptCoverageTape(design, 32, 32), kept);
    EXPECT_EQ(KeptCoverageTape(design, 257, 256), nullptr) << "larger rasters are drawn, not kept";

    // Room for one tape: the least recently used goes.
    KeepCoverageTapes(kept->Bytes() + kept->Bytes() / 2);
    const auto other = KeptCoverageTape(moved, 32, 32);
    EXPECT_EQ(KeptCoverageTape(moved, 32, 32), other);
    EXPECT_NE(KeptCoverageTape(design, 32, 32), kept);

    KeepCoverageTapes(0);
    EXPECT_EQ(KeptCoverageTape(design, 32, 32), nullptr);
}

} // namespace
} // namespace spinnaroo
