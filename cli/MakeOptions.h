#pragma once
// What `spinnaroo-cli make` was asked for.
#include "designer/Settings.h"

#include <optional>
#include <string>

namespace spinnaroo {

// The output name that stands for standard output.
inline constexpr const char* StandardOutputName = "-";

struct TMakeOptions {
    // The window's defaults: 32 pixels, 75 ms, 30 degrees, spokes, black on
    // transparent with white as the background colour.
    TOrvoGifSettings Settings{32, 75, 30, 0, clBlack, true, clWhite, 0};
    // A fixed transparent key colour; without one it is drawn at random.
    std::optional<TColor> Key;
    std::string Output = "default.gif";
};

} // namespace spinnaroo
