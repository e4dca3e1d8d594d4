#pragma once
// The spinner as a scalable SVG: the first frame's shapes (the same centres,
// radii, widths, angles and colours as the painters, before rounding) in a
// group that an SMIL animation turns by the rotation step every frame time,
// stepping through the same frames as the GIF and looping for ever, without
// script. A transparent spinner paints its elements in Fore at their ramp
// weight's opacity; an opaque one paints the ramp colours on a Back square.
// Without Smooth, viewers are asked for crisp (not anti-aliased) edges.
#include "designer/Settings.h"
#include "platform/Streams.h"

namespace spinnaroo {

void WriteSvg(const TOrvoGifSettings& Settings, TStream& Stream);

} // namespace spinnaroo
