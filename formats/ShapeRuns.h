#pragma once
// Runs of consecutive shapes that are one shape turned again and again by the
// same angle about a centre, their weights stepping evenly: what a vector
// format writes once and repeats (the spokes, dots, arcs and ring pieces of a
// frame).
#include "coverage/Shapes.h"

#include <cstddef>
#include <vector>

namespace spinnaroo {

struct TShapeRun {
    size_t First = 0;   // index of the run's first shape in the list
    size_t Count = 1;   // shapes in the run, at least one
    double StepDeg = 0; // turn from each shape of the run to the next (clockwise on screen)
};

// The shape turned by `degrees` about `centre`.
TShapeGeometry RotatedGeometry(const TShapeGeometry& geometry, double degrees, const TPointF& centre);

// The list cut into runs, in order, each as long as it can be. Shapes that
// turn by no angle never form a run: stacked copies would not show as one.
std::vector<TShapeRun> RotationRuns(const TShapeList& shapes, const TPointF& centre);

} // namespace spinnaroo
