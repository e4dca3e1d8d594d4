#pragma once
// The shape builders and thickness limits of the motions that are not
// rotations (see Patterns.h). Each follows a smooth easing through one cycle
// of Frames frames, and its last frame leads into its first.
#include "designer/Patterns.h"

namespace spinnaroo {

// Three dots in a row, rising and falling in turn.
void BounceShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);
// A disk growing from the centre while it fades out.
void PulseShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);
// Five vertical bars stretching in a travelling wave.
void BarShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);
// An arc on the ring's band whose length grows and shrinks while it turns.
void GrowingArcShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);

TThicknessLimit BounceThickness(const TOrvoGifSettings& Settings);
TThicknessLimit PulseThickness(const TOrvoGifSettings& Settings);
TThicknessLimit BarThickness(const TOrvoGifSettings& Settings);

} // namespace spinnaroo
