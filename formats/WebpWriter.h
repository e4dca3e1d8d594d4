#pragma once
// Animated WebP through libwebp's animation encoder: lossless frames, looping
// for ever, each shown for the animation's frame time (kept in milliseconds).
#include "formats/RgbaAnimation.h"
#include "platform/Streams.h"

namespace spinnaroo {

void WriteWebp(const TRgbaAnimation& Animation, TStream& Stream);

} // namespace spinnaroo
