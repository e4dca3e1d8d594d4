#pragma once
// Painting a smooth (anti-aliased) frame for the GIF builder.
#include "designer/Settings.h"

namespace spinnaroo {

class TBitmap;

// Replaces every pixel of the true-colour `Raster` with the frame's shapes blended by the area
// they cover: over Back for an opaque frame; for a transparent one, pixels no
// shape covers get the key colour TranCol (and the raster is marked
// transparent with it) and partly covered pixels are blended with Back, the
// colour of the page the spinner is made for. At most 256 colours result.
void PaintSmoothFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);

} // namespace spinnaroo
