#pragma once
// The light and the dark page the gallery shows each spinner on, besides the
// page colour: each as near white (or near black) as it may be while the
// foreground stands out from it by at least MinSwatchContrast, and unlike the
// page colour, so that no swatch repeats another and a black spinner shows
// on the dark one as a white spinner shows on the light one.
#include "platform/Types.h"

namespace spinnaroo {

// WCAG's least contrast for graphics that must be seen.
inline constexpr double MinSwatchContrast = 3.0;

struct TGallerySwatches {
    TColor Light;
    TColor Dark;
};

TGallerySwatches GallerySwatches(TColor Fore, TColor Page);

// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(TColor A, TColor B);

} // namespace spinnaroo
