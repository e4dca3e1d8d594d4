// Runs of one shape turned step by step: what the vector writers repeat.
#include "designer/FrameShapes.h"
#include "designer/SpinnerDesigner.h"
#include "formats/ShapeRuns.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {
namespace {

// One expected split of a pattern's first frame into rotation runs: Counts gives run lengths in
// the order RotationRuns returns them, and StepDeg is the turn between neighbours in the longest
// run.
struct TRunCase {
    int Pattern;
    int Deg;
    std::vector<size_t> Counts; // of each run, in order
    double StepDeg;             // of the longest run
};

TEST(ShapeRunsTest, EvenlyTurnedAndFadedShapesFormOneRun)
{
    // The counts need not hold equal runs: the ring case {1, 1, 71, 1} expects three single-shape
    // runs around one run of 71, because its caps are not turned copies of the pieces.
    const TRunCase cases[] = {
        {0, 30, {12}, 30},                                    // spokes
        {3, 45, {4}, 45},                                     // half-circle dots
        {4, 30, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},     // shrinking dots differ in size
        {6, 60, {6}, 60},                                     // arcs
        {8, 30, {1, 1, 71, 1}, 5},                            // ring: its caps break the pieces' run
        {9, 45, {1, 1, 35, 1}, 5},                            // half ring
    };
    for (const TRunCase& c : cases) {
        TOrvoGifSettings settings = DefaultSettings;
        settings.Size = 64;
        settings.Pattern = c.Pattern;
        settings.Deg = c.Deg;
        const TShapeList shapes =
            FrameShapes(settings, FrameStartDegs(settings).front(), TSpinnerDesigner::ElementCount(c.Deg, c.Pattern));
        // The centre {32, 32} is half of Size 64, so turns are measured about the middle of the
        // frame.
        const std::vector<TShapeRun> runs = RotationRuns(shapes, {32, 32});
        std::vector<size_t> counts;
        size_t next = 0;
        double longestStep = 0;
        size_t longest = 0;
        // The runs must tile the list from index 0 with no gap or overlap: each First must equal
        // the sum of all earlier Counts.
        for (const TShapeRun& run : runs) {
            EXPECT_EQ(run.First, next) << "pattern " << c.Pattern;
            next += run.Count;
            counts.push_back(run.Count);
            // The strict comparison keeps the first of equally long runs. For pattern 4 every run
            // has length 1, so longestStep is the first run's step, and a single shape is expected
            // to report 0.
            if (run.Count > longest) {
                longest = run.Count;
                longestStep = run.StepDeg;
            }
        }
        EXPECT_EQ(counts, c.Counts) << "pattern " << c.Pattern;
        EXPECT_NEAR(longestStep, c.StepDeg, 1e-9) << "pattern " << c.Pattern;
    }
}

TEST(ShapeRunsTest, EqualShapesStackedInOnePlaceAreNoRun)
{
    // Three identical disks at one place share no turn, so each must stand as its own run with a
    // step of 0 rather than merge.
    const TShape disk{TDisk{{10, 10}, 3}, 0, 0.5};
    const std::vector<TShapeRun> runs = RotationRuns({disk, disk, disk}, {32, 32});
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].Count, 1u);
    EXPECT_EQ(runs[1].StepDeg, 0);
}

TEST(ShapeRunsTest, UnevenFadeEndsARun)
{
    const TPointF centre{50, 50};
    TShapeList shapes;
    for (const double weight : {0.2, 0.4, 0.6, 0.7})
        shapes.push_back({RotatedGeometry(TBand{{50, 20}, {50, 10}, 4}, 30 * static_cast<double>(shapes.size()), centre), 0, weight});
    const std::vector<TShapeRun> runs = RotationRuns(shapes, centre);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Count, 3u);
    EXPECT_NEAR(runs[0].StepDeg, 30, 1e-9);
    EXPECT_EQ(runs[1].Count, 1u);
}

} // namespace
} // namespace spinnaroo::test
