// Lottie read back as JSON (the document, the time base, the hold keyframes on
// the group, the background only when opaque, the size) and played by
// Debian's rlottie, whose frame k must match the smooth APNG's frame k.
#include "AnimationDecoders.h"

#include "designer/SpinnerDesigner.h"
#include "formats/LottieTiming.h"
#include "formats/SpinnerExport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <rlottie.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <set>

namespace spinnaroo::test {
namespace {

using nlohmann::json;

std::string Lottie(const TOrvoGifSettings& settings)
{
    TMemoryStream stream;
    SaveSpinnerToStream(settings, ofLottie, stream);
    const std::vector<uint8_t> bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> SmoothApng(TOrvoGifSettings settings)
{
    settings.Smooth = true;
    TMemoryStream stream;
    SaveSpinnerToStream(settings, ofApng, stream);
    return stream.Bytes();
}

TOrvoGifSettings Spinner(int size, int msec, int deg, int pattern, TColor fore, bool tran, TColor back)
{
    TOrvoGifSettings settings = DefaultSettings;
    settings.Size = size;
    settings.MSec = msec;
    settings.Deg = deg;
    settings.Pattern = pattern;
    settings.Fore = fore;
    settings.Tran = tran;
    settings.Back = back;
    settings.TranCol = 0x123456;
    return settings;
}

// A spinner with the design options `design` sets.
template <typename TDesign>
TOrvoGifSettings Designed(TOrvoGifSettings settings, TDesign design)
{
    design(settings);
    return settings;
}

struct TTimingCase {
    int MSec;
    int FrameRate;
    int FramesPerStep;
};

TEST(LottieTimingTest, LowestExactRateElseNearestUpTo120)
{
    const TTimingCase cases[] = {
        {75, 40, 3}, {100, 10, 1}, {50, 20, 1}, {20, 50, 1}, {70, 100, 7}, {1000, 1, 1}, {65520, 25, 1638},
        // Not exact below 121 frames a second: the nearest, 32.97 and 35.09 ms.
        {33, 91, 3}, {35, 57, 2},
    };
    for (const TTimingCase& c : cases) {
        const TLottieTiming timing = LottieTiming(c.MSec);
        EXPECT_EQ(timing.FrameRate, c.FrameRate) << c.MSec << " ms";
        EXPECT_EQ(timing.FramesPerStep, c.FramesPerStep) << c.MSec << " ms";
    }
    for (int msec = 20; msec <= 2000; ++msec) {
        const TLottieTiming timing = LottieTiming(msec);
        ASSERT_LE(timing.FrameRate, MaxLottieFrameRate);
        // Never further off than the frame of the highest rate allows.
        ASSERT_LE(std::abs(timing.StepMSec() - msec), 500.0 / MaxLottieFrameRate) << msec << " ms";
        if (1000 / std::gcd(msec, 1000) <= MaxLottieFrameRate) {
            ASSERT_EQ(timing.StepMSec(), msec) << msec << " ms";
        }
    }
}

// The shape items of a group, without its transform.
const json& Transform(const json& group)
{
    return group.at("it").back();
}

TEST(LottieExportTest, OneShapeLayerTurnedByHoldKeyframesOnTheGroup)
{
    for (const bool tran : {true, false})
        for (const int deg : {30, 45, 60}) {
            const TOrvoGifSettings settings = Spinner(48, 75, deg, 0, clNavy, tran, clYellow);
            const json document = json::parse(Lottie(settings));
            SCOPED_TRACE(document.dump());
            const int frames = 360 / deg;
            EXPECT_EQ(document.at("v").get<std::string>().substr(0, 2), "5.");
            EXPECT_EQ(document.at("fr"), 40);
            EXPECT_EQ(document.at("ip"), 0);
            EXPECT_EQ(document.at("op"), frames * 3);
            EXPECT_EQ(document.at("w"), 48);
            EXPECT_EQ(document.at("h"), 48);
            ASSERT_EQ(document.at("layers").size(), 1u);
            const json& layer = document.at("layers")[0];
            EXPECT_EQ(layer.at("ty"), 4);
            EXPECT_EQ(layer.at("op"), frames * 3);
            EXPECT_EQ(layer.at("ks").at("r").at("k"), 0);
            const json& shapes = layer.at("shapes");
            // The spinner's group, then (drawn below it) the background square.
            ASSERT_EQ(shapes.size(), tran ? 1u : 2u);
            const json& rotation = Transform(shapes[0]).at("r");
            EXPECT_EQ(rotation.at("a"), 1);
            ASSERT_EQ(rotation.at("k").size(), static_cast<size_t>(frames));
            for (int k = 0; k < frames; ++k) {
                const json& keyframe = rotation.at("k")[static_cast<size_t>(k)];
                EXPECT_EQ(keyframe.at("t"), k * 3);
                EXPECT_EQ(keyframe.at("s"), json::array({k * deg}));
                EXPECT_EQ(keyframe.at("h"), 1);
            }
            EXPECT_EQ(Transform(shapes[0]).at("a").at("k"), json::array({24, 24}));
            if (!tran) {
                const json& square = shapes[1].at("it")[0];
                EXPECT_EQ(square.at("ty"), "rc");
                EXPECT_EQ(square.at("s").at("k"), json::array({48, 48}));
                EXPECT_EQ(shapes[1].at("it")[1].at("c").at("k"), json::array({1, 1, 0, 1}));
            }
        }
}

TEST(LottieExportTest, EveryPatternAtMost4KB)
{
    for (int pattern = 0; pattern <= 9; ++pattern)
        for (const int size : {8, 16, 32, 128, 512, 4096})
            for (const int deg : {30, 45, 60})
                for (const bool tran : {true, false}) {
                    const std::string lottie = Lottie(Spinner(size, 33, deg, pattern, 0x3C14DC, tran, clCream));
                    EXPECT_LE(lottie.size(), 4096u) << "pattern " << pattern << " size " << size << " deg " << deg << " " << tran;
                }
}

// rlottie's frame as straight RGBA.
std::vector<uint8_t> RlottieFrame(rlottie::Animation& animation, size_t frameNumber, int size)
{
    std::vector<uint32_t> argb(static_cast<size_t>(size) * size);
    rlottie::Surface surface(argb.data(), static_cast<size_t>(size), static_cast<size_t>(size), static_cast<size_t>(size) * 4);
    animation.renderSync(frameNumber, surface);
    std::vector<uint8_t> rgba;
    for (const uint32_t pixel : argb) {
        const uint32_t alpha = pixel >> 24;
        for (const int shift : {16, 8, 0})
            rgba.push_back(alpha == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha)));
        rgba.push_back(static_cast<uint8_t>(alpha));
    }
    return rgba;
}

// The difference of two straight RGBA pixels as premultiplied colour, 0 to 255.
int Difference(const uint8_t* a, const uint8_t* b)
{
    int largest = std::abs(a[3] - b[3]);
    for (int c = 0; c < 3; ++c)
        largest = std::max(largest, std::abs(a[c] * a[3] - b[c] * b[3]) / 255);
    return largest;
}

class LottiePlayerTest : public ::testing::TestWithParam<TOrvoGifSettings> {};

// Edges are smoothed by both, each its own way: on average a pixel differs by
// at most 3 of 255 (the largest difference of its premultiplied channels), and
// at most 1% of the pixels by more than 32, all along edges: rlottie's curves
// are cubic, its coverage 8-bit, and ring pieces that meet let a little through.
// Each frame is checked at its first and its last Lottie frame.
TEST_P(LottiePlayerTest, RlottieFrameKIsTheSmoothApngFrameK)
{
    const TOrvoGifSettings& settings = GetParam();
    const TDecodedAnimation apng = DecodeApng(SmoothApng(settings));
    const std::string lottie = Lottie(settings);
    auto animation = rlottie::Animation::loadFromData(lottie, "", "", false);
    ASSERT_NE(animation, nullptr) << lottie;
    size_t width = 0, height = 0;
    animation->size(width, height);
    ASSERT_EQ(width, static_cast<size_t>(settings.Size));
    ASSERT_EQ(height, static_cast<size_t>(settings.Size));
    const TLottieTiming timing = LottieTiming(settings.MSec);
    ASSERT_EQ(animation->totalFrame(), apng.Frames.size() * static_cast<size_t>(timing.FramesPerStep));
    ASSERT_DOUBLE_EQ(animation->frameRate(), timing.FrameRate);
    for (size_t k = 0; k < apng.Frames.size(); ++k)
        for (const int within : std::set<int>{0, timing.FramesPerStep - 1}) {
            const std::vector<uint8_t> played = RlottieFrame(*animation, k * timing.FramesPerStep + within, settings.Size);
            const std::vector<uint8_t>& expected = apng.Frames[k];
            long long total = 0;
            int far = 0;
            const size_t pixels = played.size() / 4;
            for (size_t i = 0; i < pixels; ++i) {
                const int difference = Difference(&played[i * 4], &expected[i * 4]);
                total += difference;
                far += difference > 32 ? 1 : 0;
            }
            const double mean = static_cast<double>(total) / pixels;
            EXPECT_LE(mean, 3.0) << "frame " << k << "+" << within;
            EXPECT_LE(far, std::max<int>(2, static_cast<int>(pixels / 100))) << "frame " << k << "+" << within;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryPattern, LottiePlayerTest, ::testing::Values(
    Spinner(32, 75, 30, 0, clBlack, true, clWhite),
    Spinner(48, 100, 45, 1, clNavy, false, clCream),
    Spinner(40, 75, 60, 2, 0x0080FF, true, clNavy),
    Spinner(64, 50, 30, 3, clWhite, false, clBlack),
    Spinner(24, 75, 30, 4, clMedGray, true, clCream),
    Spinner(57, 33, 45, 5, clTeal, true, clSilver),
    Spinner(64, 75, 30, 6, clBlue, false, clYellow),
    Spinner(48, 70, 45, 7, clFuchsia, true, clAqua),
    Spinner(96, 75, 30, 8, clNavy, true, clWhite),
    Spinner(50, 75, 60, 8, clRed, false, clBlack),
    Spinner(33, 75, 30, 9, clGreen, true, clWhite),
    Spinner(128, 40, 45, 9, clOlive, false, clMoneyGreen)));

// The design options and the motions that are not rotations: a motion's
// frames are groups of their own, each shown in its step by hold keyframes.
INSTANTIATE_TEST_SUITE_P(DesignOptions, LottiePlayerTest, ::testing::Values(
    Designed(Spinner(48, 75, 30, 0, clNavy, true, clWhite),
             [](TOrvoGifSettings& s) { s.Count = 9; s.Thickness = 1.5; s.Caps = ckRound; s.Reverse = true; }),
    Designed(Spinner(48, 75, 30, 6, clBlue, false, clYellow), [](TOrvoGifSettings& s) { s.Fade = clRed; s.Count = 10; }),
    Designed(Spinner(40, 75, 30, 2, clBlack, true, clWhite), [](TOrvoGifSettings& s) { s.Fade = clTeal; }),
    Designed(Spinner(48, 75, 30, 10, clNavy, true, clWhite), [](TOrvoGifSettings& s) { s.Frames = 8; }),
    Designed(Spinner(64, 50, 30, 11, clTeal, false, clCream), [](TOrvoGifSettings& s) { s.Fade = clNavy; }),
    Designed(Spinner(48, 75, 30, 12, clBlack, true, clWhite), [](TOrvoGifSettings& s) { s.Caps = ckRound; s.Reverse = true; }),
    Designed(Spinner(48, 75, 30, 13, clNavy, true, clWhite), [](TOrvoGifSettings& s) { s.Caps = ckRound; s.Frames = 16; })));

} // namespace
} // namespace spinnaroo::test
