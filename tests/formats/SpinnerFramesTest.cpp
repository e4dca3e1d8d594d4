// Real alpha: transparent spinners leave uncovered pixels fully transparent and
// fade their elements by opacity, so that over a page of the background colour
// they look like the GIF; opaque spinners are the GIF's frames exactly.
#include "designer/SettingsDesigner.h"
#include "formats/SpinnerFrames.h"
#include "gif/GifImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spinnaroo::test {
namespace {

// Size, MSec, Deg, Pattern, Fore, Tran, Back, TranCol
const TOrvoGifSettings FrameCases[] = {
    {32, 75, 30, 0, clBlack, true, clWhite, 0x563412},
    {33, 75, 45, 1, clNavy, true, clYellow, clRed},
    {40, 75, 60, 2, 0x0080FF, true, clNavy, clLime},
    {24, 75, 30, 5, clMedGray, true, clCream, 0xFEFEFE},
    {64, 75, 30, 6, clBlue, true, clYellow, clGreen},
    {48, 75, 45, 7, clFuchsia, true, clAqua, clBlack},
    {50, 75, 30, 8, clBlack, true, clWhite, 0x0C0B0A},
    {20, 75, 60, 9, clTeal, true, clSilver, clOlive},
    {16, 75, 30, 3, clWhite, true, clBlack, clRed},
    {32, 75, 30, 8, clRed, false, clBlack, clLime},
    {37, 75, 45, 0, clSkyBlue, false, clMaroon, clLime},
    {40, 75, 60, 6, clGreen, false, clWhite, clBlue},
};

// Parameterised over FrameCases. Each case compares TSpinnerFrames with the GIF that
// TSettingsDesigner builds from the same settings.
class SpinnerFramesTest : public ::testing::TestWithParam<TOrvoGifSettings> {};

// One channel of `fore` with opacity alpha over `back`, as a browser composes it.
int Over(int fore, int alpha, int back)
{
    // Rounded integer alpha blend. For example, fore 255 at alpha 128 over back 0 gives
    // 255*128/255 = 128.
    return static_cast<int>(std::lround((fore * alpha + back * (255 - alpha)) / 255.0));
}

TEST_P(SpinnerFramesTest, OverTheBackgroundColourTheyShowTheGifFrames)
{
    const TOrvoGifSettings& settings = GetParam();
    TSettingsDesigner designer(settings);
    const std::unique_ptr<TGIFImage> gif = designer.CreateGif(false);
    const TSpinnerFrames frames(settings);
    // The counts must agree before the loop below, because one index walks both the RGBA frames
    // and the GIF frames.
    ASSERT_EQ(frames.Count(), gif->Count());
    EXPECT_EQ(frames.Width(), settings.Size);
    EXPECT_EQ(frames.FrameMSec(), settings.MSec);
    for (int index = 0; index < frames.Count(); ++index) {
        const TRgbaImage frame = frames.Frame(index);
        TBitmap& expected = gif->Frames(index)->Bitmap();
        ASSERT_EQ(frame.Width, settings.Size);
        ASSERT_EQ(frame.Height, settings.Size);
        int uncovered = 0;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x) {
                const uint8_t* pixel = frame.Pixel(x, y);
                const TColor shown = expected.Pixel(x, y);
                const auto where = ::testing::Message() << "frame " << index << " at " << x << "," << y;
                // Opaque spinners must match the GIF exactly: alpha 255 and the same RGB, with no
                // blending tolerance.
                if (!settings.Tran) {
                    ASSERT_EQ(pixel[3], 255) << where;
                    ASSERT_EQ(RGB(pixel[0], pixel[1], pixel[2]), shown) << where;
                    continue;
                }
                // A GIF pixel in TranCol marks a pixel no element covers, and it must be fully
                // transparent in the RGBA frame.
                if (shown == settings.TranCol) {
                    ASSERT_EQ(pixel[3], 0) << where;
                    ++uncovered;
                    continue;
                }
                // Elements are Fore, only their opacity fades.
                if (pixel[3] > 0) {
                    ASSERT_EQ(RGB(pixel[0], pixel[1], pixel[2]), settings.Fore) << where;
                }
                // Composing over Back reproduces what the GIF shows. A difference of 1 per channel
                // is allowed for rounding in Over.
                const uint8_t composed[3] = {
                    static_cast<uint8_t>(Over(pixel[0], pixel[3], GetRValue(settings.Back))),
                    static_cast<uint8_t>(Over(pixel[1], pixel[3], GetGValue(settings.Back))),
                    static_cast<uint8_t>(Over(pixel[2], pixel[3], GetBValue(settings.Back))),
                };
                const uint8_t gifChannels[3] = {GetRValue(shown), GetGValue(shown), GetBValue(shown)};
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(std::abs(composed[c] - gifChannels[c]), 1) << where << " channel " << c;
            }
        // Each transparent frame must contain at least one uncovered pixel, so the alpha-0 branch
        // above is actually exercised.
        if (settings.Tran) {
            EXPECT_GT(uncovered, 0) << "frame " << index;
        }
    }
}

// The optimised GIF layout crops frames; other formats take them whole all the same.
TEST_P(SpinnerFramesTest, AreTheSameWhenTheGifIsOptimised)
{
    // Only Optimize differs between the two sets of settings, and the frames are then compared
    // byte for byte.
    TOrvoGifSettings optimised = GetParam();
    optimised.Optimize = true;
    const TSpinnerFrames plain(GetParam());
    const TSpinnerFrames withOptimize(optimised);
    ASSERT_EQ(withOptimize.Count(), plain.Count());
    for (int index = 0; index < plain.Count(); ++index)
        EXPECT_EQ(withOptimize.Frame(index).Pixels, plain.Frame(index).Pixels) << "frame " << index;
}

// Every row of FrameCases runs both parameterised tests above.
INSTANTIATE_TEST_SUITE_P(Settings, SpinnerFramesTest, ::testing::ValuesIn(FrameCases));

// Smooth frames: edges carry their coverage as alpha. The GIF quantises its
// blends to 256 colours, so the frames agree with it to a few levels.
TEST(SpinnerFramesTest, SmoothFramesOverTheBackgroundColourShowTheSmoothGif)
{
    // The loop variable is a copy, so Smooth can be set on it without touching the listed
    // settings.
    for (TOrvoGifSettings settings : {TOrvoGifSettings{32, 75, 30, 0, clBlack, true, clWhite, 0x563412},
                                      TOrvoGifSettings{24, 75, 45, 8, clNavy, true, clYellow, clRed},
                                      TOrvoGifSettings{40, 75, 60, 4, clRed, false, clBlack, clLime},
                                      TOrvoGifSettings{16, 75, 30, 6, clTeal, true, clSilver, clOlive}}) {
        settings.Smooth = true;
        TSettingsDesigner designer(settings);
        const std::unique_ptr<TGIFImage> gif = designer.CreateGif(false);
        const TSpinnerFrames frames(settings);
        ASSERT_EQ(frames.Count(), gif->Count());
        int pixels = 0;
        int close = 0;
        int partlyCovered = 0;
        for (int index = 0; index < frames.Count(); ++index) {
            const TRgbaImage frame = frames.Frame(index);
            TBitmap& expected = gif->Frames(index)->Bitmap();
            for (int y = 0; y < frame.Height; ++y)
                for (int x = 0; x < frame.Width; ++x) {
                    const uint8_t* pixel = frame.Pixel(x, y);
                    const TColor shown = expected.Pixel(x, y);
                    // Even in smooth mode an opaque spinner keeps every pixel fully opaque. Only
                    // the colour comparison below is loosened.
                    if (!settings.Tran) {
                        ASSERT_EQ(pixel[3], 255);
                    }
                    if (settings.Tran && shown == settings.TranCol) {
                        ASSERT_EQ(pixel[3], 0) << "frame " << index << " at " << x << "," << y;
                        continue;
                    }
                    // This counts pixels with alpha strictly between 0 and 255. The bool adds 0 or
                    // 1.
                    partlyCovered += pixel[3] > 0 && pixel[3] < 255;
                    const int composed[3] = {Over(pixel[0], pixel[3], GetRValue(settings.Back)),
                                             Over(pixel[1], pixel[3], GetGValue(settings.Back)),
                                             Over(pixel[2], pixel[3], GetBValue(settings.Back))};
                    const int gifChannels[3] = {GetRValue(shown), GetGValue(shown), GetBValue(shown)};
                    int worst = 0;
                    for (int c = 0; c < 3; ++c)
                        worst = std::max(worst, std::abs(composed[c] - gifChannels[c]));
                    ++pixels;
                    // A pixel counts as close when its worst channel is within 4 levels. At least
                    // 99% of the compared pixels must be close; the integer division means 1000
                    // pixels need 990.
                    close += worst <= 4;
                }
        }
        EXPECT_GE(close, pixels * 99 / 100) << "size " << settings.Size << " pattern " << settings.Pattern;
        if (settings.Tran) {
            // Transparent smooth frames must carry some edge coverage as partial alpha. Otherwise
            // the smoothing is not reaching the alpha channel.
            EXPECT_GT(partlyCovered, 0) << "size " << settings.Size << " pattern " << settings.Pattern;
        }
    }
}

TEST(SpinnerFramesTest, ElementsFadeByOpacityEvenWhenForeEqualsBack)
{
    // Fore and Back are both navy, so colour cannot tell elements apart. Only alpha can show the
    // fade.
    const TSpinnerFrames frames({32, 75, 30, 2, clNavy, true, clNavy, clRed});
    const TRgbaImage frame = frames.Frame(0);
    // alphas[v] records whether alpha value v occurs anywhere in frame 0.
    std::vector<bool> alphas(256);
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x)
            alphas[frame.Pixel(x, y)[3]] = true;
    // Twelve dots, the trailing one of weight 0: eleven opacities besides 0.
    EXPECT_EQ(std::count(alphas.begin(), alphas.end(), true), 12);
    // Alpha 0 comes both from the weight-0 dot and from uncovered background.
    EXPECT_TRUE(alphas[0]);
    // The leading dot of full weight must be fully opaque.
    EXPECT_TRUE(alphas[255]);
}

} // namespace
} // namespace spinnaroo::test
