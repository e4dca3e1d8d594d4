#pragma once
// The shape builders and thickness limits of the rotations (see Patterns.h).
#include "designer/Patterns.h"

namespace spinnaroo {

void SpokeShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);
void DotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);
void ShrinkingDotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);
void ArcShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);
void RingShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);

TThicknessLimit SpokeThickness(const TOrvoGifSettings& Settings);
TThicknessLimit DotThickness(const TOrvoGifSettings& Settings);
TThicknessLimit ShrinkingDotThickness(const TOrvoGifSettings& Settings);
// Arcs, the ring and the growing arc: bands between 0.5 and 0.9 of the half size.
TThicknessLimit BandThickness(const TOrvoGifSettings& Settings);

} // namespace spinnaroo
