#include "formats/LottieWriter.h"

#include "designer/FrameShapes.h"
#include "designer/Patterns.h"
#include "formats/LottieTiming.h"
#include "formats/VectorShapes.h"
#include "formats/ShapeRuns.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace spinnaroo {

namespace {

using TJson = nlohmann::ordered_json;

// Rounded to `decimals` places (a hundredth of a pixel by default); whole
// numbers written without a fraction.
TJson Number(double value, int decimals = 2)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15)
        return static_cast<int64_t>(rounded);
    return rounded;
}

TJson Point(const TPointF& point) { return TJson::array({Number(point.X), Number(point.Y)}); }

// A property that does not change over time.
TJson Fixed(TJson value) { return {{"a", 0}, {"k", std::move(value)}}; }

// A channel as a fraction, rounded up at the third place, so that players
// that scale it back by 255 get the channel again whether they round or cut.
TJson Channel(int value) { return Number(std::ceil(value / 255.0 * 1e3) / 1e3, 3); }

TJson Colour(TColor colour)
{
    return TJson::array({Channel(GetRValue(colour)), Channel(GetGValue(colour)), Channel(GetBValue(colour)), 1});
}

TJson Opacity(double weight) { return Number(weight * 100); }

// Players smooth the edges of each shape on its own, so pieces that only touch
// let a little of the page through along the line where they meet. A piece
// that reaches a quarter pixel under the next one closes most of that gap
// without darkening the line where the fade is slight.
constexpr double SeamOverlapPixels = 0.25;

// Players fade a repeater's copies differently: lottie-web from the first
// copy's opacity to the last's, rlottie and lottie-android by one step short of
// the last. A run is repeated only where that difference cannot be seen.
constexpr double MaxRepeaterFadeDifference = 1.0 / 32;

// The transform of the spinner's group: a turn of `rotation` about `centre`.
// Scale and opacity are written, since some players take them as 0 when missing.
TJson GroupTransform(const TPointF& centre, TJson rotation)
{
    return {{"ty", "tr"},
            {"p", Fixed(Point(centre))},
            {"a", Fixed(Point(centre))},
            {"s", Fixed({100, 100})},
            {"r", std::move(rotation)},
            {"o", Fixed(100)}};
}

TPointF OnCircle(const TPointF& centre, double radius, double degrees)
{
    const double radians = degrees / 180 * std::numbers::pi;
    return {centre.X + radius * std::cos(radians), centre.Y + radius * std::sin(radians)};
}

// A straight line.
TJson Line(const TPointF& from, const TPointF& to)
{
    const TJson still = {{0, 0}, {0, 0}};
    return {{"ty", "sh"}, {"ks", Fixed({{"c", false}, {"v", {Point(from), Point(to)}}, {"i", still}, {"o", still}})}};
}

// The arc clockwise from `startDeg` over `sweepDeg`, in cubic pieces of at most
// 45 degrees (within a millionth of the radius); closed when it is a whole circle.
TJson Arc(const TPointF& centre, double radius, double startDeg, double sweepDeg)
{
    const bool closed = sweepDeg >= 360;
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweepDeg / 45 - 1e-9)));
    const double pieceDeg = sweepDeg / pieces;
    const double handle = 4.0 / 3 * std::tan(pieceDeg / 4 / 180 * std::numbers::pi) * radius;
    TJson vertices = TJson::array(), in = TJson::array(), out = TJson::array();
    for (int i = 0; i <= pieces - (closed ? 1 : 0); ++i) {
        const double degrees = startDeg + i * pieceDeg;
        const double radians = degrees / 180 * std::numbers::pi;
        const TPointF tangent{-std::sin(radians) * handle, std::cos(radians) * handle};
        vertices.push_back(Point(OnCircle(centre, radius, degrees)));
        in.push_back(closed || i > 0 ? Point({-tangent.X, -tangent.Y}) : TJson::array({0, 0}));
        out.push_back(closed || i < pieces ? Point(tangent) : TJson::array({0, 0}));
    }
    return {{"ty", "sh"}, {"ks", Fixed({{"c", closed}, {"v", vertices}, {"i", in}, {"o", out}})}};
}

TJson Stroke(TColor colour, double weight, double width, bool roundEnds)
{
    // Line cap 1: flat ends, as the painters draw; 2: round. The lines have no corners to join.
    return {{"ty", "st"},
            {"c", Fixed(Colour(colour))},
            {"o", Fixed(Opacity(weight))},
            {"w", Fixed(Number(width))},
            {"lc", roundEnds ? 2 : 1}};
}

TJson Fill(TColor colour, double weight)
{
    return {{"ty", "fl"}, {"c", Fixed(Colour(colour))}, {"o", Fixed(Opacity(weight))}};
}

// The shape's outline and its paint. `overlap`: degrees a ring piece reaches
// on under the next one.
std::vector<TJson> PaintedShape(const TShapeGeometry& geometry, TColor colour, double weight, double overlap)
{
    if (const auto* band = std::get_if<TBand>(&geometry))
        return {Line(band->From, band->To), Stroke(colour, weight, band->Width, band->RoundEnds)};
    if (const auto* disk = std::get_if<TDisk>(&geometry)) {
        const TJson diameter = Number(2 * disk->Radius);
        return {{{"ty", "el"}, {"p", Fixed(Point(disk->Centre))}, {"s", Fixed({diameter, diameter})}}, Fill(colour, weight)};
    }
    // A ring piece is its middle circle stroked as wide as the ring, flat at both ends.
    const auto& ring = std::get<TRingSegment>(geometry);
    return {Arc(ring.Centre, (ring.InnerRadius + ring.OuterRadius) / 2, ring.StartDeg, std::min(ring.SweepDeg + overlap, 360.0)),
            Stroke(colour, weight, ring.OuterRadius - ring.InnerRadius, ring.RoundEnds)};
}

// Copies of the shapes above it, each turned by `stepDeg` more than the one
// before about `centre`, their opacities from the first weight to the last.
TJson Repeater(size_t count, double stepDeg, double firstWeight, double lastWeight, const TPointF& centre)
{
    // The position is the offset of each copy from the one before: none.
    const TJson transform = {{"ty", "tr"},           {"p", Fixed({0, 0})},
                             {"a", Fixed(Point(centre))}, {"s", Fixed({100, 100})},
                             {"r", Fixed(Number(stepDeg, 4))}, {"so", Fixed(Opacity(firstWeight))},
                             {"eo", Fixed(Opacity(lastWeight))}};
    return {{"ty", "rp"}, {"c", Fixed(count)}, {"o", Fixed(0)}, {"m", 1}, {"tr", transform}};
}

bool Repeatable(const TShapeList& shapes, const TShapeRun& run)
{
    const double fade = shapes[run.First + run.Count - 1].Weight - shapes[run.First].Weight;
    return run.Count > 1 && std::abs(fade) / static_cast<double>(run.Count) <= MaxRepeaterFadeDifference;
}

// The degrees each ring piece of the run reaches under the next: where the
// pieces meet edge to edge, the seam overlap at their middle radius.
double RunOverlap(const TShapeList& shapes, const TShapeRun& run)
{
    const auto* ring = std::get_if<TRingSegment>(&shapes[run.First].Geometry);
    if (run.Count < 2 || ring == nullptr || std::abs(ring->SweepDeg - std::abs(run.StepDeg)) > 1e-6)
        return 0;
    return SeamOverlapPixels / ((ring->InnerRadius + ring->OuterRadius) / 2) * 180 / std::numbers::pi;
}

TJson Group(std::vector<TJson> items) { return {{"ty", "gr"}, {"it", std::move(items)}}; }

// A group for each shape, or for each run of shapes written once and
// repeated, the last drawn first: Lottie paints the first item of a list on
// top. The groups need no transform of their own. With a fade colour every
// shape is painted in its own colour of the ramp, fully opaque.
TJson ElementGroups(const TShapeList& shapes, TColor fore, bool ownColours, const TPointF& centre)
{
    TJson groups = TJson::array();
    for (const TShapeRun& run : RotationRuns(shapes, centre)) {
        const double overlap = RunOverlap(shapes, run);
        if (ownColours) {
            for (size_t i = run.First; i < run.First + run.Count; ++i) {
                const bool followed = i + 1 < run.First + run.Count;
                groups.insert(groups.begin(),
                              Group(PaintedShape(shapes[i].Geometry, shapes[i].Colour, 1, followed ? overlap : 0)));
            }
            continue;
        }
        if (Repeatable(shapes, run)) {
            std::vector<TJson> items = PaintedShape(shapes[run.First].Geometry, fore, 1, overlap);
            items.push_back(Repeater(run.Count, run.StepDeg, shapes[run.First].Weight,
                                     shapes[run.First + run.Count - 1].Weight, centre));
            groups.insert(groups.begin(), Group(std::move(items)));
            continue;
        }
        for (size_t i = run.First; i < run.First + run.Count; ++i) {
            const bool followed = i + 1 < run.First + run.Count;
            groups.insert(groups.begin(), Group(PaintedShape(shapes[i].Geometry, fore, shapes[i].Weight, followed ? overlap : 0)));
        }
    }
    return groups;
}

// Hold keyframes: the turn of each frame from its start until the next one;
// a reversed spinner turns the other way.
TJson RotationKeyframes(const std::vector<TFramePlace>& places, bool reverse, const TLottieTiming& timing)
{
    TJson keyframes = TJson::array();
    for (size_t k = 0; k < places.size(); ++k) {
        const double turn = places[k].StartDeg - places.front().StartDeg;
        keyframes.push_back(
            {{"t", static_cast<int64_t>(k) * timing.FramesPerStep}, {"s", {Number(reverse ? -turn : turn, 4)}}, {"h", 1}});
    }
    return {{"a", 1}, {"k", std::move(keyframes)}};
}

// Hold keyframes of the opacity of frame k's group: shown through its step only.
TJson FrameOpacity(size_t k, const TLottieTiming& timing)
{
    const int64_t start = static_cast<int64_t>(k) * timing.FramesPerStep;
    TJson keyframes = TJson::array();
    if (k > 0)
        keyframes.push_back({{"t", 0}, {"s", {0}}, {"h", 1}});
    keyframes.push_back({{"t", start}, {"s", {100}}, {"h", 1}});
    keyframes.push_back({{"t", start + timing.FramesPerStep}, {"s", {0}}, {"h", 1}});
    return {{"a", 1}, {"k", std::move(keyframes)}};
}

// A shape of weight 0 is fully transparent and hides nothing, unless it is
// painted in a fade colour.
TShapeList VisibleShapes(TShapeList shapes, bool ownColours)
{
    if (!ownColours)
        std::erase_if(shapes, [](const TShape& shape) { return Opacity(shape.Weight) == 0; });
    return shapes;
}

// The spinner's groups: a rotation's first frame, turned by hold keyframes,
// or a group for every frame of a motion, each shown in its step.
TJson SpinnerGroups(const TOrvoGifSettings& settings, const TLottieTiming& timing)
{
    const std::vector<TFramePlace> places = FrameSchedule(settings);
    const TPointF centre{static_cast<double>(settings.Size / 2), static_cast<double>(settings.Size / 2)};
    const TColor fore = GetNearestColor(ColorToRGB(settings.Fore));
    const bool ownColours = settings.Fade != clNone;
    const auto elements = [&](const TFramePlace& place) {
        return ElementGroups(VisibleShapes(VectorShapes(FrameShapes(settings, place)), ownColours), fore, ownColours,
                             centre);
    };
    if (PatternOf(settings.Pattern).Rotates) {
        TJson spinner = elements(places.front());
        spinner.push_back(GroupTransform(centre, RotationKeyframes(places, settings.Reverse, timing)));
        return TJson::array({Group(std::move(spinner))});
    }
    TJson frames = TJson::array();
    for (size_t k = 0; k < places.size(); ++k) {
        TJson frame = elements(places[k]);
        TJson transform = GroupTransform(centre, Fixed(0));
        transform["o"] = FrameOpacity(k, timing);
        frame.push_back(std::move(transform));
        frames.push_back(Group(std::move(frame)));
    }
    return frames;
}

TJson Background(const TOrvoGifSettings& settings)
{
    const double half = settings.Size / 2.0;
    return Group({{{"ty", "rc"}, {"p", Fixed(Point({half, half}))}, {"s", Fixed({settings.Size, settings.Size})}, {"r", Fixed(0)}},
                  Fill(GetNearestColor(ColorToRGB(settings.Back)), 1)});
}

} // namespace

void WriteLottie(const TOrvoGifSettings& Settings, TStream& Stream)
{
    const TLottieTiming timing = LottieTiming(Settings.MSec);
    TJson layerShapes = SpinnerGroups(Settings, timing);
    if (!Settings.Tran)
        layerShapes.push_back(Background(Settings));
    const int64_t end = static_cast<int64_t>(FrameSchedule(Settings).size()) * timing.FramesPerStep;
    const TJson still = {{"o", Fixed(100)}, {"r", Fixed(0)}, {"p", Fixed({0, 0, 0})}, {"a", Fixed({0, 0, 0})}, {"s", Fixed({100, 100, 100})}};
    const TJson layer = {{"ddd", 0}, {"ind", 1},      {"ty", 4},  {"nm", "Spinner"}, {"sr", 1},  {"ks", still},
                         {"ao", 0},  {"shapes", std::move(layerShapes)}, {"ip", 0}, {"op", end}, {"st", 0}, {"bm", 0}};
    const TJson document = {{"v", "5.7.4"}, {"fr", timing.FrameRate},      {"ip", 0},         {"op", end},
                            {"w", Settings.Size}, {"h", Settings.Size},    {"nm", "Loading"}, {"ddd", 0},
                            {"assets", TJson::array()}, {"layers", TJson::array({layer})}};
    const std::string text = document.dump() + "\n";
    Stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

} // namespace spinnaroo
