#pragma once
// The shapes a vector format draws: a band or ring segment with round ends is
// drawn with them, so the two disks that round its ends for the rasteriser
// are left out. Drawn apart, a shape and its ends would each fade by the
// element's opacity, and where they overlap the element would show darker.
#include "coverage/Shapes.h"

namespace spinnaroo {

TShapeList VectorShapes(const TShapeList& Shapes);

} // namespace spinnaroo
