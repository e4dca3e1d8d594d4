#pragma once
// Painting a smooth (anti-aliased) frame, or an exact one from the same
// shapes with hard edges, for the GIF builder.
#include "coverage/Shapes.h"
#include "designer/Settings.h"

namespace spinnaroo {

class TBitmap;

// Replaces every pixel of the true-colour `Raster` with `Shapes` blended by
// the area they cover: over Back for an opaque frame; for a transparent one,
// pixels no shape covers get the key colour TranCol (and the raster is marked
// transparent with it) and partly covered pixels are blended with Back, the
// colour of the page the spinner is made for. At most 256 colours result.
void PaintSmoothFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, const TShapeList& Shapes);
// The same for the rotation frame whose leading element lies at StartDeg.
void PaintSmoothFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);

// Replaces every pixel of `Raster` with the colour of the shapes that cover
// at least half of it (the one nearest to their blend where several do), and
// the others with the key colour of a transparent frame or Back: the exact
// frames of settings the painters do not draw.
void PaintHardFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, const TShapeList& Shapes);

} // namespace spinnaroo
