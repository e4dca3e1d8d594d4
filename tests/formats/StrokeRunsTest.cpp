// A motion's frame as stroke runs: consecutive shapes one pen draws at one
// weight share a path.
#include "formats/StrokeRuns.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {
namespace {

// Builds a band shape. The weight defaults to full and round ends default to off.
TShape Band(double x1, double y1, double x2, double y2, double width, double weight = 1, bool round = false)
{
    return {TBand{{x1, y1}, {x2, y2}, width, round}, 0, weight};
}

TShape Disk(double x, double y, double radius, double weight = 1) { return {TDisk{{x, y}, radius}, 0, weight}; }

// Ring segments are centred on {10, 10}, the same centre passed to StrokeRuns, so their path data
// comes out around the origin.
TShape Ring(double inner, double outer, double startDeg, double sweepDeg, bool round = false)
{
    return {TRingSegment{{10, 10}, inner, outer, startDeg, sweepDeg, round}, 0, 1};
}

TEST(StrokeRunsTest, OnePathForEachRunOfOnePenAndWeight)
{
    struct TRun {
        std::string Data;
        std::string Pen;
        bool Curved;
        size_t First, Count;
    };
    struct TCase {
        const char* What;
        TShapeList Shapes;
        std::vector<TRun> Runs;
    };
    // Path data is relative to the centre {10, 10}. For example, Band(4, 12, 4, 8) becomes M-6
    // 2V-2. A disk of radius 1.5 becomes a zero-length h0 with round caps of width 3. An annulus
    // from 4 to 6 is stroked on radius 5 with width 2. A width of 1 writes no pen attributes.
    const TCase cases[] = {
        {"bars: upright lines of one width",
         {Band(4, 12, 4, 8, 2), Band(8, 13, 8, 7, 2), Band(12, 10.5, 14, 10.5, 2)},
         {{"M-6 2V-2M-2 3V-3M2 .5H4", " stroke-width=\"2\"", false, 0, 3}}},
        {"dots: lines of no length with round ends, a new path where the size changes",
         {Disk(4, 10, 1.5), Disk(10, 10, 1.5), Disk(16, 10, 2)},
         {{"M-6 0h0M0 0h0", " stroke-width=\"3\" stroke-linecap=\"round\"", false, 0, 2},
          {"M6 0h0", " stroke-width=\"4\" stroke-linecap=\"round\"", false, 2, 1}}},
        {"another weight, another path",
         {Band(0, 0, 5, 5, 1, 0.5), Band(5, 5, 9, 9, 1, 1)},
         {{"M-10-10L-5-5", "", false, 0, 1}, {"M-5-5L-1-1", "", false, 1, 1}}},
        {"a whole annulus: a circle on its middle, as wide as the annulus",
         {Ring(4, 6, 0, 360)},
         {{"M5 0A5 5 0 0 1 -5 0A5 5 0 0 1 5 0", " stroke-width=\"2\"", true, 0, 1}}},
        {"part of an annulus: its middle arc, the long way round past half a turn, round ends kept",
         {Ring(4, 6, 90, 270, true)},
         {{"M0 5A5 5 0 1 1 5 0", " stroke-width=\"2\" stroke-linecap=\"round\"", true, 0, 1}}},
        {"a pie wedge stands alone between runs",
         {Band(0, 10, 4, 10, 1), Ring(0, 6, 0, 90), Band(16, 10, 20, 10, 1)},
         {{"M-10 0H-6", "", false, 0, 1}, {"", "", false, 1, 1}, {"M6 0H10", "", false, 2, 1}}},
    };
    for (const TCase& c : cases) {
        // The runs are checked in order, and each must cover the given First and Count of the
        // shape list.
        const std::vector<TStrokeRun> runs = StrokeRuns(c.Shapes, {10, 10}, 2);
        ASSERT_EQ(runs.size(), c.Runs.size()) << c.What;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Data, c.Runs[i].Data) << c.What;
            // A pie wedge's run has empty Data, so pen attributes are checked only for runs that
            // draw a path.
            if (!runs[i].Data.empty()) {
                EXPECT_EQ(PenAttributes(runs[i], 2), c.Runs[i].Pen) << c.What;
            }
            EXPECT_EQ(runs[i].Curved, c.Runs[i].Curved) << c.What;
            EXPECT_EQ(runs[i].First, c.Runs[i].First) << c.What;
            EXPECT_EQ(runs[i].Count, c.Runs[i].Count) << c.What;
        }
    }
}

} // namespace
} // namespace spinnaroo::test
