// The optimised layout shows exactly the frames of the exact one: for every
// pattern, opaque and transparent, exact and smooth, several sizes and steps, the two files
// compose to the same frames with the same delays and loop, in our reader and
// in giflib, and the optimised file is the smaller.
#include "cli/FixedDesigner.h"
#include "support/GiflibComposer.h"
#include "support/ShownFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace spinnaroo {
namespace {

using TLayoutCase = std::tuple<int, bool, int, int, bool>; // pattern, transparent, size, step, smooth

// Apart from Optimize, the two settings of a case share every field, fixed colours included, so
// the exact and optimised files differ only in layout.
TOrvoGifSettings SettingsOf(const TLayoutCase& c, bool optimize)
{
    const auto [pattern, tran, size, deg, smooth] = c;
    TOrvoGifSettings settings{size, 75, deg, pattern, RGB(0, 0, 128), tran, RGB(255, 251, 240),
                              RGB(17, 34, 51)};
    settings.Smooth = smooth;
    settings.Optimize = optimize;
    return settings;
}

// Builds the whole animation with a fresh designer for these settings and returns the saved file's
// bytes.
std::vector<uint8_t> SavedSpinner(const TOrvoGifSettings& settings)
{
    test::TFixedDesigner designer(settings);
    return SavedBytes(*designer.CreateGif(false));
}

std::vector<int> DelaysOf(const TGiflibImage& image)
{
    std::vector<int> delays;
    for (const TGiflibFrame& frame : image.Frames)
        delays.push_back(frame.DelayTime);
    return delays;
}

class OptimizedLayout : public testing::TestWithParam<TLayoutCase> {};

// Both files are composed frame by frame, first by our reader and then by giflib; frames, delays
// and loop settings must match, and the giflib pair also the screen size.
TEST_P(OptimizedLayout, ComposesToTheFramesOfTheExactFile)
{
    const std::vector<uint8_t> exact = SavedSpinner(SettingsOf(GetParam(), false));
    const std::vector<uint8_t> optimized = SavedSpinner(SettingsOf(GetParam(), true));
    // Strictly smaller at every size, 8 pixels included.
    EXPECT_LT(optimized.size(), exact.size());

    const TShownFrames exactByUs = ShownByUs(exact);
    const TShownFrames optimizedByUs = ShownByUs(optimized);
    // ASSERT rather than EXPECT, so the frame loop below never indexes past the shorter list.
    ASSERT_EQ(optimizedByUs.Frames.size(), exactByUs.Frames.size());
    for (size_t k = 0; k < exactByUs.Frames.size(); ++k)
        ASSERT_EQ(optimizedByUs.Frames[k], exactByUs.Frames[k]) << "frame " << k << " by our reader";
    EXPECT_EQ(optimizedByUs.Delays, exactByUs.Delays);
    EXPECT_EQ(optimizedByUs.Looping, exactByUs.Looping);
    EXPECT_EQ(optimizedByUs.RepeatCount, exactByUs.RepeatCount);

    // giflib gives a second reading of both files, each composed into the frames it shows.
    const TGiflibImage exactByGiflib = GiflibDecode(exact);
    const TGiflibImage optimizedByGiflib = GiflibDecode(optimized);
    const auto exactFrames = ComposeGiflibFrames(exactByGiflib);
    const auto optimizedFrames = ComposeGiflibFrames(optimizedByGiflib);
    ASSERT_EQ(optimizedFrames.size(), exactFrames.size());
    for (size_t k = 0; k < exactFrames.size(); ++k) {
        ASSERT_EQ(optimizedFrames[k], exactFrames[k]) << "frame " << k << " by giflib";
        // Besides matching the exact file, the optimised frames read by giflib must equal our
        // reader's, so the two readers must agree as well as the two files.
        ASSERT_EQ(optimizedFrames[k], optimizedByUs.Frames[k]) << "frame " << k << ": giflib and we differ";
    }
    EXPECT_EQ(DelaysOf(optimizedByGiflib), DelaysOf(exactByGiflib));
    EXPECT_EQ(optimizedByGiflib.LoopCount, exactByGiflib.LoopCount);
    EXPECT_EQ(optimizedByGiflib.ScreenWidth, exactByGiflib.ScreenWidth);
    EXPECT_EQ(optimizedByGiflib.ScreenHeight, exactByGiflib.ScreenHeight);
}

// Names every case from all five tuple fields, giving names such as
// pattern3_transparent_32px_45deg_smooth that stay unique and hold only letters, digits and
// underscores, as gtest needs.
std::string CaseName(const testing::TestParamInfo<TLayoutCase>& param)
{
    const auto [pattern, tran, size, deg, smooth] = param.param;
    return "pattern" + std::to_string(pattern) + (tran ? "_transparent_" : "_opaque_") + std::to_string(size) +
           "px_" + std::to_string(deg) + "deg" + (smooth ? "_smooth" : "");
}

// Ten patterns, both transparencies, three sizes, three steps and both smooth settings: 360 cases.
INSTANTIATE_TEST_SUITE_P(EveryPattern, OptimizedLayout,
                         testing::Combine(testing::Range(0, 10), testing::Bool(), testing::Values(8, 32, 128),
                                          testing::Values(30, 45, 60), testing::Bool()),
                         CaseName);

// Images this large skip the optimiser's extra ways of writing a frame.
INSTANTIATE_TEST_SUITE_P(LargeImages, OptimizedLayout,
                         testing::Combine(testing::Values(0, 8), testing::Bool(), testing::Values(400),
                                          testing::Values(30), testing::Bool()),
                         CaseName);

} // namespace
} // namespace spinnaroo
