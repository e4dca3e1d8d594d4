/*
 * Turns a frame's shapes into path data relative to the centre and joins consecutive shapes that
 * print with an equal pen into one stroke run. PenFor draws a band as a line, a disk or a solid
 * whole ring as a round-capped dot of no length, and an annulus as an arc on its middle circle.
 * StrokeRuns then merges each new pen into the run before it, comparing numbers as they will be
 * written. PenAttributes writes a run's pen.
 */
#include "formats/StrokeRuns.h"

#include "formats/MarkupNumber.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace spinnaroo {

namespace {

struct TPen {
    std::string Data;
    double Width = 0;
    bool RoundEnds = false;
    bool Curved = false;
};

// The straight line from the current point, shortest as a horizontal or
// vertical one where it is one as written.
std::string LineTo(double fromX, double fromY, double x, double y, int decimals)
{
    // Compared as written, so ends that differ only below `decimals` still give the shorter V or H
    // form: with 2 decimals, fromX 3.001 and x 3.004 both give "3", so "V"+y is written.
    if (ShortNumber(fromX, decimals) == ShortNumber(x, decimals))
        return "V" + ShortNumber(y, decimals);
    if (ShortNumber(fromY, decimals) == ShortNumber(y, decimals))
        return "H" + ShortNumber(x, decimals);
    return "L" + PathNumbers({x, y}, decimals);
}

std::optional<TPen> PenFor(const TShape& shape, const TPointF& centre, int decimals)
{
    if (const auto* band = std::get_if<TBand>(&shape.Geometry)) {
        const double x1 = band->From.X - centre.X, y1 = band->From.Y - centre.Y;
        const double x2 = band->To.X - centre.X, y2 = band->To.Y - centre.Y;
        return TPen{"M" + PathNumbers({x1, y1}, decimals) + LineTo(x1, y1, x2, y2, decimals), band->Width, band->RoundEnds};
    }
    if (const auto* disk = std::get_if<TDisk>(&shape.Geometry))
        return TPen{"M" + PathNumbers({disk->Centre.X - centre.X, disk->Centre.Y - centre.Y}, decimals) + "h0", 2 * disk->Radius,
                    true};
    const auto& ring = std::get<TRingSegment>(shape.Geometry);
    const double x = ring.Centre.X - centre.X, y = ring.Centre.Y - centre.Y;
    // A ring with no hole has no pen when partial, since that is a pie wedge. When whole, it is a
    // dot as wide as its outer diameter.
    if (ring.InnerRadius <= 0)
        return ring.SweepDeg < 360 ? std::nullopt
                                   : std::optional<TPen>(TPen{"M" + PathNumbers({x, y}, decimals) + "h0", 2 * ring.OuterRadius, true});
    // The pen runs on the circle midway between the edges: inner 4 and outer 6 give radius 5 and
    // width 2.
    const double middle = (ring.OuterRadius + ring.InnerRadius) / 2;
    const auto at = [&](double degrees) {
        const double r = degrees / 180 * std::numbers::pi;
        return PathNumbers({x + middle * std::cos(r), y + middle * std::sin(r)}, decimals);
    };
    const auto arc = [&](double sweepDeg, double toDeg) {
        return "A" + PathNumbers({middle, middle}, decimals) + " 0 " + (sweepDeg > 180 ? "1" : "0") + " 1 " + at(toDeg);
    };
    const double width = ring.OuterRadius - ring.InnerRadius;
    // One arc cannot end where it starts, so a whole annulus takes two.
    if (ring.SweepDeg >= 360) // two half circles
        return TPen{"M" + at(0) + arc(180, 180) + arc(180, 0), width, false, true};
    return TPen{"M" + at(ring.StartDeg) + arc(ring.SweepDeg, ring.StartDeg + ring.SweepDeg), width, ring.RoundEnds, true};
}

} // namespace

std::vector<TStrokeRun> StrokeRuns(const TShapeList& Shapes, const TPointF& Centre, int Decimals)
{
    std::vector<TStrokeRun> runs;
    for (size_t i = 0; i < Shapes.size(); ++i) {
        const std::optional<TPen> pen = PenFor(Shapes[i], Centre, Decimals);
        const double weight = Shapes[i].Weight;
        if (!pen) {
            // A shape without a pen gets a run with empty Data, which the merge test below
            // refuses, so the next pen never joins it.
            runs.push_back({"", 0, false, false, weight, i, 1});
            continue;
        }
        TStrokeRun* open = runs.empty() ? nullptr : &runs.back();
        // Weight is compared at ShortNumber's default precision, width at `Decimals`.
        if (open != nullptr && !open->Data.empty() && ShortNumber(open->Width, Decimals) == ShortNumber(pen->Width, Decimals) &&
            open->RoundEnds == pen->RoundEnds && ShortNumber(open->Weight) == ShortNumber(weight)) {
            open->Data += pen->Data;
            open->Curved = open->Curved || pen->Curved;
            ++open->Count;
        } else {
            runs.push_back({pen->Data, pen->Width, pen->RoundEnds, pen->Curved, weight, i, 1});
        }
    }
    return runs;
}

std::string PenAttributes(const TStrokeRun& Run, int Decimals)
{
    const std::string width = ShortNumber(Run.Width, Decimals);
    // A width of 1 is left out because it is the stroke-width default.
    return (width == "1" ? "" : " stroke-width=\"" + width + "\"") + (Run.RoundEnds ? " stroke-linecap=\"round\"" : "");
}

} // namespace spinnaroo
