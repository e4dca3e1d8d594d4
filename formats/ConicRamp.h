#pragma once
// The weights of arcs around one centre as a CSS conic gradient, for a mask:
// one gradient in place of a mask piece for each arc.
//
// Where the weight steps little from one arc to the next (a fading ring), the
// gradient runs straight through the arcs' middles rather than stepping, and
// points that lie on one straight run are left out: a ring of 72 evenly fading
// pieces becomes two stops. Larger steps, the gaps between arcs and the ends
// of a run stay sharp.
#include <optional>
#include <string>
#include <vector>

namespace spinnaroo {

struct TArcWeight {
    double StartDeg = 0; // clockwise on screen from 3 o'clock, as the frame's shapes measure it
    double SweepDeg = 0; // clockwise, > 0
    double Weight = 0;   // 0 to 1
};

// The largest step in weight between touching arcs that the gradient runs
// through: the gradient then lies at most half of it from each arc's weight.
inline constexpr double SmoothedWeightStep = 0.05;

// "conic-gradient(from 5deg,#0000 2.5deg,#000 357.5deg)": transparent where
// no arc lies, each arc's weight as the alpha of black. None where arcs
// overlap, since which one would show depends on the order they are painted in.
std::optional<std::string> ConicRamp(std::vector<TArcWeight> Arcs);

} // namespace spinnaroo
