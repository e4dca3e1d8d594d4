#pragma once
// The shape builders of the five painters' elements (see Patterns.h).
#include "designer/Settings.h"
#include "coverage/Shapes.h"

namespace spinnaroo {

void SpokeShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);
void DotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);
void ShrinkingDotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);
void ArcShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);
void RingShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);

} // namespace spinnaroo
