// The weights of arcs around the centre as the stops of a conic gradient.
#include "formats/ConicRamp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace spinnaroo::test {
namespace {

// `count` arcs of `sweepDeg` each from `startDeg` on, fading evenly from 0 to 1.
std::vector<TArcWeight> Fading(double startDeg, double sweepDeg, int count)
{
    std::vector<TArcWeight> arcs;
    for (int i = 0; i < count; ++i)
        arcs.push_back({startDeg + i * sweepDeg, sweepDeg, static_cast<double>(i) / (count - 1)});
    return arcs;
}

TEST(ConicRampTest, StopsForArcs)
{
    struct TCase {
        const char* What;
        std::vector<TArcWeight> Arcs;
        const char* Gradient;
    };
    const TCase cases[] = {
        // The ring: transparent through the middle of the first piece, solid
        // from the middle of the last one on; from 5deg, since CSS turns from 12 o'clock.
        {"ring", Fading(-85, 5, 72), "conic-gradient(from 5deg,#0000 2.5deg,#000 357.5deg)"},
        // The half ring: solid to its end, then transparent up to its start.
        {"half ring", Fading(95, 5, 36), "conic-gradient(from 185deg,#0000 2.5deg,#000 177.5deg,#000 180deg,#0000 180deg)"},
        // Steps too large to run through stay sharp; the gradient starts at the largest one.
        {"quarters",
         {{0, 90, 0}, {90, 90, 0.25}, {180, 90, 0.5}, {270, 90, 1}},
         "conic-gradient(from 90deg,#0000 90deg,#00000040 90deg,#00000040 180deg,#00000080 180deg,#00000080 270deg,"
         "#000 270deg)"},
        // Gaps between arcs are transparent.
        {"two arcs",
         {{-90, 30, 1}, {90, 30, 0.5}},
         "conic-gradient(from 180deg,#00000080 30deg,#0000 30deg,#0000 180deg,#000 180deg,#000 210deg,#0000 210deg)"},
        {"one weight all round", {{0, 180, 1}, {180, 180, 1}}, "conic-gradient(from 90deg,#000 0deg,#000 360deg)"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ConicRamp(c.Arcs).value_or("none"), c.Gradient) << c.What;
        std::vector<TArcWeight> backwards(c.Arcs.rbegin(), c.Arcs.rend());
        EXPECT_EQ(ConicRamp(backwards).value_or("none"), c.Gradient) << c.What << ", listed the other way";
    }
}

TEST(ConicRampTest, NoneWhereArcsOverlapOrNoArcIsGiven)
{
    EXPECT_FALSE(ConicRamp({{0, 20, 1}, {10, 20, 0.5}}).has_value());
    EXPECT_FALSE(ConicRamp({{0, 270, 1}, {-100, 20, 0.5}}).has_value()) << "across 0deg";
    EXPECT_FALSE(ConicRamp({}).has_value());
}

} // namespace
} // namespace spinnaroo::test
