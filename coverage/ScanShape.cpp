/*
 * Reduces each shape once to a kind, a few numbers and a bounding box, then gives for any
 * horizontal line the x spans that lie inside it. The constructor dispatches on the geometry to
 * one Prepare method, which leaves the shape empty when its numbers are not finite or enclose no
 * area. Crossing turns away lines outside the box, then intersects a band's two slabs, takes a
 * disk's chord, or clips a ring's annulus chords to the sector between its start and end rays.
 * Square roots go through a TChords the caller passes in, which remembers recent chords.
 */
#include "coverage/ScanShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace spinnaroo::coverage {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The unit vector of an angle; the four axis directions exactly, so a ray
// along an axis stays exactly on its pixel row or column.
TPointF Direction(double degrees)
{
    // fmod keeps the sign of degrees, so a negative angle is lifted by a turn: -90 gives 270 and
    // the ray {0, -1}, pointing up on screen; -360 gives 360, hence the second test.
    const double reduced = std::fmod(degrees, 360.0) + (degrees < 0 ? 360.0 : 0.0);
    if (reduced == 0 || reduced == 360)
        return {1, 0};
    if (reduced == 90)
        return {0, 1};
    if (reduced == 180)
        return {-1, 0};
    if (reduced == 270)
        return {0, -1};
    const double radians = degrees / 180 * std::numbers::pi;
    return {std::cos(radians), std::sin(radians)};
}

bool Finite(TPointF p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// The x where lo <= slope * x + offset <= hi, as one span (maybe empty or unbounded).
TSpan Slab(double slope, double offset, double lo, double hi)
{
    // A level line lies either wholly inside the slab or wholly outside it; {0, 0} stands for the
    // empty span, which TSpanSet::Add drops.
    if (slope == 0)
        return offset >= lo && offset <= hi ? TSpan{-kInfinity, kInfinity} : TSpan{0, 0};
    // Example: slope -0.5, offset 1, lo 0 and hi 2 give a = 2 and b = -2, and min and max put them
    // back in order as [-2, 2].
    const double a = (lo - offset) / slope;
    const double b = (hi - offset) / slope;
    return {std::min(a, b), std::max(a, b)};
}

// The points of the line dy below the ray's origin (at x0) that lie clockwise
// of the ray `direction` on screen: cross(direction, p - origin) >= 0. A half
// line, everything or nothing.
TSpan ClockwiseOf(TPointF direction, double slopeInverse, double x0, double dy)
{
    // Expanded, the condition is direction.X * dy >= direction.Y * (x - x0). A level ray leaves
    // only the sign of dy to decide; otherwise dividing by direction.Y flips the inequality when
    // it is negative.
    if (direction.Y == 0)
        return direction.X * dy >= 0 ? TSpan{-kInfinity, kInfinity} : TSpan{0, 0};
    const double bound = x0 + dy * slopeInverse;
    return direction.Y < 0 ? TSpan{bound, kInfinity} : TSpan{-kInfinity, bound};
}

// The same for the other side: cross(p - origin, direction) >= 0.
TSpan CounterClockwiseOf(TPointF direction, double slopeInverse, double x0, double dy)
{
    // Here (x - x0) * direction.Y >= dy * direction.X, so the half lines mirror those of
    // ClockwiseOf.
    if (direction.Y == 0)
        return direction.X * dy <= 0 ? TSpan{-kInfinity, kInfinity} : TSpan{0, 0};
    const double bound = x0 + dy * slopeInverse;
    return direction.Y > 0 ? TSpan{bound, kInfinity} : TSpan{-kInfinity, bound};
}

// Zero for a level ray, for which the two functions above never read the value.
double SlopeInverse(TPointF direction) { return direction.Y != 0 ? direction.X / direction.Y : 0; }

void Intersect(const TSpanSet& a, const TSpanSet& b, TSpanSet& out)
{
    out.Count = 0;
    // With both inputs sorted and disjoint, the pairwise overlaps come out left to right; Add
    // drops the empty ones, and two spans against two give at most the four a set can hold.
    for (int i = 0; i < a.Count; ++i)
        for (int j = 0; j < b.Count; ++j)
            out.Add(std::max(a.Spans[i].Left, b.Spans[j].Left), std::min(a.Spans[i].Right, b.Spans[j].Right));
}

} // namespace

double TChords::Half(double dy, double radius)
{
    // A hit needs both numbers exactly equal. An unused entry holds radius -1, which never
    // matches, since every radius passed here is above zero.
    for (const TEntry& entry : FEntries)
        if (entry.Dy == dy && entry.Radius == radius)
            return entry.Half;
    // On a miss the oldest entry is overwritten, round robin.
    TEntry& entry = FEntries[FNext];
    FNext = (FNext + 1) % kEntries;
    // Clamping at zero keeps the root real when rounding puts dy a hair beyond the radius; the
    // chord is then empty.
    entry = {dy, radius, std::sqrt(std::max(radius * radius - dy * dy, 0.0))};
    return entry.Half;
}

TScanShape::TScanShape(const TShape& shape)
{
    std::visit(
        [this](const auto& geometry) {
            using T = std::decay_t<decltype(geometry)>;
            // The last branch takes the one remaining alternative, TRingSegment.
            if constexpr (std::is_same_v<T, TBand>)
                PrepareBand(geometry);
            else if constexpr (std::is_same_v<T, TDisk>)
                PrepareDisk(geometry);
            else
                PrepareRing(geometry);
        },
        shape.Geometry);
}

void TScanShape::PrepareBand(const TBand& band)
{
    const double dx = band.To.X - band.From.X;
    const double dy = band.To.Y - band.From.Y;
    const double length = std::hypot(dx, dy);
    // The negated tests also reject NaN, which fails every comparison; a rejected band keeps kind
    // kEmpty and a zero box.
    if (!Finite(band.From) || !std::isfinite(length) || !(length > 0) || !std::isfinite(band.Width) ||
        !(band.Width > 0))
        return;
    FKind = kBand;
    FOrigin = band.From;
    FAlong = {dx / length, dy / length};
    // FAlong turned a quarter turn, so across . (p - From) is the signed distance from the centre
    // line.
    FAcross = {-FAlong.Y, FAlong.X};
    FLength = length;
    FHalfWidth = band.Width / 2;
    // The corners lie at From and To plus or minus FAcross times the half width, which widens the
    // box by that much on each axis. A band from (0, 5) to (10, 5) that is 2 wide has across (0,
    // 1), so it spans y 4 to 6 and x 0 to 10.
    const double reachY = std::abs(FAcross.Y) * FHalfWidth;
    FTop = std::min(band.From.Y, band.To.Y) - reachY;
    FBottom = std::max(band.From.Y, band.To.Y) + reachY;
    const double reachX = std::abs(FAcross.X) * FHalfWidth;
    FLeft = std::min(band.From.X, band.To.X) - reachX;
    FRight = std::max(band.From.X, band.To.X) + reachX;
}

void TScanShape::PrepareDisk(const TDisk& disk)
{
    if (!Finite(disk.Centre) || !std::isfinite(disk.Radius) || !(disk.Radius > 0))
        return;
    FKind = kDisk;
    FOrigin = disk.Centre;
    FLength = disk.Radius;
    FTop = disk.Centre.Y - disk.Radius;
    FBottom = disk.Centre.Y + disk.Radius;
    FLeft = disk.Centre.X - disk.Radius;
    FRight = disk.Centre.X + disk.Radius;
}

void TScanShape::PrepareRing(const TRingSegment& ring)
{
    // A negative inner radius counts as zero, which makes a pie wedge.
    const double inner = std::max(ring.InnerRadius, 0.0);
    if (!Finite(ring.Centre) || !std::isfinite(ring.OuterRadius) || !std::isfinite(inner) ||
        !std::isfinite(ring.StartDeg) || !std::isfinite(ring.SweepDeg) || !(ring.OuterRadius > inner) ||
        !(ring.SweepDeg > 0))
        return;
    FKind = kRing;
    FOrigin = ring.Centre;
    FLength = ring.OuterRadius;
    FHalfWidth = inner;
    // A sweep beyond a full turn is the full annulus; RingCrossing skips the sector clipping from
    // exactly 360 up.
    FSweep = std::min(ring.SweepDeg, 360.0);
    FAlong = Direction(ring.StartDeg);
    FAcross = Direction(ring.StartDeg + FSweep);
    FStartSlopeInverse = SlopeInverse(FAlong);
    FEndSlopeInverse = SlopeInverse(FAcross);
    // The extent: the four corners, and the outer circle's top, bottom, left
    // or right where the sweep passes that direction.
    FTop = FLeft = kInfinity;
    FBottom = FRight = -kInfinity;
    // With inner radius 0 the two inner corners are the centre itself, which a wedge's box must
    // hold.
    for (const TPointF ray : {FAlong, FAcross})
        for (const double radius : {inner, FLength}) {
            FTop = std::min(FTop, FOrigin.Y + ray.Y * radius);
            FBottom = std::max(FBottom, FOrigin.Y + ray.Y * radius);
            FLeft = std::min(FLeft, FOrigin.X + ray.X * radius);
            FRight = std::max(FRight, FOrigin.X + ray.X * radius);
        }
    const auto passes = [&](double degrees) {
        // A direction lies in the sweep when its clockwise offset from the start is at most the
        // sweep. With start 300 and sweep 90, direction 0 gives WithinOneTurn(-300) = 60, so the
        // right edge reaches the outer circle, while 270 gives 330 and leaves the top at the
        // corners.
        return FSweep >= 360 || WithinOneTurn(degrees - ring.StartDeg) <= FSweep;
    };
    // With y growing downward and angles growing clockwise, 270 points up and sets the top, while
    // 90 sets the bottom.
    if (passes(270))
        FTop = FOrigin.Y - FLength;
    if (passes(90))
        FBottom = FOrigin.Y + FLength;
    if (passes(180))
        FLeft = FOrigin.X - FLength;
    if (passes(0))
        FRight = FOrigin.X + FLength;
}

void TScanShape::Crossing(double y, TSpanSet& spans, TChords& chords) const
{
    spans.Count = 0;
    // The strict bounds also turn away a NaN y.
    if (!(y > FTop && y < FBottom))
        return;
    switch (FKind) {
    case kEmpty: return;
    case kBand: BandCrossing(y, spans); return;
    case kDisk: {
        const double dy = y - FOrigin.Y;
        // Inside the box |dy| is below the radius, so the chord has length; the span is centred on
        // the disk's x.
        const double half = chords.Half(dy, FLength);
        spans.Add(FOrigin.X - half, FOrigin.X + half);
        return;
    }
    case kRing: RingCrossing(y, spans, chords); return;
    }
}

void TScanShape::BandCrossing(double y, TSpanSet& spans) const
{
    // 0 <= along . (p - From) <= length and |across . (p - From)| <= half width.
    const double dy = y - FOrigin.Y;
    // along . (p - From) is FAlong.X * x plus FAlong.Y * dy - FAlong.X * From.X, linear in x, so
    // each condition is a Slab. For a vertical band FAlong.X is 0, and the along test keeps the
    // whole line or none of it.
    const TSpan along = Slab(FAlong.X, FAlong.Y * dy - FAlong.X * FOrigin.X, 0, FLength);
    const TSpan across = Slab(FAcross.X, FAcross.Y * dy - FAcross.X * FOrigin.X, -FHalfWidth, FHalfWidth);
    // Both slabs are single spans, so their overlap is one span, which Add drops when it is empty.
    spans.Add(std::max(along.Left, across.Left), std::min(along.Right, across.Right));
}

void TScanShape::RingCrossing(double y, TSpanSet& spans, TChords& chords) const
{
    const double dy = y - FOrigin.Y;
    if (std::abs(dy) >= FLength)
        return;
    TSpanSet annulus;
    const double outer = chords.Half(dy, FLength);
    // A line that passes within the inner radius has the hole cut from the middle of its chord,
    // leaving two spans; one that passes above or below the hole keeps the whole outer chord.
    if (std::abs(dy) < FHalfWidth) {
        const double inner = chords.Half(dy, FHalfWidth);
        annulus.Add(FOrigin.X - outer, FOrigin.X - inner);
        annulus.Add(FOrigin.X + inner, FOrigin.X + outer);
    } else {
        annulus.Add(FOrigin.X - outer, FOrigin.X + outer);
    }
    if (FSweep >= 360) {
        for (int i = 0; i < annulus.Count; ++i)
            spans.Add(annulus.Spans[i].Left, annulus.Spans[i].Right);
        return;
    }
    // After the start ray: cross(start, p - c) >= 0; before the end ray:
    // cross(p - c, end) >= 0. A sweep up to half a turn needs both, a longer one either.
    const TSpan afterStart = ClockwiseOf(FAlong, FStartSlopeInverse, FOrigin.X, dy);
    const TSpan beforeEnd = CounterClockwiseOf(FAcross, FEndSlopeInverse, FOrigin.X, dy);
    // Two half planes overlap in one span that clips each annulus span. An empty {0, 0} from
    // either side makes left at least 0 and right at most 0, so nothing is added.
    if (FSweep <= 180) {
        const double left = std::max(afterStart.Left, beforeEnd.Left);
        const double right = std::min(afterStart.Right, beforeEnd.Right);
        for (int i = 0; i < annulus.Count; ++i)
            spans.Add(std::max(annulus.Spans[i].Left, left), std::min(annulus.Spans[i].Right, right));
        return;
    }
    TSpanSet sector;
    // A longer sweep takes the union of the half lines, ordered by their left ends and merged
    // where they meet: afterStart [-inf, 5] with beforeEnd [3, inf] make the whole line, while
    // [-inf, 3] with [5, inf] stay two spans. An empty {0, 0} never widens the result.
    const TSpan first = afterStart.Left <= beforeEnd.Left ? afterStart : beforeEnd;
    const TSpan second = afterStart.Left <= beforeEnd.Left ? beforeEnd : afterStart;
    if (second.Left <= first.Right) {
        sector.Add(first.Left, std::max(first.Right, second.Right));
    } else {
        sector.Add(first.Left, first.Right);
        sector.Add(second.Left, second.Right);
    }
    Intersect(annulus, sector, spans);
}

} // namespace spinnaroo::coverage
