#pragma once
// The spinner as a Lottie animation (the JSON of lottie-web, rlottie and the
// mobile players, version 5 layout): one shape layer holding the first frame's
// shapes (the same centres, radii, widths, angles as the painters, before
// rounding), a band as a stroked line with flat ends, a dot as an ellipse, an
// arc or ring piece as a stroked arc, each in Fore at its ramp weight's
// opacity. Runs of one shape turned step by step are written once with a
// repeater. The group's rotation turns by the step every frame time in hold
// keyframes, so frame k shows at k x the frame time (see LottieTiming.h); an
// opaque spinner adds a Back square below, a transparent one has no
// background. Players always smooth the edges.
#include "designer/Settings.h"
#include "platform/Streams.h"

namespace spinnaroo {

void WriteLottie(const TOrvoGifSettings& Settings, TStream& Stream);

} // namespace spinnaroo
