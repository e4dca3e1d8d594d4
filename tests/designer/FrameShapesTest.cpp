// The continuous shapes of a frame: the painters' elements in their order and
// colours, lying over what the exact painters draw.
#include "designer/FrameShapes.h"
#include "PainterFixture.h"
#include "SpinnerSettings.h"
#include "coverage/Coverage.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

namespace spinnaroo::test {
namespace {

TOrvoGifSettings Settings(int size, int deg, int pattern)
{
    TOrvoGifSettings settings = SpinnerSettings(size, deg, pattern, true);
    settings.TranCol = kCleared;
    return settings;
}

template <typename T>
const T& As(const TShape& shape)
{
    return std::get<T>(shape.Geometry);
}

TEST(FrameShapesTest, ElementsComeInThePaintersOrderWithTheirRampColoursAndWeights)
{
    const TOrvoGifSettings spokes = Settings(64, 45, 1);
    const TShapeList bands = FrameShapes(spokes, -90, 4);
    const TColArray ramp4 = TSpinnerDesigner::MakeColArray(spokes.Fore, spokes.Back, 4);
    ASSERT_EQ(bands.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bands[i].Colour, ramp4[i]);
        EXPECT_DOUBLE_EQ(bands[i].Weight, i / 3.0);
    }
    // The leading spoke points straight up from 0.5 to 0.9 of the half size, 6 wide (32 x 45 / 240).
    const TBand& leading = As<TBand>(bands[3]);
    EXPECT_NEAR(leading.From.X, 32, 1e-9);
    EXPECT_NEAR(leading.From.Y, 16, 1e-9);
    EXPECT_NEAR(leading.To.Y, 32 - 28.8, 1e-9);
    EXPECT_DOUBLE_EQ(leading.Width, 6);
    // The trailing one is 135 degrees back.
    EXPECT_NEAR(As<TBand>(bands[0]).To.X, 32 + 28.8 * std::cos(-225 * std::numbers::pi / 180), 1e-9);

    // Shrinking dots: radii (i + 1) R / (n - 1) before rounding, R = 20 x 30 / 240 = 2.5.
    const TShapeList dots = FrameShapes(Settings(40, 30, 4), -90, 12);
    ASSERT_EQ(dots.size(), 12u);
    EXPECT_DOUBLE_EQ(As<TDisk>(dots[0]).Radius, 2.5 / 11);
    EXPECT_DOUBLE_EQ(As<TDisk>(dots[11]).Radius, 12 * 2.5 / 11);
    EXPECT_NEAR(As<TDisk>(dots[11]).Centre.Y, 20 - 14, 1e-9);

    // Arcs: ring segments between 0.5 and 0.9 of the half size, 0.75 Deg long.
    const TShapeList arcs = FrameShapes(Settings(32, 60, 7), 30, 3);
    ASSERT_EQ(arcs.size(), 3u);
    const TRingSegment& arc = As<TRingSegment>(arcs[2]);
    EXPECT_DOUBLE_EQ(arc.InnerRadius, 8);
    EXPECT_DOUBLE_EQ(arc.OuterRadius, 14.4);
    EXPECT_DOUBLE_EQ(arc.StartDeg, 30);
    EXPECT_DOUBLE_EQ(arc.SweepDeg, 45);
    EXPECT_DOUBLE_EQ(As<TRingSegment>(arcs[0]).StartDeg, -90);

    // The ring: 72 five-degree segments, the trailing cap after the first, the leading cap last.
    const TOrvoGifSettings ring = Settings(32, 30, 8);
    const TShapeList band = FrameShapes(ring, -90, 12);
    const TColArray ramp72 = TSpinnerDesigner::MakeColArray(ring.Fore, ring.Back, 72);
    ASSERT_EQ(band.size(), 74u);
    EXPECT_DOUBLE_EQ(As<TRingSegment>(band[0]).StartDeg, -445);
    EXPECT_EQ(As<TDisk>(band[1]).Radius, 3.2);
    EXPECT_EQ(band[1].Colour, ramp72[0]);
    EXPECT_DOUBLE_EQ(As<TRingSegment>(band[72]).StartDeg, -90);
    EXPECT_EQ(band[73].Colour, ring.Fore);
    EXPECT_DOUBLE_EQ(band[73].Weight, 1);
    EXPECT_NEAR(As<TDisk>(band[73]).Centre.Y, 16 - 11.2, 1e-9);
    EXPECT_EQ(FrameShapes(Settings(32, 30, 9), -90, 6).size(), 38u);
}

TEST(FrameShapesTest, ARevolutionHasOneListPerRotationStep)
{
    const TOrvoGifSettings settings = Settings(32, 45, 2);
    EXPECT_EQ(FrameStartDegs(settings), (std::vector<int>{-90, -45, 0, 45, 90, 135, 180, 225}));
    const std::vector<TShapeList> frames = RevolutionShapes(settings);
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_NEAR(As<TDisk>(frames[2].back()).Centre.X, 16 + 11.2, 1e-9);
    EXPECT_THROW(FrameStartDegs(Settings(32, 0, 2)), EInvalidGraphicOperation);
}

class FrameShapesOverlayTest : public PainterTest,
                               public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

// Every pixel the exact painter paints has shape coverage within one pixel of
// it, and every pixel the shapes cover fully is painted within one pixel. (At
// 32 pixels and below, some of the ring's 5-degree pie wedges have both rays
// through the same pixel and the exact painter fills the whole ellipse.)
TEST_P(FrameShapesOverlayTest, ShapesLieOverTheExactFrame)
{
    const auto [size, deg, pattern] = GetParam();
    TOrvoGifSettings settings = Prepare(size, deg, pattern);
    settings.Tran = true;
    settings.TranCol = kCleared;
    const int elements = TSpinnerDesigner::ElementCount(deg, pattern);
    for (const int startDeg : {-90, -90 + deg, 17}) {
        FillWith(raster, kCleared);
        designer.PaintPattern(raster, settings, startDeg, elements);
        const TCoverageRaster coverage =
            RasteriseShapes(FrameShapes(settings, startDeg, elements), size, size);
        const auto near = [&](int x, int y, auto&& test) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < size && y + dy < size && test(x + dx, y + dy))
                        return true;
            return false;
        };
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::string where = "start " + std::to_string(startDeg) + ", pixel (" +
                                          std::to_string(x) + ", " + std::to_string(y) + ")";
                if (raster.Pixel(x, y) != kCleared) {
                    EXPECT_TRUE(near(x, y, [&](int u, int v) { return coverage.Pixel(u, v).Area > 0; }))
                        << where;
                }
                if (coverage.Pixel(x, y).Area > 0.999f) {
                    EXPECT_TRUE(near(x, y, [&](int u, int v) { return raster.Pixel(u, v) != kCleared; }))
                        << where;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, FrameShapesOverlayTest,
                         ::testing::Combine(::testing::Values(40, 41, 64, 97), ::testing::Values(30, 45, 60),
                                            ::testing::Range(0, 10)));

} // namespace
} // namespace spinnaroo::test
