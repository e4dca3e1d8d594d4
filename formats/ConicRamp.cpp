#include "formats/ConicRamp.h"

#include "formats/MarkupNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace spinnaroo {

namespace {

// Angles closer than this meet.
constexpr double Touching = 1e-6;

struct TStop {
    double Position; // degrees from the gradient's start
    double Weight;
};

double Turned(double degrees) { return degrees - 360 * std::floor(degrees / 360); }

// The weight as a colour of an alpha mask.
std::string Alpha(double weight)
{
    const long alpha = std::lround(std::clamp(weight, 0.0, 1.0) * 255);
    if (alpha == 0)
        return "#0000";
    if (alpha == 255)
        return "#000";
    char text[12];
    std::snprintf(text, sizeof text, "#000000%02lx", alpha);
    return text;
}

// Leaves out each stop that the straight line between the stops kept around
// it passes within half a step of alpha, and the first and last stops where
// the gradient would hold their weight anyway.
std::vector<TStop> Simplified(const std::vector<TStop>& stops)
{
    const auto fits = [&](size_t from, size_t to) {
        const TStop& a = stops[from];
        const TStop& b = stops[to];
        if (b.Position - a.Position < Touching)
            return to == from + 1;
        for (size_t k = from + 1; k < to; ++k) {
            const double t = (stops[k].Position - a.Position) / (b.Position - a.Position);
            if (stops[k].Position - a.Position < Touching || b.Position - stops[k].Position < Touching ||
                std::abs(a.Weight + t * (b.Weight - a.Weight) - stops[k].Weight) > 0.5 / 255)
                return false;
        }
        return true;
    };
    std::vector<TStop> kept{stops.front()};
    size_t anchor = 0;
    for (size_t k = 1; k + 1 < stops.size(); ++k)
        if (!fits(anchor, k + 1)) {
            kept.push_back(stops[k]);
            anchor = k;
        }
    if (stops.size() > 1)
        kept.push_back(stops.back());
    if (kept.size() > 2 && Alpha(kept[0].Weight) == Alpha(kept[1].Weight))
        kept.erase(kept.begin());
    if (kept.size() > 2 && Alpha(kept.back().Weight) == Alpha(kept[kept.size() - 2].Weight))
        kept.pop_back();
    return kept;
}

} // namespace

std::optional<std::string> ConicRamp(std::vector<TArcWeight> Arcs)
{
    if (Arcs.empty())
        return std::nullopt;
    for (TArcWeight& arc : Arcs)
        arc.StartDeg = Turned(arc.StartDeg);
    std::sort(Arcs.begin(), Arcs.end(), [](const TArcWeight& a, const TArcWeight& b) { return a.StartDeg < b.StartDeg; });
    const size_t count = Arcs.size();
    // The gap from the end of arc i - 1 to the start of arc i, around the turn.
    const auto gapBefore = [&](size_t i) {
        const TArcWeight& previous = Arcs[(i + count - 1) % count];
        return Arcs[i].StartDeg + (i == 0 ? 360 : 0) - previous.StartDeg - previous.SweepDeg;
    };
    // Start the gradient after a gap, or else at the largest step in weight,
    // so that the step at its seam costs no stops.
    size_t first = 0;
    double largest = -1;
    for (size_t i = 0; i < count; ++i) {
        const double gap = gapBefore(i);
        if (gap < -Touching)
            return std::nullopt;
        const double step = gap > Touching ? 2 : std::abs(Arcs[i].Weight - Arcs[(i + count - 1) % count].Weight);
        if (step > largest) {
            largest = step;
            first = i;
        }
    }

    const double origin = Arcs[first].StartDeg;
    std::vector<TStop> stops;
    double end = 0;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (first + k) % count;
        const TArcWeight& arc = Arcs[i];
        const double start = Turned(arc.StartDeg - origin);
        if (k > 0) {
            const double previous = Arcs[(i + count - 1) % count].Weight;
            const bool touches = gapBefore(i) <= Touching;
            if (!touches || std::abs(arc.Weight - previous) > SmoothedWeightStep) {
                stops.push_back({end, previous});
                if (!touches)
                    stops.insert(stops.end(), {{end, 0}, {start, 0}});
                stops.push_back({start, arc.Weight});
            }
        } else {
            stops.push_back({start, arc.Weight});
        }
        stops.push_back({start + arc.SweepDeg / 2, arc.Weight});
        end = start + arc.SweepDeg;
    }
    stops.push_back({end, Arcs[(first + count - 1) % count].Weight});
    if (end < 360 - Touching)
        stops.push_back({end, 0});

    const std::vector<TStop> kept = Simplified(stops);
    const double from = Turned(origin + 90); // CSS turns from 12 o'clock
    std::string gradient = "conic-gradient(";
    if (ShortNumber(from) != "0" && ShortNumber(from) != "360")
        gradient += "from " + ShortNumber(from) + "deg,";
    for (size_t k = 0; k < kept.size(); ++k)
        gradient += (k ? "," : "") + Alpha(kept[k].Weight) + " " + ShortNumber(kept[k].Position) + "deg";
    if (kept.size() == 1)
        gradient += "," + Alpha(kept[0].Weight);
    return gradient + ")";
}

} // namespace spinnaroo
