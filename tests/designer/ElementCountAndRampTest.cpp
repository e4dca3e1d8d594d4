// The element-count rule and the colour ramp.
#include "PainterFixture.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

// Pattern 0 and even patterns give 360 / Deg elements, odd positive patterns half that, negative
// ones the full count: Deg 45 with pattern 1 gives 8 halved to 4, with pattern -3 all 8.
TEST(ElementCountTest, FullPatternsUseEveryStepAndOddPositiveOnesHalf)
{
    struct TCase {
        int Deg;
        int Pattern;
        int Expected;
    };
    const TCase cases[] = {
        {30, 0, 12}, {30, 1, 6}, {45, 0, 8}, {45, 1, 4}, {60, 0, 6}, {60, 7, 3}, {30, 8, 12}, {30, 9, 6},
        {30, 10, 12}, {30, 11, 6}, {30, -1, 12}, {45, -3, 8}, {60, -2, 6},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TSpinnerDesigner::ElementCount(c.Deg, c.Pattern), c.Expected)
            << "Deg " << c.Deg << ", pattern " << c.Pattern;
}

class ColourRampTest : public ::testing::Test {
protected:
    test::TBareDesigner designer;
};

TEST_F(ColourRampTest, IntermediateChannelsAreRoundedTowardTheFirstColour)
{
    // The expected values fit start + (end - start) x i / 3 truncated toward zero, starting from
    // the second argument: red 16 + 32 / 3 = 26.67 gives 26, blue 48 - 32 / 3 = 37.33 gives 38.
    EXPECT_EQ(designer.MakeColArray(RGB(48, 32, 16), RGB(16, 32, 48), 4),
              (TColArray{RGB(16, 32, 48), RGB(26, 32, 38), RGB(37, 32, 27), RGB(48, 32, 16)}));
    EXPECT_EQ(designer.MakeColArray(clRed, clWhite, 3), (TColArray{clWhite, RGB(255, 128, 128), clRed}));
}

TEST_F(ColourRampTest, TwelveStepsFromWhiteToBlackGiveTheSpokeGreys)
{
    const TColArray ramp = designer.MakeColArray(clBlack, clWhite, 12);
    // Each grey is 255 minus 255 x i / 11 with the step truncated: entry 6 gives 255 - 139.09, so
    // 116.
    const int greys[] = {255, 232, 209, 186, 163, 140, 116, 93, 70, 47, 24, 0};
    ASSERT_EQ(ramp.size(), 12u);
    for (size_t i = 0; i < ramp.size(); ++i)
        EXPECT_EQ(ramp[i], RGB(uint8_t(greys[i]), uint8_t(greys[i]), uint8_t(greys[i]))) << "entry " << i;
}

TEST_F(ColourRampTest, EndsAreExactChannelsMoveMonotonicallyAndTheHighByteIsClear)
{
    const TColor first = 0x7F10E040;
    const TColor last = 0x0120F005;
    const TColArray ramp = designer.MakeColArray(last, first, 7);
    ASSERT_EQ(ramp.size(), 7u);
    // Both inputs carry a high byte, and neither end of the ramp keeps it.
    EXPECT_EQ(ramp.front(), first & 0xFFFFFF);
    EXPECT_EQ(ramp.back(), last & 0xFFFFFF);
    for (size_t i = 1; i < ramp.size(); ++i) {
        EXPECT_EQ(ramp[i] >> 24, 0u);
        EXPECT_LE(GetRValue(ramp[i]), GetRValue(ramp[i - 1]));
        EXPECT_GE(GetGValue(ramp[i]), GetGValue(ramp[i - 1]));
        EXPECT_GE(GetBValue(ramp[i]), GetBValue(ramp[i - 1]));
    }
}

TEST_F(ColourRampTest, NoEntriesGiveAnEmptyRampAndASingleEntryIsTheLastColour)
{
    // A single entry takes the first argument, the colour a longer ramp ends on.
    EXPECT_TRUE(designer.MakeColArray(clBlack, clWhite, 0).empty());
    EXPECT_EQ(designer.MakeColArray(clBlack, clWhite, 1), TColArray{clBlack});
}

} // namespace
} // namespace spinnaroo
