#include "platform/CanvasSpans.h"
#include "platform/SpanMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace spinnaroo {

using namespace spanmath;

namespace {

// Up to two spans of one row, either of them possibly empty; kept without a
// count so that they stay in registers.
struct TRowSpans {
    TSpan First = kNone;
    TSpan Second = kNone;
};

// The rows of an ellipse of box size w x h: on the row whose doubled offset is
// v, the doubled offsets u inside it, (u/w)^2 + (v/h)^2 <= 1, that is
// u^2 h^2 <= w^2 (h^2 - v^2). Sides below 2^32 keep each side of that test
// within 128 bits. A floating-point root only guesses the bound and the exact
// test settles it, so neither rounding nor the rounding mode reaches a pixel.
class TEllipseRows {
public:
    TEllipseRows(int64_t w, int64_t h)
        : FW(static_cast<uint64_t>(std::max<int64_t>(w, 0))), FH(static_cast<uint64_t>(std::max<int64_t>(h, 0))),
          FWW(FW * FW), FHH(FH * FH), FScale(static_cast<double>(FW) / static_cast<double>(std::max<uint64_t>(FH, 1)))
    {
    }

    TSpan Row(int64_t v) const
    {
        const auto distance = static_cast<uint64_t>(v < 0 ? -v : v);
        if (FW == 0 || distance >= FH)
            return kNone;
        const uint64_t rest = (FH - distance) * (FH + distance);
        const TUWide limit = TUWide{FWW} * rest;
        const auto outside = [&](uint64_t k) { return TUWide{k * k} * FHH > limit; };
        const double guess = std::min(FScale * std::sqrt(static_cast<double>(rest)), static_cast<double>(FW));
        auto k = static_cast<uint64_t>(static_cast<int64_t>(guess));
        while (k > 0 && outside(k))
            --k;
        while (k < FW && !outside(k + 1))
            ++k;
        const auto half = static_cast<int64_t>(k);
        return {-half, half};
    }

private:
    uint64_t FW, FH, FWW, FHH;
    double FScale;
};

// The region between two rays from the centre, in doubled offsets.
class TWedge {
public:
    TWedge(const TBox& box, TPoint start, TPoint end)
    {
        FEndX = 2 * int64_t{end.X} - (box.Left + box.Right);
        FEndY = 2 * int64_t{end.Y} - (box.Top + box.Bottom);
        FStartX = 2 * int64_t{start.X} - (box.Left + box.Right);
        FStartY = 2 * int64_t{start.Y} - (box.Top + box.Bottom);
        // A point on the centre gives no direction; take the one pointing right.
        if (FEndX == 0 && FEndY == 0)
            FEndX = 1;
        if (FStartX == 0 && FStartY == 0)
            FStartX = 1;
        // Positive when the start ray lies less than half a turn clockwise from the end ray.
        FTurn = TWide{FEndX} * FStartY - TWide{FEndY} * FStartX;
        FSameRay = FTurn == 0 && TWide{FEndX} * FStartX + TWide{FEndY} * FStartY > 0;
    }

    // Doubled offsets v of the rows the wedge can reach in an ellipse of box
    // size w x h, a little widened: rows outside it have no pixel of the wedge.
    // Between the axis directions a rim point's v moves one way only, so the
    // wedge reaches as far as its rays' rim points, the centre, and the top or
    // bottom of the ellipse where it takes in the ray pointing there.
    TSpan Rows(int64_t w, int64_t h) const
    {
        if (FSameRay)
            return kAll;
        TSpan rows{0, 0};
        for (const auto& [x, y] : {std::pair{FStartX, FStartY}, std::pair{FEndX, FEndY}}) {
            const auto dx = static_cast<double>(x) / static_cast<double>(w);
            const auto dy = static_cast<double>(y) / static_cast<double>(h);
            // At most 2^33 in size and far closer than a unit to the true value.
            const auto rim = static_cast<int64_t>(static_cast<double>(y) / std::sqrt(dx * dx + dy * dy));
            rows.Lo = std::min(rows.Lo, rim - kRimMargin);
            rows.Hi = std::max(rows.Hi, rim + kRimMargin);
        }
        if (Contains(0, -1))
            rows.Lo = -h;
        if (Contains(0, 1))
            rows.Hi = h;
        return rows;
    }

    TRowSpans Row(int64_t v) const
    {
        if (FSameRay)
            return {kAll, kNone};
        // Clockwise of the end ray (within half a turn): cross(end, p) >= 0.
        const TSpan afterEnd = AtLeast(-TWide{FEndY}, -TWide{FEndX} * v);
        if (FTurn == 0)
            return {afterEnd, kNone};
        // Counter-clockwise of the start ray (within half a turn): cross(p, start) >= 0.
        const TSpan beforeStart = AtLeast(TWide{FStartY}, TWide{FStartX} * v);
        if (FTurn > 0)
            return {Intersect(afterEnd, beforeStart), kNone};
        return {afterEnd, beforeStart};
    }

private:
    static constexpr int64_t kRimMargin = 4;

    // Whether the point at doubled offsets (u, v) lies in the wedge, as Row decides it.
    bool Contains(int64_t u, int64_t v) const
    {
        if (FSameRay)
            return true;
        const bool afterEnd = TWide{FEndX} * v - TWide{FEndY} * u >= 0;
        const bool beforeStart = TWide{FStartY} * u - TWide{FStartX} * v >= 0;
        if (FTurn > 0)
            return afterEnd && beforeStart;
        if (FTurn < 0)
            return afterEnd || beforeStart;
        return afterEnd;
    }

    int64_t FStartX, FStartY, FEndX, FEndY;
    TWide FTurn;
    bool FSameRay;
};

void FillElliptic(TSpanWriter& out, const TBox& box, int64_t thickness, const TWedge* wedge)
{
    const int64_t w = box.Right - box.Left;
    const int64_t h = box.Bottom - box.Top;
    if (w <= 0 || h <= 0)
        return;
    const int64_t originX = box.Left + box.Right;
    const int64_t originY = box.Top + box.Bottom;
    TSpan rows{std::max<int64_t>(box.Top, 0), std::min(box.Bottom, out.Height()) - 1};
    if (wedge != nullptr)
        rows = Intersect(rows, ToPixels(wedge->Rows(w, h), originY));
    const TEllipseRows outer(w, h);
    const TEllipseRows inner(w - 2 * thickness, h - 2 * thickness);
    for (int64_t y = rows.Lo; y <= rows.Hi; ++y) {
        const int64_t v = 2 * y + 1 - originY;
        const TSpan outerRow = outer.Row(v);
        const TSpan innerRow = thickness > 0 ? inner.Row(v) : kNone;
        const TRowSpans parts = innerRow.Empty()
                                    ? TRowSpans{outerRow, kNone}
                                    : TRowSpans{{outerRow.Lo, innerRow.Lo - 1}, {innerRow.Hi + 1, outerRow.Hi}};
        const TRowSpans sectors = wedge != nullptr ? wedge->Row(v) : TRowSpans{kAll, kNone};
        for (const TSpan part : {parts.First, parts.Second})
            for (const TSpan sector : {sectors.First, sectors.Second}) {
                const TSpan u = Intersect(part, sector);
                if (u.Empty())
                    continue;
                const TSpan x = ToPixels(u, originX);
                out.Span(y, x.Lo, x.Hi);
            }
    }
}

} // namespace

TBox NormalizedBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void FillBox(TSpanWriter& out, const TBox& box)
{
    const int64_t top = std::max<int64_t>(box.Top, 0);
    const int64_t bottom = std::min(box.Bottom, out.Height());
    for (int64_t y = top; y < bottom; ++y)
        out.Span(y, box.Left, box.Right - 1);
}

void FillEllipse(TSpanWriter& out, const TBox& box, int64_t thickness)
{
    FillElliptic(out, box, thickness, nullptr);
}

void FillPie(TSpanWriter& out, const TBox& box, TPoint start, TPoint end, int64_t thickness)
{
    const TWedge wedge(box, start, end);
    FillElliptic(out, box, thickness, &wedge);
}

} // namespace spinnaroo
