#include "platform/CanvasSpans.h"
#include "platform/SpanMath.h"

#include <cmath>
#include <cstdlib>

namespace spinnaroo {

using namespace spanmath;

namespace {

// Runs of on and off pixels of the cosmetic dash styles, starting with "on".
struct TDashPattern {
    int Runs[6];
    int Count;
};

const TDashPattern* DashPattern(uint32_t dashStyle)
{
    static constexpr TDashPattern kDash{{18, 6}, 2};
    static constexpr TDashPattern kDot{{3, 3}, 2};
    static constexpr TDashPattern kDashDot{{9, 6, 3, 6}, 4};
    static constexpr TDashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (dashStyle) {
    case PS_DASH: return &kDash;
    case PS_DOT: return &kDot;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
    }
}

bool DashOn(const TDashPattern* pattern, int64_t step)
{
    if (pattern == nullptr)
        return true;
    int period = 0;
    for (int i = 0; i < pattern->Count; ++i)
        period += pattern->Runs[i];
    int64_t at = step % period;
    for (int i = 0; i < pattern->Count; ++i) {
        if (at < pattern->Runs[i])
            return i % 2 == 0;
        at -= pattern->Runs[i];
    }
    return false;
}

int64_t Sign(int64_t v) { return (v > 0) - (v < 0); }

// The disc a round cap puts on an end point; for odd widths it leans to the
// top left, as the band's own edges do.
TBox CapDisc(TPoint at, int64_t width)
{
    const int64_t left = at.X - (width + 1) / 2;
    const int64_t top = at.Y - (width + 1) / 2;
    return {left, top, left + width, top + width};
}

} // namespace

void FillBand(TSpanWriter& out, TPoint from, TPoint to, int64_t width, uint32_t endCap)
{
    const int64_t dx = int64_t{to.X} - from.X;
    const int64_t dy = int64_t{to.Y} - from.Y;
    if (width <= 0 || (dx == 0 && dy == 0))
        return;
    const TWide length2 = TWide{dx} * dx + TWide{dy} * dy;
    // Half the width in units of the doubled cross and dot products below.
    const long double reach = static_cast<long double>(width) * std::sqrt(static_cast<long double>(length2));

    // Distance across the band, measured against the direction turned to point
    // right or down, so that a pixel centre on an edge is decided the same way
    // whichever way the segment runs: top and left edges belong to the band.
    const bool flip = dx < 0 || (dx == 0 && dy < 0);
    const int64_t ax = flip ? -dx : dx;
    const int64_t ay = flip ? -dy : dy;
    TWide acrossLo;
    TWide acrossHi;
    if (ax != 0) {
        acrossLo = CeilWide(-reach);
        acrossHi = CeilWide(reach) - 1;
    } else {
        acrossLo = FloorWide(-reach) + 1;
        acrossHi = FloorWide(reach);
    }
    // Distance along the band: from the start point up to, not including, the end point.
    TWide alongLo = 0;
    TWide alongHi = 2 * length2 - 1;
    if (endCap == PS_ENDCAP_SQUARE) {
        alongLo = CeilWide(-reach);
        alongHi = 2 * length2 + CeilWide(reach) - 1;
    }

    const int64_t top = std::max<int64_t>(std::min(from.Y, to.Y) - width - 1, 0);
    const int64_t bottom = std::min<int64_t>(std::max(from.Y, to.Y) + width + 1, out.Height() - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        // Doubled offsets of pixel centres from the start point: (u, v).
        const int64_t v = 2 * y + 1 - 2 * int64_t{from.Y};
        TSpan u = AtLeast(-TWide{ay}, acrossLo - TWide{ax} * v);
        u = Intersect(u, AtLeast(TWide{ay}, TWide{ax} * v - acrossHi));
        u = Intersect(u, AtLeast(TWide{dx}, alongLo - TWide{dy} * v));
        u = Intersect(u, AtLeast(-TWide{dx}, TWide{dy} * v - alongHi));
        const TSpan x = ToPixels(u, 2 * int64_t{from.X});
        out.Span(y, x.Lo, x.Hi);
    }
    if (endCap == PS_ENDCAP_ROUND) {
        FillEllipse(out, CapDisc(from, width));
        FillEllipse(out, CapDisc(to, width));
    }
}

void DrawThinLine(TSpanWriter& out, TPoint from, TPoint to, uint32_t dashStyle)
{
    const int64_t dx = int64_t{to.X} - from.X;
    const int64_t dy = int64_t{to.Y} - from.Y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0)
        return;
    const int64_t major0 = xMajor ? from.X : from.Y;
    const int64_t minor0 = xMajor ? from.Y : from.X;
    const int64_t majorStep = Sign(xMajor ? dx : dy);
    const int64_t minorStep = Sign(xMajor ? dy : dx);
    const int64_t minorRise = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int64_t limit = xMajor ? out.Width() : out.Height();

    // Only the steps whose major coordinate lies on the raster are walked.
    int64_t first = 0;
    int64_t last = steps - 1;
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, limit - 1 - major0);
    } else {
        first = std::max(first, major0 - (limit - 1));
        last = std::min(last, major0);
    }
    const TDashPattern* pattern = DashPattern(dashStyle);
    for (int64_t i = first; i <= last; ++i) {
        if (!DashOn(pattern, i))
            continue;
        const int64_t major = major0 + majorStep * i;
        // Bresenham's choice: the minor offset i * rise / steps rounded half up.
        const auto offset = static_cast<int64_t>((TWide{2} * i * minorRise + steps) / (TWide{2} * steps));
        const int64_t minor = minor0 + minorStep * offset;
        if (xMajor)
            out.Span(minor, major, major);
        else
            out.Span(major, minor, minor);
    }
}

} // namespace spinnaroo
