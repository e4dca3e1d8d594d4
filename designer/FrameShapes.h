#pragma once
// The continuous shapes of a frame: what the painters draw, with the same
// centres, radii, widths, angles, colours and order, taken before anything is
// rounded to whole pixels, and the shapes of the added options and motions.
// Smooth frames, vector files, images with real alpha and exact frames the
// painters do not draw are all made from these lists, so they lie exactly
// over the exact frames.
//
// Spokes are bands, dots are disks, arcs and the ring's 5-degree steps are ring
// segments between 0.5 and 0.9 of the half size (the centre disk the painters
// add only takes back the inner part of their pie wedges), and the ring's end
// caps are disks.
#include "coverage/Shapes.h"
#include "designer/Settings.h"

#include <vector>

namespace spinnaroo {

// Where one frame lies in the cycle.
struct TFramePlace {
    double StartDeg = -90; // a rotation's leading element, before --reverse mirrors it
    int ElementCount = 0;  // a rotation's elements
    double Phase = 0;      // a motion's place in its cycle, 0 to below 1
};

// Every frame of one cycle, in the order they are shown: for a rotation the
// leading element at -90, -90 + step, ... degrees (one revolution), for a
// motion Frames evenly spaced phases.
std::vector<TFramePlace> FrameSchedule(const TOrvoGifSettings& Settings);

// The shapes of one frame, on a frame Settings.Size pixels square, trailing
// element first; mirrored about the vertical axis through the centre for Reverse.
TShapeList FrameShapes(const TOrvoGifSettings& Settings, const TFramePlace& Place);
// The same for the rotation frame whose leading element lies at StartDeg.
TShapeList FrameShapes(const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);

// The leading element's angle of every frame of a rotation with the step Deg,
// in the order CreateGif builds them: -90, -90 + Deg, ... (Deg must be positive).
std::vector<int> FrameStartDegs(const TOrvoGifSettings& Settings);

// One shape list per frame of one cycle, in the order of FrameSchedule.
std::vector<TShapeList> RevolutionShapes(const TOrvoGifSettings& Settings);

} // namespace spinnaroo
