// The area each shape covers of each pixel, against a dense grid of point
// samples; shapes much smaller and much thinner than a pixel included.
#include "coverage/Coverage.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace spinnaroo {
namespace {

constexpr int kSamples = 512; // per pixel side: the reference is within 2/512 of the exact area

// The z component of the 2-D cross product. Divided by a length, it gives the signed distance from
// a line.
double Cross(TPointF a, TPointF b) { return a.X * b.Y - a.Y * b.X; }

// Point-in-shape tests written straight from the shapes' definitions.
bool Inside(const TBand& band, TPointF p)
{
    const TPointF d{band.To.X - band.From.X, band.To.Y - band.From.Y};
    const double length = std::hypot(d.X, d.Y);
    const TPointF v{p.X - band.From.X, p.Y - band.From.Y};
    // along is the projection onto the segment and across is the signed distance from its line;
    // the ends are cut square, with no round caps. When From equals To, length is 0, both
    // divisions give NaN and every comparison fails, so no point is inside.
    const double along = (v.X * d.X + v.Y * d.Y) / length;
    const double across = Cross(d, v) / length;
    return along >= 0 && along <= length && std::abs(across) <= band.Width / 2;
}

bool Inside(const TDisk& disk, TPointF p)
{
    return std::hypot(p.X - disk.Centre.X, p.Y - disk.Centre.Y) <= disk.Radius;
}

bool Inside(const TRingSegment& ring, TPointF p)
{
    const TPointF v{p.X - ring.Centre.X, p.Y - ring.Centre.Y};
    const double r = std::hypot(v.X, v.Y);
    if (r < ring.InnerRadius || r > ring.OuterRadius)
        return false;
    // atan2 gives -180 to 180 degrees. Since fmod keeps the sign of its first argument, the second
    // fmod brings the offset from StartDeg into 0 to 360. With start -20, a point at -10 degrees
    // is 10 into the sweep. With start 100, a point at -170 gives -270, then 90.
    const double angle = std::atan2(v.Y, v.X) * 180 / std::numbers::pi;
    return std::fmod(std::fmod(angle - ring.StartDeg, 360.0) + 360.0, 360.0) <= ring.SweepDeg;
}

// The fraction of sample points, placed at the centres of a 512 x 512 sub-grid, that fall inside
// the shape.
double ReferenceArea(const TShapeGeometry& geometry, int px, int py)
{
    int inside = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            const TPointF p{px + (i + 0.5) / kSamples, py + (j + 0.5) / kSamples};
            // std::visit calls the Inside overload for whichever shape the variant holds.
            inside += std::visit([p](const auto& shape) { return Inside(shape, p); }, geometry) ? 1 : 0;
        }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

struct TShapeCase {
    std::string Name;
    TShapeGeometry Geometry;
    int Size; // raster side
};

void PrintTo(const TShapeCase& c, std::ostream* out) { *out << c.Name; }

class CoverageAccuracyTest : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(CoverageAccuracyTest, EveryPixelIsWithinOneThirtySecondOfTheExactArea)
{
    const TShapeCase& c = GetParam();
    // One shape of weight 1 on a square raster, so each pixel's weight must equal its area.
    const TCoverageRaster raster = RasteriseShapes({{c.Geometry, clBlack, 1}}, c.Size, c.Size);
    for (int y = 0; y < c.Size; ++y)
        for (int x = 0; x < c.Size; ++x) {
            const double reference = ReferenceArea(c.Geometry, x, y);
            const double area = raster.Pixel(x, y).Area;
            EXPECT_NEAR(area, reference, 1.0 / 32) << "pixel (" << x << ", " << y << ")";
            EXPECT_FLOAT_EQ(raster.Pixel(x, y).Weight, raster.Pixel(x, y).Area);
        }
}

// The cases cover disks far smaller than a pixel, bands thinner than the sample spacing, and
// shapes reaching past the raster edge. They also include a sweep across 0 degrees, a full
// 360-degree sweep and a wedge with inner radius 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CoverageAccuracyTest,
    ::testing::Values(
        TShapeCase{"disk_r2_off_grid", TDisk{{3.3, 2.7}, 2.0}, 6},
        TShapeCase{"disk_r0_3_inside_one_pixel", TDisk{{1.45, 1.6}, 0.3}, 3},
        TShapeCase{"disk_r0_04_much_smaller_than_a_pixel", TDisk{{1.5, 1.52}, 0.04}, 3},
        TShapeCase{"disk_r0_6_across_four_pixels", TDisk{{2.0, 2.0}, 0.6}, 4},
        TShapeCase{"disk_clipped_by_the_raster_edge", TDisk{{0.4, 3.1}, 1.7}, 5},
        TShapeCase{"horizontal_band_0_3_wide", TBand{{0.5, 2.37}, {4.6, 2.37}, 0.3}, 5},
        TShapeCase{"horizontal_band_0_03_wide", TBand{{0.2, 1.51}, {3.8, 1.51}, 0.03}, 4},
        TShapeCase{"horizontal_band_0_02_wide_between_sample_lines", TBand{{0.2, 1.53}, {3.8, 1.53}, 0.02},
                   4},
        TShapeCase{"band_beyond_both_sides", TBand{{-2.0, 1.3}, {7.0, 2.8}, 1.2}, 5},
        TShapeCase{"vertical_band_0_45_wide", TBand{{2.2, 0.3}, {2.2, 3.9}, 0.45}, 4},
        TShapeCase{"slanted_band_2_wide", TBand{{1.1, 4.8}, {5.3, 0.9}, 2.0}, 6},
        TShapeCase{"slanted_band_0_5_wide_short", TBand{{1.2, 1.3}, {2.1, 2.4}, 0.5}, 4},
        TShapeCase{"band_shorter_than_wide", TBand{{2.0, 2.0}, {2.2, 2.1}, 1.5}, 4},
        TShapeCase{"ring_segment_5_degrees", TRingSegment{{4.0, 4.0}, 2.0, 3.6, -95, 5}, 8},
        TShapeCase{"ring_segment_45_degrees_across_the_axis", TRingSegment{{4.0, 4.0}, 2.0, 3.6, -20, 45}, 8},
        TShapeCase{"ring_segment_narrower_than_a_pixel", TRingSegment{{2.0, 2.0}, 0.8, 1.5, 33, 4}, 4},
        TShapeCase{"ring_segment_three_quarters", TRingSegment{{3.0, 3.0}, 1.0, 2.5, 100, 270}, 6},
        TShapeCase{"full_annulus", TRingSegment{{3.2, 2.9}, 1.1, 2.4, 0, 360}, 6},
        TShapeCase{"pie_wedge_60_degrees", TRingSegment{{2.5, 2.5}, 0, 2.2, 200, 60}, 5}));

// Shapes meeting edge to edge fill the pixels they share without a seam, and
// a shape hides what it covers of the shapes below it.
TEST(CoverageOverlapTest, AdjacentShapesLeaveNoSeamAndUpperShapesHideLowerOnes)
{
    const TPointF centre{8.0, 8.0};
    TShapeList halves;
    TShapeList whole{{TRingSegment{centre, 3.0, 7.0, -90, 90}, RGB(0, 0, 0), 1}};
    for (int i = 0; i < 18; ++i)
        halves.push_back({TRingSegment{centre, 3.0, 7.0, -90 + i * 5.0, 5}, RGB(0, 0, 0), 1});
    const TCoverageRaster split = RasteriseShapes(halves, 16, 16);
    const TCoverageRaster joined = RasteriseShapes(whole, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_NEAR(split.Pixel(x, y).Area, joined.Pixel(x, y).Area, 1e-3) << x << ", " << y;

    // A white disk over a black one: the pixels inside the white disk are white only.
    const TCoverageRaster stacked = RasteriseShapes(
        {{TDisk{{4.0, 4.0}, 3.5}, clBlack, 1}, {TDisk{{4.0, 4.0}, 2.0}, clWhite, 0.25}}, 8, 8);
    // Pixel (3, 3) spans 3 to 4 on both axes, and its farthest corner is about 1.41 from the
    // centre. It lies inside the white disk of radius 2, so it is fully white, with white's weight
    // alone and not black's added to it.
    const TCoveragePixel& inner = stacked.Pixel(3, 3);
    EXPECT_FLOAT_EQ(inner.Area, 1);
    EXPECT_NEAR(inner.Red, 255, 1e-3);
    EXPECT_NEAR(inner.Weight, 0.25, 1e-5);
    // Pixel (1, 4) lies outside the white disk, since its nearest point is 2 from the centre. It
    // lies inside the black one, since its farthest corner is about 3.16 away, so it is plain
    // black.
    const TCoveragePixel& ringPixel = stacked.Pixel(1, 4);
    EXPECT_NEAR(ringPixel.Red + ringPixel.Green + ringPixel.Blue, 0, 1e-3);
    EXPECT_NEAR(ringPixel.Weight, ringPixel.Area, 1e-5);
}

// A ring's steps with a cap on top of some of them and a disk partly off the
// raster: each pixel's covered area and weight, the top shape winning every
// point, against the dense grid.
TEST(CoverageOverlapTest, OverlappingShapesMatchTheDenseGridWithTheTopShapeWinning)
{
    const TPointF centre{12.0, 12.0};
    TShapeList shapes;
    for (int i = 0; i < 24; ++i)
        shapes.push_back({TRingSegment{centre, 5.5, 10.3, -200 + i * 15.0, 15}, clBlack, i / 23.0});
    shapes.push_back({TDisk{{12.0 + 7.9 * std::cos(0.3), 12.0 + 7.9 * std::sin(0.3)}, 2.4}, clBlack, 0.5});
    shapes.push_back({TDisk{{-0.5, 20.0}, 3.1}, clBlack, 0.8});
    constexpr int kSize = 24;
    constexpr int kGrid = 128;
    const TCoverageRaster raster = RasteriseShapes(shapes, kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double area = 0;
            double weight = 0;
            for (int j = 0; j < kGrid; ++j)
                for (int i = 0; i < kGrid; ++i) {
                    const TPointF p{x + (i + 0.5) / kGrid, y + (j + 0.5) / kGrid};
                    // The shapes are walked from the last one back, since later shapes lie on top.
                    // The first shape hit takes the sample and adds its weight, and no sample
                    // counts twice.
                    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
                        if (std::visit([p](const auto& geometry) { return Inside(geometry, p); },
                                       shape->Geometry)) {
                            area += 1;
                            weight += shape->Weight;
                            break;
                        }
                }
            EXPECT_NEAR(raster.Pixel(x, y).Area, area / (kGrid * kGrid), 1.0 / 32) << x << ", " << y;
            EXPECT_NEAR(raster.Pixel(x, y).Weight, weight / (kGrid * kGrid), 1.0 / 32) << x << ", " << y;
        }
}

TEST(CoverageRgbaTest, StraightPremultipliedAndWeightedImages)
{
    // Three quarters of the first pixel in red at weight 0.6; the second one uncovered.
    const TShapeList shapes{{TBand{{0.0, 0.5}, {0.75, 0.5}, 1.0}, RGB(255, 0, 0), 0.6}};
    const TCoverageRaster raster = RasteriseShapes(shapes, 2, 1);
    // Alpha is 0.75 * 255 = 191.25, so 191, and premultiplied red is the same product. Weighted
    // alpha uses weight times area: 0.6 * 0.75 * 255 = 114.75, so 115. It premultiplies 20, 100
    // and 200 by 0.45 into 9, 45 and 90.
    EXPECT_EQ(ShapeColourRgba(raster, amStraight), (std::vector<uint8_t>{255, 0, 0, 191, 0, 0, 0, 0}));
    EXPECT_EQ(ShapeColourRgba(raster, amPremultiplied), (std::vector<uint8_t>{191, 0, 0, 191, 0, 0, 0, 0}));
    EXPECT_EQ(WeightedRgba(raster, RGB(20, 100, 200), amStraight),
              (std::vector<uint8_t>{20, 100, 200, 115, 0, 0, 0, 0}));
    EXPECT_EQ(WeightedRgba(raster, RGB(20, 100, 200), amPremultiplied),
              (std::vector<uint8_t>{9, 45, 90, 115, 0, 0, 0, 0}));
    // Blending over blue uses the covered area, not the weight: 255 * 0.75 = 191.25 red and 255 *
    // 0.25 = 63.75 blue.
    const TRgbF blended = BlendOver(raster.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_NEAR(blended.Red, 191.25, 1e-3);
    EXPECT_NEAR(blended.Blue, 63.75, 1e-3);
}

TEST(CoverageRasterTest, ShapesOfNoAreaPaintNothingAndANegativeSizeIsRefused)
{
    // Zero radius, a zero-length band, equal inner and outer radius, zero sweep and a NaN radius:
    // each of these has no area.
    const TShapeList nothing{{TDisk{{1, 1}, 0}, clBlack, 1},
                             {TBand{{1, 1}, {1, 1}, 2}, clBlack, 1},
                             {TRingSegment{{1, 1}, 1, 1, 0, 90}, clBlack, 1},
                             {TRingSegment{{1, 1}, 0, 1, 0, 0}, clBlack, 1},
                             {TDisk{{1, 1}, std::nan("")}, clBlack, 1}};
    const TCoverageRaster raster = RasteriseShapes(nothing, 3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(raster.Pixel(x, y).Area, 0);
    // A zero size is accepted and gives an empty raster; only a negative size throws.
    EXPECT_EQ(RasteriseShapes(nothing, 0, 5).Width(), 0);
    EXPECT_THROW(RasteriseShapes(nothing, -1, 5), EInvalidGraphicOperation);
}

} // namespace
} // namespace spinnaroo
