#pragma once
// What the added options make of a frame's elements: the angle between them,
// the colour they fade toward, and how thick they are drawn once kept inside
// the frame and clear of its centre.
#include "designer/Settings.h"

#include <string>

namespace spinnaroo {

// The angle between element places and between frames: 360 / Count, or Deg.
double StepDeg(const TOrvoGifSettings& Settings);
// The colour the trailing elements fade toward: Fade, or Back without one.
TColor FadeTarget(const TOrvoGifSettings& Settings);

// Whether the seed's painters draw these settings: none of the added options
// is given and the pattern is one of theirs.
bool PaintersDraw(const TOrvoGifSettings& Settings);

struct TDrawnThickness {
    double Factor;      // the thickness drawn, as a factor of the painters' sizes
    bool Clamped;       // smaller than asked for
    std::string Reason; // what a thicker element would do, when clamped
};

// The thickness the elements are drawn with: Settings.Thickness, made smaller
// where a thicker element would reach into the centre or out of the frame
// (elements stay between 0.4 and 1.0 of the half size; spokes no wider than
// long). The painters' own sizes of the seed's steps are never made smaller.
TDrawnThickness DrawnThickness(const TOrvoGifSettings& Settings);

} // namespace spinnaroo
