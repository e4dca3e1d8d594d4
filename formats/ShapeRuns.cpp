/*
 * Splits a frame's shape list into runs in which each shape is the previous one turned by a fixed
 * angle about a centre, with weights changing by a fixed step. RotationRuns guesses the step from
 * the bearings of the first pair and confirms it by rotating and comparing geometry to within a
 * thousandth of a pixel. It then extends the run while both the geometry and the weight step keep
 * matching. RotatedGeometry does the turning for all three shape kinds, and SameGeometry does the
 * comparing.
 */
#include "formats/ShapeRuns.h"

#include <cmath>
#include <numbers>

namespace spinnaroo {

namespace {

// A thousandth of a pixel, and a millionth of the ramp.
constexpr double PlaceTolerance = 1e-3;
constexpr double WeightTolerance = 1e-6;

TPointF Rotated(const TPointF& point, double degrees, const TPointF& centre)
{
    const double radians = degrees / 180 * std::numbers::pi;
    const double x = point.X - centre.X;
    const double y = point.Y - centre.Y;
    return {centre.X + x * std::cos(radians) - y * std::sin(radians),
            centre.Y + x * std::sin(radians) + y * std::cos(radians)};
}

bool Near(double a, double b) { return std::abs(a - b) <= PlaceTolerance; }
bool Near(const TPointF& a, const TPointF& b) { return Near(a.X, b.X) && Near(a.Y, b.Y); }

bool SameGeometry(const TShapeGeometry& a, const TShapeGeometry& b)
{
    // Shapes of different kinds never match, and after this check std::get on b cannot throw for
    // the kind found in a.
    if (a.index() != b.index())
        return false;
    if (const auto* band = std::get_if<TBand>(&a)) {
        const auto& other = std::get<TBand>(b);
        return Near(band->From, other.From) && Near(band->To, other.To) && Near(band->Width, other.Width);
    }
    if (const auto* disk = std::get_if<TDisk>(&a)) {
        const auto& other = std::get<TDisk>(b);
        return Near(disk->Centre, other.Centre) && Near(disk->Radius, other.Radius);
    }
    const auto& ring = std::get<TRingSegment>(a);
    const auto& other = std::get<TRingSegment>(b);
    // Start angles are compared modulo 360, because std::remainder folds the difference into
    // [-180, 180]: 350 and -10 match. Sweeps are compared as they stand.
    const double startDifference = std::remainder(ring.StartDeg - other.StartDeg, 360.0);
    return Near(ring.Centre, other.Centre) && Near(ring.InnerRadius, other.InnerRadius) &&
           Near(ring.OuterRadius, other.OuterRadius) && Near(startDifference, 0) && Near(ring.SweepDeg, other.SweepDeg);
}

// The direction of a point of the shape away from the centre, in degrees.
double Bearing(const TShapeGeometry& geometry, const TPointF& centre)
{
    // A ring segment's start angle serves as its bearing, so the turn between two segments is the
    // difference of their starts.
    if (const auto* ring = std::get_if<TRingSegment>(&geometry))
        return ring->StartDeg;
    TPointF point;
    if (const auto* band = std::get_if<TBand>(&geometry))
        point = Near(band->From, centre) ? band->To : band->From;
    else
        point = std::get<TDisk>(geometry).Centre;
    return std::atan2(point.Y - centre.Y, point.X - centre.X) * 180 / std::numbers::pi;
}

// The turn that takes `from` onto `to`, or 0 where none does.
double TurnBetween(const TShape& from, const TShape& to, const TPointF& centre)
{
    // The candidate turn is the bearing difference folded into [-180, 180]; bearings -170 and 170
    // give 340 - 360 = -20. It is kept only if rotating `from` by it really reproduces `to`, so
    // shapes that differ in size or kind give 0.
    const double turn = std::remainder(Bearing(to.Geometry, centre) - Bearing(from.Geometry, centre), 360.0);
    return SameGeometry(RotatedGeometry(from.Geometry, turn, centre), to.Geometry) ? turn : 0;
}

} // namespace

TShapeGeometry RotatedGeometry(const TShapeGeometry& geometry, double degrees, const TPointF& centre)
{
    if (const auto* band = std::get_if<TBand>(&geometry))
        return TBand{Rotated(band->From, degrees, centre), Rotated(band->To, degrees, centre), band->Width};
    if (const auto* disk = std::get_if<TDisk>(&geometry))
        return TDisk{Rotated(disk->Centre, degrees, centre), disk->Radius};
    TRingSegment ring = std::get<TRingSegment>(geometry);
    ring.Centre = Rotated(ring.Centre, degrees, centre);
    // The start angle is not wrapped into a range; SameGeometry compares starts modulo 360, so
    // this does no harm.
    ring.StartDeg += degrees;
    return ring;
}

std::vector<TShapeRun> RotationRuns(const TShapeList& shapes, const TPointF& centre)
{
    std::vector<TShapeRun> runs;
    size_t first = 0;
    while (first < shapes.size()) {
        TShapeRun run{first, 1, 0};
        if (first + 1 < shapes.size())
            run.StepDeg = TurnBetween(shapes[first], shapes[first + 1], centre);
        // A turn within tolerance of zero leaves a run of one. This includes the last shape, which
        // has no successor.
        if (std::abs(run.StepDeg) > PlaceTolerance) {
            // The first pair fixes the weight step, and each later shape must differ from its
            // predecessor by the same step within a millionth. Weights 0.1, 0.2, 0.3 form one run,
            // but 0.1, 0.2, 0.4 break after the second shape.
            const double weightStep = shapes[first + 1].Weight - shapes[first].Weight;
            size_t next = first + 1;
            while (next < shapes.size() &&
                   std::abs(shapes[next].Weight - shapes[next - 1].Weight - weightStep) <= WeightTolerance &&
                   SameGeometry(RotatedGeometry(shapes[next - 1].Geometry, run.StepDeg, centre), shapes[next].Geometry))
                ++next;
            run.Count = next - first;
        }
        // A non-zero turn only survives TurnBetween when the pair matches, so a single shape here
        // has a turn below tolerance. That turn is cleared to exactly 0.
        if (run.Count == 1)
            run.StepDeg = 0;
        runs.push_back(run);
        // Each pass advances by at least one shape, so the runs cover the list without gaps or
        // overlaps and the loop ends.
        first += run.Count;
    }
    return runs;
}

} // namespace spinnaroo
