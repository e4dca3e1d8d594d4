#pragma once
// The frame geometry the shape builders share: the centre, polar points as
// the painters compute them, the colour ramp, and round ends.
#include "coverage/Shapes.h"
#include "designer/Settings.h"
#include "designer/SpinnerDesigner.h"

namespace spinnaroo {

class TFrameGeometry {
public:
    // The ramp fades from Fore over `rampLength` entries toward the fade target.
    TFrameGeometry(const TOrvoGifSettings& settings, int rampLength);

    int Count() const { return static_cast<int>(FRamp.size()); }
    double Cx() const { return FCx; }
    double HalfHeight() const { return FCy; }
    TPointF Centre() const { return {static_cast<double>(FCx), static_cast<double>(FCy)}; }
    // The point at `fraction` of the half size in the direction `degrees`;
    // `yScale` is the half size the painter scales the y offset with.
    TPointF Polar(double degrees, double fraction, double yScale) const;
    // Adds `geometry` in ramp entry i's colour and weight.
    void Add(TShapeList& shapes, const TShapeGeometry& geometry, int i) const;
    const TColArray& Ramp() const { return FRamp; }

private:
    int FCx;
    int FCy;
    TColArray FRamp;
};

// A band from `from` to `to` with round ends inside the same length: a
// shorter band between two disks of half its width.
void AddRoundBand(const TFrameGeometry& frame, TShapeList& shapes, const TBand& band, int i);
// A ring segment with round ends inside the same angle: a shorter segment
// between two disks on its middle circle.
void AddRoundSegment(const TFrameGeometry& frame, TShapeList& shapes, const TRingSegment& segment, int i);

} // namespace spinnaroo
