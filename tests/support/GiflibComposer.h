#pragma once
// Frames of a GIF decoded by giflib and composed the way browsers show them:
// each frame over what the previous frame's disposal left, transparent pixels
// left out, "restore to background" clearing to see-through.
#include "support/GiflibOracle.h"

#include <cstdint>
#include <vector>

namespace spinnaroo {

// Per frame, ScreenWidth x ScreenHeight pixels, top row first: 0xFFRRGGBB
// where a frame has painted, 0 where nothing shows.
std::vector<std::vector<uint32_t>> ComposeGiflibFrames(const TGiflibImage& image);

} // namespace spinnaroo
