// CreateGif with Smooth on: frames blended by covered area over the background
// or against the matte, with the key colour exactly where nothing is covered,
// at most 256 colours, close to the unquantised blend after encoding, and an
// animation that moves at every size.
#include "SpinnerSettings.h"
#include "coverage/Coverage.h"
#include "designer/FrameShapes.h"
#include "designer/SettingsDesigner.h"
#include "gif/GifImage.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"
#include "support/GiflibOracle.h"
#include "support/RasterGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

namespace spinnaroo {
namespace {

TOrvoGifSettings SmoothSettings(int size, int deg, int pattern, bool tran)
{
    TOrvoGifSettings settings = test::SpinnerSettings(size, deg, pattern, tran);
    settings.MSec = 100;
    settings.Smooth = true;
    return settings;
}

class SmoothAnimationTest : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

// Even where the exact ring collapses to a still disk, every smooth frame
// differs from the one shown before it (the last one before the first).
TEST_P(SmoothAnimationTest, EveryFrameDiffersFromThePreviousOne)
{
    const auto [size, deg, pattern] = GetParam();
    TFreshKeyDesigner designer(SmoothSettings(size, deg, pattern, true));
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    const int count = image->Count();
    ASSERT_EQ(count, 360 / deg);
    for (int k = 0; k < count; ++k)
        EXPECT_NE(test::FirstDifference(image->Frames(k)->Bitmap(),
                                        image->Frames((k + count - 1) % count)->Bitmap()),
                  "")
            << "frame " << k;
}

INSTANTIATE_TEST_SUITE_P(SizesAndPatterns, SmoothAnimationTest,
                         ::testing::Combine(::testing::Values(8, 16, 32, 64), ::testing::Values(30, 45, 60),
                                            ::testing::Range(0, 10)));

struct TQualityCase {
    int Size;
    int Deg;
    int Pattern;
    bool Tran;
};

void PrintTo(const TQualityCase& c, std::ostream* out)
{
    *out << c.Size << " px, Deg " << c.Deg << ", pattern " << c.Pattern
         << (c.Tran ? ", transparent" : ", opaque");
}

class SmoothFileTest : public ::testing::TestWithParam<TQualityCase> {};

// Read back by giflib: the key colour is transparent exactly where no shape
// covers the pixel, opaque files carry no transparency, and 99 % of the other
// pixels are within 4 levels per channel of the unquantised blend.
TEST_P(SmoothFileTest, GiflibReadsTheBlendWithTheKeyColourOnlyWhereNothingIsCovered)
{
    const TQualityCase& c = GetParam();
    TFreshKeyDesigner designer(SmoothSettings(c.Size, c.Deg, c.Pattern, c.Tran));
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    const TOrvoGifSettings& gs = designer.Settings();
    EXPECT_EQ(image->Transparent(), c.Tran);
    TMemoryStream file;
    image->SaveToStream(file);
    const TGiflibImage decoded = GiflibDecode(file.Memory(), static_cast<size_t>(file.Size()));
    const std::vector<TShapeList> shapes = RevolutionShapes(gs);
    ASSERT_EQ(decoded.Frames.size(), shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const TGiflibFrame& frame = decoded.Frames[k];
        const std::vector<TGiflibRgb>& colours =
            frame.LocalColors.empty() ? decoded.GlobalColors : frame.LocalColors;
        EXPECT_LE(colours.size(), 256u);
        EXPECT_EQ(image->Frames(static_cast<int>(k))->TransparentColor(), c.Tran ? gs.TranCol : clNone);
        if (!c.Tran) {
            EXPECT_EQ(frame.TransparentIndex, -1);
        }
        const TCoverageRaster coverage = RasteriseShapes(shapes[k], c.Size, c.Size);
        int blended = 0;
        int close = 0;
        for (int y = 0; y < c.Size; ++y)
            for (int x = 0; x < c.Size; ++x) {
                const uint8_t index = frame.Indices[static_cast<size_t>(y * c.Size + x)];
                const TCoveragePixel& pixel = coverage.Pixel(x, y);
                if (c.Tran && pixel.Area == 0) {
                    ASSERT_EQ(index, frame.TransparentIndex) << "uncovered pixel (" << x << ", " << y << ")";
                    continue;
                }
                if (c.Tran && pixel.Area * 255 < 0.5f)
                    continue; // too faint for any 8-bit alpha: either way is right
                ASSERT_NE(index, frame.TransparentIndex) << "covered pixel (" << x << ", " << y << ")";
                const TGiflibRgb& got = colours.at(index);
                const TRgbF want = BlendOver(pixel, gs.Back);
                ++blended;
                if (std::abs(got[0] - want.Red) <= 4 && std::abs(got[1] - want.Green) <= 4 &&
                    std::abs(got[2] - want.Blue) <= 4)
                    ++close;
            }
        EXPECT_GE(close, blended * 0.99) << close << " of " << blended << " pixels within 4 levels";
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, SmoothFileTest,
                         ::testing::Values(TQualityCase{64, 30, 8, true}, TQualityCase{64, 30, 8, false},
                                           TQualityCase{48, 45, 0, true}, TQualityCase{33, 60, 3, false},
                                           TQualityCase{40, 30, 4, true}, TQualityCase{96, 45, 7, true},
                                           TQualityCase{8, 30, 9, true}, TQualityCase{16, 60, 1, false}));

// Black on white, as most spinners are: the blend runs over every grey, and
// frames still keep to 256 colours with no pixel far from its blend.
TEST(SmoothFileTest, BlackOnWhiteKeepsEveryGrey)
{
    TOrvoGifSettings settings = SmoothSettings(128, 30, 8, false);
    settings.Fore = clBlack;
    settings.Back = clWhite;
    TFreshKeyDesigner designer(settings);
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    const TCoverageRaster coverage = RasteriseShapes(RevolutionShapes(designer.Settings())[0], 128, 128);
    TBitmap& frame = image->Frames(0)->Bitmap();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const TRgbF want = BlendOver(coverage.Pixel(x, y), clWhite);
            ASSERT_NEAR(GetRValue(frame.Pixel(x, y)), want.Red, 2.0) << x << ", " << y;
        }
}

} // namespace
} // namespace spinnaroo
