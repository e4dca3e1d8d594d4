#pragma once
// Animated PNG: a PNG whose default image is the first frame, with the
// animation chunks (acTL, fcTL, fdAT) around image data that libpng compresses.
// The animation loops for ever; the frame time is kept exactly as a fraction
// of a second.
#include "formats/RgbaAnimation.h"
#include "platform/Streams.h"

namespace spinnaroo {

void WriteApng(const TRgbaAnimation& Animation, TStream& Stream);

} // namespace spinnaroo
