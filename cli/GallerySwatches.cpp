#include "cli/GallerySwatches.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace spinnaroo {

namespace {

// WCAG's relative luminance, 0 to 1.
double Luminance(TColor colour)
{
    const auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

// Whether a swatch could be taken for the page colour.
bool LooksLike(TColor a, TColor b)
{
    constexpr int kLeast = 24; // in the channel that differs most
    return std::abs(GetRValue(a) - GetRValue(b)) < kLeast && std::abs(GetGValue(a) - GetGValue(b)) < kLeast &&
           std::abs(GetBValue(a) - GetBValue(b)) < kLeast;
}

// `start` with `steps` steps of 8 added to each channel (taken away when
// negative), within 0 to 255.
TColor Stepped(TColor start, int steps)
{
    const auto moved = [steps](uint8_t channel) { return static_cast<uint8_t>(std::clamp(channel + 8 * steps, 0, 255)); };
    return RGB(moved(GetRValue(start)), moved(GetGValue(start)), moved(GetBValue(start)));
}

// The first of `steps` from `start` that the foreground stands out from and
// that is unlike the page colour, else the last.
TColor FirstStandingOut(TColor fore, TColor page, TColor start, const std::vector<int>& steps)
{
    for (const int step : steps) {
        const TColor colour = Stepped(start, step);
        if (ContrastRatio(fore, colour) >= MinSwatchContrast && !LooksLike(colour, page))
            return colour;
    }
    return Stepped(start, steps.back());
}

} // namespace

double ContrastRatio(TColor A, TColor B)
{
    const double a = Luminance(GetNearestColor(ColorToRGB(A)));
    const double b = Luminance(GetNearestColor(ColorToRGB(B)));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TGallerySwatches GallerySwatches(TColor Fore, TColor Page)
{
    const TColor fore = GetNearestColor(ColorToRGB(Fore));
    const TColor page = GetNearestColor(ColorToRGB(Page));
    // White, then ever greyer: far enough down, black stands out from what white does not.
    std::vector<int> fromWhite;
    for (int step = 0; step <= 32; ++step)
        fromWhite.push_back(-step);
    // A dark grey, then darker ones to black, then lighter ones to white, which
    // stands out from what black does not.
    std::vector<int> fromDarkGrey{0, -1, -2, -3, -4};
    for (int step = 1; step <= 32; ++step)
        fromDarkGrey.push_back(step);
    return {FirstStandingOut(fore, page, RGB(255, 255, 255), fromWhite),
            FirstStandingOut(fore, page, RGB(0x1f, 0x23, 0x26), fromDarkGrey)};
}

} // namespace spinnaroo
