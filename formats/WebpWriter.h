#pragma once
// Animated WebP through libwebp's animation encoder: lossless frames, looping
// for ever, each shown for the animation's frame time (kept in milliseconds).
#include "formats/RgbaAnimation.h"
#include "platform/Streams.h"

namespace spinnaroo {

// How hard libwebp tries to make lossless frames small, 0 (fastest) to 9
// (smallest). bench/README.md measures every level; the default keeps the
// files made so far.
inline constexpr int MinWebpEffort = 0;
inline constexpr int MaxWebpEffort = 9;
inline constexpr int DefaultWebpEffort = 6;

void WriteWebp(const TRgbaAnimation& Animation, TStream& Stream, int Effort = DefaultWebpEffort);

} // namespace spinnaroo
