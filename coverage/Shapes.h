#pragma once
// Shapes in continuous frame coordinates: the one description of a frame that
// the coverage rasteriser, vector writers and real-alpha writers all read.
// Pixel (x, y) covers [x, x+1) x [y, y+1); y grows downward; angles are in
// degrees, 0 pointing right and growing clockwise on screen.
#include "platform/Types.h"

#include <variant>
#include <vector>

namespace spinnaroo {

struct TPointF {
    double X = 0;
    double Y = 0;
};

// A straight stroke Width wide, centred on the segment From-To, flat at both ends.
struct TBand {
    TPointF From;
    TPointF To;
    double Width = 0;
    // Followed in the list by the two disks that round its ends: vector
    // formats draw it with round ends instead and leave those out.
    bool RoundEnds = false;
};

// A filled circle.
struct TDisk {
    TPointF Centre;
    double Radius = 0;
};

// The part of the annulus between InnerRadius and OuterRadius around Centre
// that runs clockwise from StartDeg to StartDeg + SweepDeg (0 < SweepDeg <= 360).
// InnerRadius 0 makes a pie wedge.
struct TRingSegment {
    TPointF Centre;
    double InnerRadius = 0;
    double OuterRadius = 0;
    double StartDeg = 0;
    double SweepDeg = 0;
    // As a band's.
    bool RoundEnds = false;
};

using TShapeGeometry = std::variant<TBand, TDisk, TRingSegment>;

struct TShape {
    TShapeGeometry Geometry;
    // What the exact painter fills the shape with (0x00BBGGRR).
    TColor Colour = 0;
    // The shape's place on the colour ramp: 1 is the foreground colour, 0 the
    // background colour. A format with real alpha can paint the foreground
    // colour at this opacity instead of blending toward the background.
    double Weight = 0;
};

// Painted in order: a later shape hides what it covers of earlier ones.
using TShapeList = std::vector<TShape>;

} // namespace spinnaroo
