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
    if (slope == 0)
        return offset >= lo && offset <= hi ? TSpan{-kInfinity, kInfinity} : TSpan{0, 0};
    const double a = (lo - offset) / slope;
    const double b = (hi - offset) / slope;
    return {std::min(a, b), std::max(a, b)};
}

// The x where slope * (x - x0) >= rhs: a half line, everything or nothing.
TSpan HalfLine(double slope, double x0, double rhs)
{
    if (slope == 0)
        return rhs <= 0 ? TSpan{-kInfinity, kInfinity} : TSpan{0, 0};
    const double bound = x0 + rhs / slope;
    return slope > 0 ? TSpan{bound, kInfinity} : TSpan{-kInfinity, bound};
}

void Intersect(const TSpanSet& a, const TSpanSet& b, TSpanSet& out)
{
    out.Count = 0;
    for (int i = 0; i < a.Count; ++i)
        for (int j = 0; j < b.Count; ++j)
            out.Add(std::max(a.Spans[i].Left, b.Spans[j].Left), std::min(a.Spans[i].Right, b.Spans[j].Right));
}

} // namespace

TScanShape::TScanShape(const TShape& shape)
{
    std::visit(
        [this](const auto& geometry) {
            using T = std::decay_t<decltype(geometry)>;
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
    if (!Finite(band.From) || !std::isfinite(length) || !(length > 0) || !std::isfinite(band.Width) ||
        !(band.Width > 0))
        return;
    FKind = kBand;
    FOrigin = band.From;
    FAlong = {dx / length, dy / length};
    FAcross = {-FAlong.Y, FAlong.X};
    FLength = length;
    FHalfWidth = band.Width / 2;
    const double reach = std::abs(FAcross.Y) * FHalfWidth;
    FTop = std::min(band.From.Y, band.To.Y) - reach;
    FBottom = std::max(band.From.Y, band.To.Y) + reach;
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
}

void TScanShape::PrepareRing(const TRingSegment& ring)
{
    const double inner = std::max(ring.InnerRadius, 0.0);
    if (!Finite(ring.Centre) || !std::isfinite(ring.OuterRadius) || !std::isfinite(inner) ||
        !std::isfinite(ring.StartDeg) || !std::isfinite(ring.SweepDeg) || !(ring.OuterRadius > inner) ||
        !(ring.SweepDeg > 0))
        return;
    FKind = kRing;
    FOrigin = ring.Centre;
    FLength = ring.OuterRadius;
    FHalfWidth = inner;
    FSweep = std::min(ring.SweepDeg, 360.0);
    FAlong = Direction(ring.StartDeg);
    FAcross = Direction(ring.StartDeg + FSweep);
    // The vertical extent: the four corners, and the outer circle's top or
    // bottom where the sweep passes straight up or down.
    double top = kInfinity;
    double bottom = -kInfinity;
    for (const TPointF ray : {FAlong, FAcross})
        for (const double radius : {inner, FLength}) {
            top = std::min(top, FOrigin.Y + ray.Y * radius);
            bottom = std::max(bottom, FOrigin.Y + ray.Y * radius);
        }
    const auto passes = [&](double degrees) {
        return std::fmod(std::fmod(degrees - ring.StartDeg, 360.0) + 360.0, 360.0) <= FSweep;
    };
    if (FSweep >= 360 || passes(270))
        top = FOrigin.Y - FLength;
    if (FSweep >= 360 || passes(90))
        bottom = FOrigin.Y + FLength;
    FTop = top;
    FBottom = bottom;
}

void TScanShape::Crossing(double y, TSpanSet& spans) const
{
    spans.Count = 0;
    if (!(y > FTop && y < FBottom))
        return;
    switch (FKind) {
    case kEmpty: return;
    case kBand: BandCrossing(y, spans); return;
    case kDisk: {
        const double dy = y - FOrigin.Y;
        const double half = std::sqrt(std::max(FLength * FLength - dy * dy, 0.0));
        spans.Add(FOrigin.X - half, FOrigin.X + half);
        return;
    }
    case kRing: RingCrossing(y, spans); return;
    }
}

void TScanShape::BandCrossing(double y, TSpanSet& spans) const
{
    // 0 <= along . (p - From) <= length and |across . (p - From)| <= half width.
    const double dy = y - FOrigin.Y;
    const TSpan along = Slab(FAlong.X, FAlong.Y * dy - FAlong.X * FOrigin.X, 0, FLength);
    const TSpan across = Slab(FAcross.X, FAcross.Y * dy - FAcross.X * FOrigin.X, -FHalfWidth, FHalfWidth);
    spans.Add(std::max(along.Left, across.Left), std::min(along.Right, across.Right));
}

void TScanShape::RingCrossing(double y, TSpanSet& spans) const
{
    const double dy = y - FOrigin.Y;
    if (std::abs(dy) >= FLength)
        return;
    TSpanSet annulus;
    const double outer = std::sqrt(FLength * FLength - dy * dy);
    if (std::abs(dy) < FHalfWidth) {
        const double inner = std::sqrt(FHalfWidth * FHalfWidth - dy * dy);
        annulus.Add(FOrigin.X - outer, FOrigin.X - inner);
        annulus.Add(FOrigin.X + inner, FOrigin.X + outer);
    } else {
        annulus.Add(FOrigin.X - outer, FOrigin.X + outer);
    }
    if (FSweep >= 360) {
        spans = annulus;
        return;
    }
    // After the start ray: cross(start, p - c) >= 0; before the end ray:
    // cross(p - c, end) >= 0. A sweep up to half a turn needs both, a longer one either.
    const TSpan afterStart = HalfLine(-FAlong.Y, FOrigin.X, -FAlong.X * dy);
    const TSpan beforeEnd = HalfLine(FAcross.Y, FOrigin.X, FAcross.X * dy);
    TSpanSet sector;
    if (FSweep <= 180) {
        sector.Add(std::max(afterStart.Left, beforeEnd.Left), std::min(afterStart.Right, beforeEnd.Right));
    } else {
        const TSpan first = afterStart.Left <= beforeEnd.Left ? afterStart : beforeEnd;
        const TSpan second = afterStart.Left <= beforeEnd.Left ? beforeEnd : afterStart;
        if (second.Left <= first.Right)
            sector.Add(first.Left, std::max(first.Right, second.Right));
        else {
            sector.Add(first.Left, first.Right);
            sector.Add(second.Left, second.Right);
        }
    }
    Intersect(annulus, sector, spans);
}

} // namespace spinnaroo::coverage
