#pragma once
// The continuous shapes of a frame: what the five painters draw, with the same
// centres, radii, widths, angles, colours and order, taken before anything is
// rounded to whole pixels. Smooth frames, vector files and images with real
// alpha are all made from these lists, so they lie exactly over the exact frames.
//
// Spokes are bands, dots are disks, arcs and the ring's 5-degree steps are ring
// segments between 0.5 and 0.9 of the half size (the centre disk the painters
// add only takes back the inner part of their pie wedges), and the ring's end
// caps are disks.
#include "coverage/Shapes.h"
#include "designer/Settings.h"

#include <vector>

namespace spinnaroo {

// The shapes of the frame whose leading element lies at StartDeg, on a frame
// Settings.Size pixels square, trailing element first.
TShapeList FrameShapes(const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);

// The leading element's angle of every frame of one revolution, in the order
// CreateGif builds them: -90, -90 + Deg, ... (Deg must be positive).
std::vector<int> FrameStartDegs(const TOrvoGifSettings& Settings);

// One shape list per frame of one revolution, in the same order.
std::vector<TShapeList> RevolutionShapes(const TOrvoGifSettings& Settings);

} // namespace spinnaroo
