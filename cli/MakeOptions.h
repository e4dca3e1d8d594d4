#pragma once
// What `spinnaroo-cli make` was asked for.
#include "designer/Settings.h"

#include <optional>
#include <string>

namespace spinnaroo {

// The output name that stands for standard output.
inline constexpr const char* StandardOutputName = "-";

struct TMakeOptions {
    // Options not given keep the window's defaults.
    TOrvoGifSettings Settings = DefaultSettings;
    // A fixed transparent key colour; without one it is drawn at random.
    std::optional<TColor> Key;
    std::string Output = "default.gif";
};

} // namespace spinnaroo
