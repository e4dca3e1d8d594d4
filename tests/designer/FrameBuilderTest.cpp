// CreateGif: one encoded frame per rotation step, every frame the pattern's
// painter output on a fully cleared raster, with its delay, disposal and
// transparency; and the random key colour.
#include "SpinnerSettings.h"
#include "designer/SettingsDesigner.h"
#include "gif/GifImage.h"
#include "platform/Bitmap.h"
#include "support/RasterBuilders.h"
#include "support/RasterGrid.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace spinnaroo {
namespace {

// A designer whose settings come from the test, with the key draws opened up.
class TTestDesigner : public TFreshKeyDesigner {
public:
    using TFreshKeyDesigner::TFreshKeyDesigner;

    TColor DrawKey()
    {
        ReadSettings();
        return gs.TranCol;
    }
    // Draws the key from the given channel values; `seen` gets TranCol as it
    // stands before each redraw.
    TColor DrawKeyFrom(std::deque<uint32_t> channels, std::vector<TColor>& seen)
    {
        TSettingsDesigner::ReadSettings();
        int calls = 0;
        DrawKeyColour([&] {
            if (calls++ % 3 == 0 && calls > 1)
                seen.push_back(gs.TranCol);
            const uint32_t next = channels.front();
            channels.pop_front();
            return next;
        });
        return gs.TranCol;
    }
};

TOrvoGifSettings MakeSettings(int size, int deg, int pattern, bool tran)
{
    TOrvoGifSettings settings = test::SpinnerSettings(size, deg, pattern, tran);
    settings.MSec = 125;
    return settings;
}

// What frame `k` must show: the painter's output at StartDeg 'Deg k - 90' on a
// raster whose every pixel was set to `background` one by one.
std::unique_ptr<TBitmap> ExpectedFrame(TTestDesigner& designer, const TOrvoGifSettings& settings, int k,
                                       TColor background)
{
    auto raster = test::FilledBitmap(settings.Size, settings.Size, background);
    designer.PaintPattern(*raster, settings, settings.Deg * k - 90,
                          TSpinnerDesigner::ElementCount(settings.Deg, settings.Pattern));
    return raster;
}

struct TBuildCase {
    int Deg;
    int Pattern;
    int Frames;
};

void PrintTo(const TBuildCase& c, std::ostream* out)
{
    *out << "Deg " << c.Deg << ", pattern " << c.Pattern;
}

class FrameBuilderTest : public ::testing::TestWithParam<std::tuple<TBuildCase, bool>> {};

// Opaque frames are painted on Back edge to edge (the last row and column
// included); transparent ones on the key colour, which every frame names.
TEST_P(FrameBuilderTest, FramesArePaintedOnAFullyClearedRasterWithTheirTimingAndDisposal)
{
    const auto& [c, tran] = GetParam();
    TTestDesigner designer(MakeSettings(40, c.Deg, c.Pattern, tran));
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    const TOrvoGifSettings& gs = designer.Settings();
    const TColor background = tran ? gs.TranCol : gs.Back;
    ASSERT_EQ(image->Count(), c.Frames);
    EXPECT_EQ(image->Transparent(), tran);
    EXPECT_TRUE(image->Looping());
    EXPECT_EQ(image->RepeatCount(), 0);
    for (int k = 0; k < c.Frames; ++k) {
        TGIFFrame& frame = *image->Frames(k);
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(frame.TransparentColor(), tran ? gs.TranCol : clNone);
        EXPECT_EQ(frame.DisposalMethod(), dmRestoreBackground);
        EXPECT_EQ(frame.AnimateInterval(), 125);
        ASSERT_EQ(frame.Width(), 40);
        ASSERT_EQ(frame.Height(), 40);
        EXPECT_EQ(test::FirstDifference(frame.Bitmap(), *ExpectedFrame(designer, gs, k, background)), "");
        EXPECT_EQ(frame.Bitmap().Pixel(39, 39), background);
    }
}

// Full and half patterns of every painter, the three steps, and pattern
// numbers outside the list (the ring; a negative odd number is not halved).
INSTANTIATE_TEST_SUITE_P(
    Patterns, FrameBuilderTest,
    ::testing::Combine(::testing::Values(TBuildCase{30, 0, 12}, TBuildCase{45, 1, 8}, TBuildCase{60, 2, 6},
                                         TBuildCase{30, 3, 12}, TBuildCase{45, 4, 8}, TBuildCase{60, 5, 6},
                                         TBuildCase{30, 6, 12}, TBuildCase{60, 7, 6}, TBuildCase{45, 8, 8},
                                         TBuildCase{30, 9, 12}, TBuildCase{45, 14, 8}, TBuildCase{30, -3, 12}),
                       ::testing::Bool()));

TEST(FrameBuilder, PreviewForcesSixtyFourPixels)
{
    TTestDesigner designer(MakeSettings(512, 60, 0, true));
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(true);
    EXPECT_EQ(designer.Settings().Size, 64);
    ASSERT_EQ(image->Count(), 6);
    EXPECT_EQ(image->Frames(5)->Width(), 64);
    EXPECT_EQ(image->Frames(5)->Height(), 64);
}

TEST(FrameBuilder, EveryBuildDrawsAFreshKey)
{
    TTestDesigner designer(MakeSettings(32, 30, 0, true));
    const std::unique_ptr<TGIFImage> first = designer.CreateGif(false);
    const TColor firstKey = designer.Settings().TranCol;
    std::set<TColor> keys{firstKey};
    for (int i = 0; i < 20; ++i)
        keys.insert(designer.DrawKey());
    EXPECT_GT(keys.size(), 1u);
    EXPECT_EQ(first->Frames(0)->TransparentColor(), firstKey);
}

TEST(KeyColour, IsRedrawnWhileItEqualsForeOrBack)
{
    TOrvoGifSettings settings = MakeSettings(32, 30, 0, true);
    settings.Fore = RGB(1, 2, 3);
    settings.Back = RGB(255, 255, 255);
    TTestDesigner designer(settings);
    // Red, green, blue per draw: Fore, then Back, then Fore again, then a free colour.
    const std::deque<uint32_t> script{1, 2, 3, 255, 255, 255, 1, 2, 3, 0, 128, 7};
    std::vector<TColor> seen;
    EXPECT_EQ(designer.DrawKeyFrom(script, seen), RGB(0, 128, 7));
    // TranCol held each rejected draw in turn.
    EXPECT_EQ(seen, (std::vector<TColor>{RGB(1, 2, 3), RGB(255, 255, 255), RGB(1, 2, 3)}));
}

TOrvoGifSettings BlackOnWhite(int pattern)
{
    TOrvoGifSettings settings = MakeSettings(32, 30, pattern, true);
    settings.Fore = clBlack;
    settings.Back = clWhite;
    return settings;
}

// Black spokes fading to white: a fade shade of the full wheel, of the half
// wheel (its ramp is shorter) and a tone of the smooth edges.
TEST(KeyColour, IsRedrawnWhileItEqualsAShadeTheFramesDraw)
{
    struct TCase {
        int Pattern;
        bool Smooth;
        uint32_t Shade;
    };
    for (const TCase& drawn : {TCase{0, false, 0x5D}, TCase{1, false, 0xCC}, TCase{0, true, 0x80}}) {
        SCOPED_TRACE(drawn.Shade);
        TOrvoGifSettings settings = BlackOnWhite(drawn.Pattern);
        settings.Smooth = drawn.Smooth;
        TTestDesigner designer(settings);
        std::vector<TColor> seen;
        const std::deque<uint32_t> script{drawn.Shade, drawn.Shade, drawn.Shade, 0, 128, 7};
        EXPECT_EQ(designer.DrawKeyFrom(script, seen), RGB(0, 128, 7));
        EXPECT_EQ(seen, (std::vector<TColor>{RGB(drawn.Shade, drawn.Shade, drawn.Shade)}));
    }
    // A shade of the half wheel is free on the full wheel: the key stays as drawn.
    TTestDesigner fullWheel(BlackOnWhite(0));
    std::vector<TColor> seen;
    EXPECT_EQ(fullWheel.DrawKeyFrom({0xCC, 0xCC, 0xCC}, seen), RGB(0xCC, 0xCC, 0xCC));
}

TEST(KeyColour, NeverEqualsForeOrBackAndHasNoHighByte)
{
    // Fore and Back on the two colours a key could most plausibly collide with.
    for (const auto& [fore, back] : {std::pair{clBlack, clWhite}, std::pair{clWhite, clBlack},
                                     std::pair{clRed, clRed}, std::pair{RGB(1, 2, 3), clNone}}) {
        TOrvoGifSettings settings = MakeSettings(32, 30, 0, true);
        settings.Fore = fore;
        settings.Back = back;
        TTestDesigner designer(settings);
        std::set<TColor> keys;
        for (int i = 0; i < 3000; ++i) {
            const TColor key = designer.DrawKey();
            ASSERT_NE(key, fore);
            ASSERT_NE(key, back);
            ASSERT_EQ(key >> 24, 0u);
            keys.insert(key);
        }
        // Uniform draws over 2^24 colours hardly ever repeat.
        EXPECT_GT(keys.size(), 2900u);
    }
}

} // namespace
} // namespace spinnaroo
