#pragma once
// The spinner as a scalable SVG file for web pages: shown by <img>, as a CSS
// background and inline alike, turned by CSS through the same frames as the
// GIF, in the colour of the root's `color` (or of the page's text), named
// for screen readers by role="img" and a <title>.
#include "designer/Settings.h"
#include "formats/VectorOptions.h"
#include "platform/Streams.h"

namespace spinnaroo {

void WriteSvg(const TOrvoGifSettings& Settings, const TVectorOptions& Options, TStream& Stream);

} // namespace spinnaroo
