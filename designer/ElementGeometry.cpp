/*
 * Builds frame shapes on a shared geometry. TFrameGeometry holds the integer centre and the colour
 * ramp from Fore toward the fade target, and Add tags each shape with its ramp entry's colour and
 * weight. AddRoundBand and AddRoundSegment turn a flat-ended band or ring segment into a shorter
 * one plus two end disks, all three under the same index.
 */
#include "designer/ElementGeometry.h"

#include "designer/ElementSizes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spinnaroo {

TFrameGeometry::TFrameGeometry(const TOrvoGifSettings& settings, int rampLength)
    : FCx(settings.Size / 2), FCy(settings.Size / 2),
      FRamp(TSpinnerDesigner::MakeColArray(settings.Fore, FadeTarget(settings), rampLength))
{
}

TPointF TFrameGeometry::Polar(double degrees, double fraction, double yScale) const
{
    const double radians = degrees / 180 * std::numbers::pi;
    // x is scaled by FCx and y by the caller's yScale, each multiplied by fraction.
    return {FCx + std::cos(radians) * FCx * fraction, FCy + std::sin(radians) * yScale * fraction};
}

void TFrameGeometry::Add(TShapeList& shapes, const TShapeGeometry& geometry, int i) const
{
    const int n = Count();
    // The weight runs from 0 at entry 0 (the fade target's end of the ramp) to 1 at the last
    // (Fore). With 5 entries, i = 2 gives 0.5; a single entry gets 1.
    const double weight = n > 1 ? static_cast<double>(i) / (n - 1) : 1.0;
    shapes.push_back({geometry, FRamp[static_cast<size_t>(i)], weight});
}

void AddRoundBand(const TFrameGeometry& frame, TShapeList& shapes, const TBand& band, int i)
{
    const double dx = band.To.X - band.From.X;
    const double dy = band.To.Y - band.From.Y;
    const double length = std::hypot(dx, dy);
    const double radius = band.Width / 2;
    // Each end moves in by the radius, at most to the middle.
    const double inset = length > 0 ? std::min(radius, length / 2) / length : 0;
    const TPointF from{band.From.X + dx * inset, band.From.Y + dy * inset};
    const TPointF to{band.To.X - dx * inset, band.To.Y - dy * inset};
    frame.Add(shapes, TBand{from, to, band.Width, true}, i);
    frame.Add(shapes, TDisk{from, radius}, i);
    frame.Add(shapes, TDisk{to, radius}, i);
}

void AddRoundSegment(const TFrameGeometry& frame, TShapeList& shapes, const TRingSegment& segment, int i)
{
    const double middle = (segment.InnerRadius + segment.OuterRadius) / 2;
    const double radius = (segment.OuterRadius - segment.InnerRadius) / 2;
    // The angle a cap takes at each end, at most half the segment.
    const double capDeg = std::min(radius / middle * 180 / std::numbers::pi, segment.SweepDeg / 2);
    const double sweep = segment.SweepDeg - 2 * capDeg;
    const auto addCap = [&](double end) {
        const double radians = end / 180 * std::numbers::pi;
        frame.Add(shapes,
                  TDisk{{segment.Centre.X + std::cos(radians) * middle, segment.Centre.Y + std::sin(radians) * middle},
                        radius},
                  i);
    };
    // A segment no longer than its ends are wide is one disk.
    if (sweep <= 0) {
        addCap(segment.StartDeg + segment.SweepDeg / 2);
        return;
    }
    frame.Add(shapes,
              TRingSegment{segment.Centre, segment.InnerRadius, segment.OuterRadius, segment.StartDeg + capDeg, sweep, true},
              i);
    addCap(segment.StartDeg + capDeg);
    addCap(segment.StartDeg + capDeg + sweep);
}

} // namespace spinnaroo
