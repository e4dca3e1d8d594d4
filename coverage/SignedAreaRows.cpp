#include "coverage/SignedAreaRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace spinnaroo::coverage {

namespace {

// The farthest a flattened arc strays inside the true one, in pixels.
constexpr double kFlatness = 0.002;

void AppendArc(std::vector<TPointF>& loop, TPointF centre, double radius, double fromDeg, double sweepDeg)
{
    const double sweep = std::abs(sweepDeg) / 180 * std::numbers::pi;
    const double step = radius > kFlatness ? 2 * std::acos(1 - kFlatness / radius) : std::numbers::pi / 2;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / step)));
    loop.reserve(loop.size() + static_cast<size_t>(steps) + 2); // and the centre of a wedge
    for (int i = 0; i <= steps; ++i) {
        const double radians = (fromDeg + sweepDeg * i / steps) / 180 * std::numbers::pi;
        loop.push_back({centre.X + radius * std::cos(radians), centre.Y + radius * std::sin(radians)});
    }
}

// Replaces `loops` with the outline's loops; their vectors are reused.
void Outline(const TShapeGeometry& geometry, std::vector<std::vector<TPointF>>& loops)
{
    loops.resize(1);
    std::vector<TPointF>& loop = loops[0];
    loop.clear();
    if (const auto* band = std::get_if<TBand>(&geometry)) {
        const double length = std::hypot(band->To.X - band->From.X, band->To.Y - band->From.Y);
        const double nx = -(band->To.Y - band->From.Y) / length * band->Width / 2;
        const double ny = (band->To.X - band->From.X) / length * band->Width / 2;
        loop = {{band->From.X + nx, band->From.Y + ny},
                {band->To.X + nx, band->To.Y + ny},
                {band->To.X - nx, band->To.Y - ny},
                {band->From.X - nx, band->From.Y - ny}};
    } else if (const auto* disk = std::get_if<TDisk>(&geometry)) {
        AppendArc(loop, disk->Centre, disk->Radius, 0, 360);
    } else {
        const auto& ring = std::get<TRingSegment>(geometry);
        const double inner = std::max(ring.InnerRadius, 0.0);
        if (ring.SweepDeg >= 360) {
            AppendArc(loop, ring.Centre, ring.OuterRadius, 0, 360);
            if (inner > 0) {
                std::vector<TPointF>& hole = loops.emplace_back(); // turning the other way
                AppendArc(hole, ring.Centre, inner, 0, -360);
            }
        } else {
            AppendArc(loop, ring.Centre, ring.OuterRadius, ring.StartDeg, ring.SweepDeg);
            if (inner > 0)
                AppendArc(loop, ring.Centre, inner, ring.StartDeg + ring.SweepDeg, -ring.SweepDeg);
            else
                loop.push_back(ring.Centre);
        }
    }
}

// From here on every double is a whole number.
constexpr double kWholeFrom = 0x1p52;

// std::floor and std::ceil, to the sign of zero, of an x on the raster (0 to
// its width, or -0): without SSE4.1 these are library calls, and every edge
// needs both in every row it crosses.
double FloorOnRaster(double x)
{
    if (!(x >= 0 && x < kWholeFrom))
        return std::floor(x); // negative, huge or not a number
    const auto whole = static_cast<double>(static_cast<int64_t>(x));
    return whole == x ? x : whole;
}

double CeilOnRaster(double x)
{
    if (!(x >= 0 && x < kWholeFrom))
        return std::ceil(x);
    const auto whole = static_cast<double>(static_cast<int64_t>(x));
    return whole == x ? x : whole + 1;
}

// The vertex after vertex i of a loop of `size` vertices.
size_t NextVertex(size_t i, size_t size) { return i + 1 == size ? 0 : i + 1; }

// Twice the signed area of the loops (positive: clockwise on screen).
double SignedArea(const std::vector<std::vector<TPointF>>& loops)
{
    double sum = 0;
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            const TPointF& a = loop[i];
            const TPointF& b = loop[NextVertex(i, loop.size())];
            sum += a.X * b.Y - b.X * a.Y;
        }
    return sum;
}

} // namespace

TSignedAreaRows::TSignedAreaRows(int width, int height) : FWidth(width), FHeight(height) {}

void TSignedAreaRows::AddShape(const TShape& shape, uint32_t index)
{
    Outline(shape.Geometry, FLoops);
    // The summing below counts a clockwise outline negative.
    const float sign = SignedArea(FLoops) > 0 ? -1.0f : 1.0f;
    for (const auto& loop : FLoops)
        AddLoop(loop, index, sign);
}

void TSignedAreaRows::AddLoop(const std::vector<TPointF>& loop, uint32_t shape, float sign)
{
    for (size_t i = 0; i < loop.size(); ++i)
        AddEdge(loop[i], loop[NextVertex(i, loop.size())], shape, sign);
}

// Parts of the edge left or right of the raster are moved onto its border:
// they still carry their cover to the pixels on their right, and no area.
void TSignedAreaRows::AddEdge(TPointF from, TPointF to, uint32_t shape, float sign)
{
    if (from.Y == to.Y || std::max(from.Y, to.Y) <= 0 || std::min(from.Y, to.Y) >= FHeight)
        return;
    // Where the edge crosses the left and the right border, in order along it.
    double cuts[4] = {0, 0, 0, 0};
    int count = 1;
    // An edge with both ends on the raster crosses no border (t is then at
    // most 0 or at least 1, whatever the rounding): most edges, so the divisions are spared.
    const bool inside = from.X >= 0 && from.X <= FWidth && to.X >= 0 && to.X <= FWidth;
    for (const double border : {0.0, static_cast<double>(FWidth)}) {
        if (inside)
            break;
        const double t = (border - from.X) / (to.X - from.X);
        if (t > 0 && t < 1)
            cuts[count++] = t;
    }
    if (count == 3 && cuts[1] > cuts[2])
        std::swap(cuts[1], cuts[2]);
    cuts[count++] = 1;
    const double width = FWidth;
    for (int i = 0; i + 1 < count; ++i) {
        const auto at = [&](double t) {
            return TPointF{std::clamp(from.X + (to.X - from.X) * t, 0.0, width),
                           from.Y + (to.Y - from.Y) * t};
        };
        TPointF a = at(cuts[i]);
        TPointF b = at(cuts[i + 1]);
        if (a.Y == b.Y)
            continue;
        const bool down = a.Y < b.Y;
        if (!down)
            std::swap(a, b);
        FEdges.push_back({a.X, a.Y, b.X, b.Y, (b.X - a.X) / (b.Y - a.Y), shape, down ? sign : -sign});
    }
}

// The edge's part within row y, spread over the cells as covered area (the
// pixel it crosses) and cover (every pixel right of it, through the running sum).
void TSignedAreaRows::AccumulateEdge(const TEdge& edge, int y, TCoverageTape& tape) const
{
    const double ya = std::max<double>(y, edge.Y0);
    const double yb = std::min<double>(y + 1, edge.Y1);
    if (yb <= ya)
        return;
    const double width = FWidth;
    const double xa = std::clamp(edge.X0 + (ya - edge.Y0) * edge.DxDy, 0.0, width);
    const double xb = std::clamp(edge.X0 + (yb - edge.Y0) * edge.DxDy, 0.0, width);
    const auto height = static_cast<float>(yb - ya);
    const auto add = [&](size_t cell, float share) {
        tape.Add({static_cast<uint32_t>(cell), edge.Shape, height, share * edge.Sign});
    };
    const double x0 = std::min(xa, xb);
    const double x1 = std::max(xa, xb);
    const double x0Floor = FloorOnRaster(x0);
    const double x1Ceil = CeilOnRaster(x1);
    const auto first = static_cast<size_t>(x0Floor);
    const auto last = static_cast<size_t>(x1Ceil);
    if (last <= first + 1) {
        const auto right = static_cast<float>(0.5 * (xa + xb) - x0Floor);
        add(first, 1 - right);
        add(first + 1, right);
        return;
    }
    const double s = 1 / (x1 - x0);
    const double x0Frac = x0 - x0Floor;
    const double a0 = 0.5 * s * (1 - x0Frac) * (1 - x0Frac);
    const double x1Frac = x1 - x1Ceil + 1;
    const double am = 0.5 * s * x1Frac * x1Frac;
    add(first, static_cast<float>(a0));
    if (last == first + 2) {
        add(first + 1, static_cast<float>(1 - a0 - am));
    } else {
        const double a1 = s * (1.5 - x0Frac);
        add(first + 1, static_cast<float>(a1 - a0));
        const auto step = static_cast<float>(s);
        for (size_t x = first + 2; x + 1 < last; ++x)
            add(x, step);
        const double a2 = a1 + static_cast<double>(last - first - 3) * s;
        add(last - 1, static_cast<float>(1 - a2 - am));
    }
    add(last, static_cast<float>(am));
}

void TSignedAreaRows::Row(int y, TCoverageTape& tape)
{
    if (!FSorted) {
        FByTop.resize(FEdges.size());
        for (size_t i = 0; i < FEdges.size(); ++i)
            FByTop[i] = {FEdges[i].Y0, i};
        // Edges with the same top are summed in the order this sort leaves them.
        std::sort(FByTop.begin(), FByTop.end(), [](const TEdgeTop& a, const TEdgeTop& b) { return a.Y0 < b.Y0; });
        FSorted = true;
    }
    while (FNextEdge < FByTop.size() && FByTop[FNextEdge].Y0 < y + 1)
        FActive.push_back(FByTop[FNextEdge++].Edge);
    std::erase_if(FActive, [&](size_t index) { return FEdges[index].Y1 <= y; });
    for (const size_t index : FActive)
        AccumulateEdge(FEdges[index], y, tape);
}

} // namespace spinnaroo::coverage
