#pragma once
// A frame of a motion written with few elements. Each frame of a motion is
// drawn whole (its shapes are not one shape turned), so nothing is gained by
// defining a shape once and turning it; what costs is an element for each
// shape. Here each run of consecutive shapes that a pen of one width draws
// at one weight becomes one stroked path:
// - a band is a line, with round ends where it has them;
// - a disk is a dot: a line of no length with round ends;
// - an annulus, whole or part, is an arc on its middle circle, as wide as the
//   annulus, with round ends where it has them.
// A shape a pen does not draw (a pie wedge) stands alone.
#include "coverage/Shapes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace spinnaroo {

struct TStrokeRun {
    std::string Data;       // path data around Centre; empty for a shape that stands alone
    double Width = 0;       // of the pen
    bool RoundEnds = false;
    bool Curved = false;    // it draws arcs, whose insides a fill would paint
    double Weight = 0;      // of every shape of the run
    size_t First = 0;       // the index of the run's first shape
    size_t Count = 0;       // how many shapes it draws
};

// The runs, in order, covering every shape once; numbers with at most
// `Decimals` decimals.
std::vector<TStrokeRun> StrokeRuns(const TShapeList& Shapes, const TPointF& Centre, int Decimals);

// ` stroke-width="W"` (left out at 1) and ` stroke-linecap="round"` where the run's ends are round.
std::string PenAttributes(const TStrokeRun& Run, int Decimals);

} // namespace spinnaroo
