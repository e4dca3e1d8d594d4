// The gallery's light and dark pages: the foreground stands out from both,
// whatever its lightness, and neither passes for the page colour.
#include "cli/GallerySwatches.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spinnaroo::test {
namespace {

bool Near(TColor a, TColor b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 24 && std::abs(GetGValue(a) - GetGValue(b)) < 24 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 24;
}

TEST(GallerySwatches, BothStandOutFromTheForegroundAndDifferFromThePage)
{
    const struct {
        TColor Fore, Page;
    } cases[] = {{clBlack, clWhite}, {clWhite, clWhite}, {clWhite, clBlack}, {clNavy, RGB(0xfd, 0xf6, 0xe3)},
                 {clYellow, clNavy}, {RGB(0x80, 0x80, 0x80), clWhite}, {RGB(0x76, 0x76, 0x76), RGB(0x1f, 0x23, 0x26)},
                 {clRed, clCream},   {clAqua, clWhite}, {clSkyBlue, clMedGray}};
    for (const auto& c : cases) {
        const TGallerySwatches swatches = GallerySwatches(c.Fore, c.Page);
        EXPECT_GE(ContrastRatio(c.Fore, swatches.Light), MinSwatchContrast) << FormatColour(c.Fore);
        EXPECT_GE(ContrastRatio(c.Fore, swatches.Dark), MinSwatchContrast) << FormatColour(c.Fore);
        EXPECT_FALSE(Near(swatches.Light, c.Page)) << FormatColour(c.Fore) << " on " << FormatColour(c.Page);
        EXPECT_FALSE(Near(swatches.Dark, c.Page)) << FormatColour(c.Fore) << " on " << FormatColour(c.Page);
        EXPECT_GT(ContrastRatio(swatches.Light, clBlack), ContrastRatio(swatches.Dark, clBlack)) << FormatColour(c.Fore);
    }
}

TEST(GallerySwatches, AsNearWhiteAndDarkAsTheForegroundAllows)
{
    // Navy stands out from white, and from no dark grey that black would not stand out from.
    const TGallerySwatches navy = GallerySwatches(clNavy, RGB(0xfd, 0xf6, 0xe3));
    EXPECT_EQ(navy.Light, clWhite);
    EXPECT_GE(ContrastRatio(navy.Dark, clBlack), MinSwatchContrast);
    // A black spinner on a white page: the light page is not white, the dark one not black.
    const TGallerySwatches black = GallerySwatches(clBlack, clWhite);
    EXPECT_LT(GetRValue(black.Light), 255 - 23);
    EXPECT_GE(ContrastRatio(black.Dark, clBlack), MinSwatchContrast);
    // White on the default dark grey is as far as it gets.
    EXPECT_EQ(GallerySwatches(clWhite, clRed).Dark, RGB(0x1f, 0x23, 0x26));
}

TEST(GallerySwatches, ContrastRatioIsWcags)
{
    EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clWhite, clWhite), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RGB(0x76, 0x76, 0x76), clWhite), 4.54, 0.01);
}

} // namespace
} // namespace spinnaroo::test
