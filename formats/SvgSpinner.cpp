#include "formats/SvgSpinner.h"

#include "designer/FrameShapes.h"
#include "designer/Patterns.h"
#include "formats/ConicRamp.h"
#include "formats/CssAnimation.h"
#include "formats/MarkupNumber.h"
#include "formats/StrokeRuns.h"
#include "formats/VectorShapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace spinnaroo {

namespace {

// Stands for the drawing's name until the markup it is made from is complete.
constexpr char NameMark = '\x01';

// ` name="value"`, left out where the value is the attribute's default.
std::string Attribute(const char* name, double value, const char* byDefault = "0")
{
    const std::string number = ShortNumber(value);
    return number == byDefault ? "" : std::string(" ") + name + "=\"" + number + "\"";
}

// "#rgb" where it says the same as "#rrggbb".
std::string ShortColour(TColor colour)
{
    const std::string full = FormatColour(colour);
    if (full[1] == full[2] && full[3] == full[4] && full[5] == full[6])
        return {'#', full[1], full[3], full[5]};
    return full;
}

TPointF Offset(const TPointF& point, const TPointF& origin) { return {point.X - origin.X, point.Y - origin.Y}; }

TPointF Turned(const TPointF& point, double degrees)
{
    const double r = degrees / 180 * std::numbers::pi;
    return {point.X * std::cos(r) - point.Y * std::sin(r), point.X * std::sin(r) + point.Y * std::cos(r)};
}

// An angle in (-180, 180], as it is written.
double WrittenAngle(double degrees)
{
    double angle = std::remainder(degrees, 360);
    if (angle <= -180)
        angle += 360;
    return RoundedToHundredths(angle);
}

double Direction(const TPointF& point)
{
    return std::hypot(point.X, point.Y) < 1e-9 ? 0 : std::atan2(point.Y, point.X) / std::numbers::pi * 180;
}

// A shape written pointing right and the turn about the frame's centre that
// puts it in place.
struct TPlaced {
    std::string Element; // tag and geometry: `circle cx="11.2" r="2"`
    double Angle = 0;    // as written
};

// Places shapes given in frame coordinates around the frame's centre.
class TPlacer {
public:
    explicit TPlacer(const TPointF& centre) : FCentre(centre) {}

    TPlaced Band(const TBand& band) const
    {
        const TPointF from = Local(band.From), to = Local(band.To);
        const double angle = WrittenAngle(Direction(std::hypot(from.X, from.Y) < 1e-9 ? to : from));
        const TPointF a = Turned(from, -angle), b = Turned(to, -angle);
        return {"line" + Attribute("x1", a.X) + Attribute("y1", a.Y) + Attribute("x2", b.X) + Attribute("y2", b.Y) +
                    Attribute("stroke-width", band.Width, "1") + (band.RoundEnds ? " stroke-linecap=\"round\"" : ""),
                angle};
    }

    TPlaced Disk(const TDisk& disk) const
    {
        const TPointF centre = Local(disk.Centre);
        const double angle = WrittenAngle(Direction(centre));
        const TPointF at = Turned(centre, -angle);
        return {"circle" + Attribute("cx", at.X) + Attribute("cy", at.Y) + Attribute("r", disk.Radius), angle};
    }

    // The part of the annulus, filled.
    TPlaced Segment(const TRingSegment& ring) const
    {
        // A whole annulus needs no turn.
        const double angle = ring.SweepDeg >= 360 ? 0 : WrittenAngle(ring.StartDeg);
        const auto point = [&](double radius, double degrees) { return Point(ring.Centre, radius, degrees, angle); };
        if (ring.SweepDeg >= 360) {
            // Two half circles each way; the inner one cut out by the even-odd rule.
            std::string d;
            for (const double radius : {ring.OuterRadius, ring.InnerRadius})
                if (radius > 0)
                    d += "M" + point(radius, 0) + Arc(radius, 180, true, point(radius, 180)) +
                         Arc(radius, 180, true, point(radius, 0)) + "z";
            return {"path d=\"" + d + "\" fill-rule=\"evenodd\"", angle};
        }
        const double end = ring.StartDeg + ring.SweepDeg;
        std::string d = "M" + point(ring.OuterRadius, ring.StartDeg) +
                        Arc(ring.OuterRadius, ring.SweepDeg, true, point(ring.OuterRadius, end));
        // Round ends: half circles on the middle circle from one edge to the other.
        const std::string cap = PathNumbers({(ring.OuterRadius - ring.InnerRadius) / 2, (ring.OuterRadius - ring.InnerRadius) / 2});
        const auto edge = [&](const std::string& to) { return ring.RoundEnds ? "A" + cap + " 0 0 1 " + to : "L" + to; };
        if (ring.InnerRadius > 0)
            d += edge(point(ring.InnerRadius, end)) +
                 Arc(ring.InnerRadius, ring.SweepDeg, false, point(ring.InnerRadius, ring.StartDeg));
        else
            d += "L" + point(0, 0);
        if (ring.RoundEnds && ring.InnerRadius > 0)
            d += edge(point(ring.OuterRadius, ring.StartDeg));
        return {"path d=\"" + d + "z\"", angle};
    }

    // The pie wedge from the segment's start over `sweepDeg`, a pixel beyond
    // its outer edge: a piece of a mask over the segment.
    TPlaced Wedge(const TRingSegment& ring, double sweepDeg) const
    {
        const double angle = WrittenAngle(ring.StartDeg);
        const double radius = ring.OuterRadius + 1;
        return {"path d=\"M" + Point(ring.Centre, 0, 0, angle) + "L" + Point(ring.Centre, radius, ring.StartDeg, angle) +
                    Arc(radius, sweepDeg, true, Point(ring.Centre, radius, ring.StartDeg + sweepDeg, angle)) + "z\"",
                angle};
    }

    const TPointF& Centre() const { return FCentre; }

    bool Centred(const TPointF& point) const { return point.X == FCentre.X && point.Y == FCentre.Y; }

private:
    TPointF Local(const TPointF& point) const { return Offset(point, FCentre); }

    // The point at `radius` and `degrees` from `centre`, turned back by `angle`.
    std::string Point(const TPointF& centre, double radius, double degrees, double angle) const
    {
        const double r = degrees / 180 * std::numbers::pi;
        const TPointF point = Turned(Local({centre.X + radius * std::cos(r), centre.Y + radius * std::sin(r)}), -angle);
        return PathNumbers({point.X, point.Y});
    }

    // An arc of `radius` to `to`, clockwise on screen (sweep flag 1) or back.
    static std::string Arc(double radius, double sweepDeg, bool clockwise, const std::string& to)
    {
        return "A" + PathNumbers({radius, radius}) + " 0 " + (sweepDeg > 180 ? "1 " : "0 ") + (clockwise ? "1 " : "0 ") + to;
    }

    TPointF FCentre;
};

// One element to write: a placed shape and how it is painted
// (` opacity=".5"`, ` fill="#ccc"`).
struct TPiece {
    TPlaced Placed;
    std::string Paint;
};

// Writes pieces, defining each shape that more than one piece draws once.
class TPieceWriter {
public:
    explicit TPieceWriter(const std::vector<const std::vector<TPiece>*>& all)
    {
        std::map<std::string, int> counts;
        for (const auto* pieces : all)
            for (const TPiece& piece : *pieces)
                ++counts[piece.Placed.Element];
        for (const auto& [element, count] : counts)
            if (count > 1)
                FIds.emplace(element, std::string(1, NameMark));
        // One shape takes the drawing's name as its id, more letters after it:
        // a to z, then two letters each.
        if (FIds.size() > 1) {
            size_t index = 0;
            for (auto& [element, id] : FIds)
                id += Letters(index++);
        }
    }

    static std::string Letters(size_t index)
    {
        std::string letters;
        for (index += 1; index > 0; index = (index - 1) / 26)
            letters.insert(letters.begin(), static_cast<char>('a' + (index - 1) % 26));
        return letters;
    }

    std::string Definitions() const
    {
        std::string defs;
        for (const auto& [element, id] : FIds)
            defs += "<" + Tag(element) + " id=\"" + id + "\"" + element.substr(Tag(element).size()) + "/>";
        return defs;
    }

    std::string Write(const std::vector<TPiece>& pieces) const
    {
        std::string text;
        for (const TPiece& piece : pieces) {
            const auto shared = FIds.find(piece.Placed.Element);
            const std::string transform =
                piece.Placed.Angle == 0 ? "" : " transform=\"rotate(" + ShortNumber(piece.Placed.Angle) + ")\"";
            text += shared == FIds.end() ? "<" + piece.Placed.Element + transform + piece.Paint + "/>"
                                         : "<use href=\"#" + shared->second + "\"" + transform + piece.Paint + "/>";
        }
        return text;
    }

private:
    static std::string Tag(const std::string& element) { return element.substr(0, element.find(' ')); }

    std::map<std::string, std::string> FIds;
};

std::string OpacityPaint(double weight)
{
    const std::string opacity = ShortNumber(weight);
    return opacity == "1" ? "" : " opacity=\"" + opacity + "\"";
}

// A shape in the fade colour, under its currentColor copy at the shape's
// weight: together they show the ramp's colour from the fade colour to the
// leading element's, whatever colour the page gives.
std::string UnderPaint(bool stroked, TColor fade)
{
    return std::string(stroked ? " stroke=\"" : " fill=\"") + ShortColour(fade) + "\"";
}

// The weight as a grey of a luminance mask; black is the mask's default.
std::string MaskPaint(double weight, const char* property)
{
    const TColor grey = static_cast<TColor>(std::lround(std::clamp(weight, 0.0, 1.0) * 255)) * 0x010101;
    return grey == 0 && std::string(property) == "fill" ? "" : std::string(" ") + property + "=\"" + ShortColour(grey) + "\"";
}

// Whether `next` goes on from where `shape` ends (a turn the usual way) or
// ends where it starts (a turn the other way), on the same circles.
enum class TTouch { None, After, Before };

TTouch Touch(const TShape& shape, const TShape& next)
{
    const auto* a = std::get_if<TRingSegment>(&shape.Geometry);
    const auto* b = std::get_if<TRingSegment>(&next.Geometry);
    if (a == nullptr || b == nullptr || a->Centre.X != b->Centre.X || a->Centre.Y != b->Centre.Y ||
        a->InnerRadius != b->InnerRadius || a->OuterRadius != b->OuterRadius)
        return TTouch::None;
    const auto meet = [](double from, double to) { return std::abs(std::remainder(from - to, 360)) < 1e-9; };
    if (meet(a->StartDeg + a->SweepDeg, b->StartDeg))
        return TTouch::After;
    return meet(b->StartDeg + b->SweepDeg, a->StartDeg) ? TTouch::Before : TTouch::None;
}

// For each shape, the next segment in the list that starts where it ends.
std::vector<std::optional<size_t>> TouchingNext(const TShapeList& shapes)
{
    std::vector<std::optional<size_t>> next(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            if (std::holds_alternative<TRingSegment>(shapes[j].Geometry)) {
                if (Touch(shapes[i], shapes[j]) != TTouch::None)
                    next[i] = j;
                break;
            }
    return next;
}

// What a mask piece paints: a segment about the frame's centre (its own part
// of the turn), another segment, or a shape that is not a segment; each at its weight.
struct TMaskStep {
    enum { CentredSegment, OtherSegment, Shape } Kind;
    TArcWeight Arc; // the weight only, for a shape
};

struct TDrawing {
    std::vector<TPiece> Mask; // empty: the shapes fade by opacity
    std::vector<TMaskStep> MaskSteps;
    std::vector<TPiece> Under;   // the masked shapes in the fade colour
    std::vector<TPiece> Visible; // painted in currentColor (and the fade colour under each shape when unmasked)
    // For a browser, in place of the mask: the masked shapes clip a
    // rectangle under this conic gradient, and these are drawn over it whole.
    std::string Ramp;
    std::vector<TPiece> OnTop;
    bool Fills = false;
    bool Strokes = false;
};

TPlaced Place(const TPlacer& placer, const TShape& shape)
{
    if (const auto* band = std::get_if<TBand>(&shape.Geometry))
        return placer.Band(*band);
    if (const auto* disk = std::get_if<TDisk>(&shape.Geometry))
        return placer.Disk(*disk);
    return placer.Segment(std::get<TRingSegment>(shape.Geometry));
}

// How a motion draws its shapes: as stroke runs (see StrokeRuns.h), with
// the pen the painted group gives them all, if there is one.
struct TMotionPen {
    std::vector<std::vector<TStrokeRun>> Runs; // of each frame; none for a rotation
    int Decimals = 2;
    std::string GroupPen;
    bool Filled = false; // some shape stands alone, filled by the group
    bool Curved = false; // some run draws arcs
};

// Each shape at its weight's opacity; a shape of weight 0 shows nothing
// but the fade colour, if one is given.
// A motion's frame is drawn by its stroke runs, `runs`.
TDrawing FadedShapes(const TPlacer& placer, const TShapeList& shapes, TColor fade, const TMotionPen& motion,
                     const std::vector<TStrokeRun>* runs)
{
    TDrawing drawing;
    const auto add = [&](const TPlaced& placed, bool stroked, double weight) {
        if (fade != clNone)
            drawing.Visible.push_back({placed, UnderPaint(stroked, fade)});
        if (ShortNumber(weight) == "0")
            return;
        (stroked ? drawing.Strokes : drawing.Fills) = true;
        drawing.Visible.push_back({placed, OpacityPaint(weight)});
    };
    if (runs == nullptr) {
        for (const TShape& shape : shapes)
            add(Place(placer, shape), std::holds_alternative<TBand>(shape.Geometry), shape.Weight);
        return drawing;
    }
    for (const TStrokeRun& run : *runs) {
        if (run.Data.empty()) {
            add(Place(placer, shapes[run.First]), false, run.Weight);
            continue;
        }
        const std::string pen = PenAttributes(run, motion.Decimals);
        add({"path d=\"" + run.Data + "\"" + (pen == motion.GroupPen ? "" : pen) +
                 (run.Curved && motion.Filled ? " fill=\"none\"" : ""),
             0},
            true, run.Weight);
    }
    return drawing;
}

// The shapes solid, under a mask that paints each one's weight over the
// ones before it. Each mask piece of a touching segment reaches on under the
// next one, which paints over it, so that no anti-aliased edge meets another.
TDrawing MaskedShapes(const TPlacer& placer, const TShapeList& shapes, const std::vector<std::optional<size_t>>& next,
                      TColor fade)
{
    TDrawing drawing;
    std::vector<bool> continued(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i)
        if (next[i])
            continued[*next[i]] = true;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const TShape& shape = shapes[i];
        const auto* ring = std::get_if<TRingSegment>(&shape.Geometry);
        if (ring == nullptr) {
            const bool band = std::holds_alternative<TBand>(shape.Geometry);
            (band ? drawing.Strokes : drawing.Fills) = true;
            drawing.Mask.push_back({Place(placer, shape), MaskPaint(shape.Weight, band ? "stroke" : "fill")});
            drawing.MaskSteps.push_back({TMaskStep::Shape, {0, 0, shape.Weight}});
            if (fade != clNone)
                drawing.Under.push_back({Place(placer, shape), UnderPaint(band, fade)});
            drawing.Visible.push_back({Place(placer, shape), ""});
            continue;
        }
        const double under = next[i] ? std::min(ring->SweepDeg, std::get<TRingSegment>(shapes[*next[i]].Geometry).SweepDeg) : 0;
        TRingSegment reach = *ring;
        if (next[i] && Touch(shape, shapes[*next[i]]) == TTouch::Before)
            reach.StartDeg -= under;
        drawing.Mask.push_back({placer.Wedge(reach, ring->SweepDeg + under), MaskPaint(shape.Weight, "fill")});
        drawing.MaskSteps.push_back({placer.Centred(ring->Centre) ? TMaskStep::CentredSegment : TMaskStep::OtherSegment,
                                     {ring->StartDeg, ring->SweepDeg, shape.Weight}});
        if (continued[i])
            continue;
        // The run of touching segments that starts here, as one shape: filled,
        // not stroked, so that the mask's region, which reaches a tenth of the
        // masked shapes' bounds around them, takes in every edge.
        TRingSegment run = *ring;
        run.SweepDeg = 0;
        for (std::optional<size_t> j = i; j && run.SweepDeg < 360; j = next[*j]) {
            run.SweepDeg += std::get<TRingSegment>(shapes[*j].Geometry).SweepDeg;
            // A run the other way starts where its last segment starts.
            if (next[*j] && Touch(shapes[*j], shapes[*next[*j]]) == TTouch::Before)
                run.StartDeg = std::get<TRingSegment>(shapes[*next[*j]].Geometry).StartDeg;
        }
        run.SweepDeg = std::min(run.SweepDeg, 360.0);
        drawing.Fills = true;
        if (fade != clNone)
            drawing.Under.push_back({placer.Segment(run), " fill=\"" + ShortColour(fade) + "\""});
        drawing.Visible.push_back({placer.Segment(run), ""});
    }
    return drawing;
}

TDrawing Drawing(const TOrvoGifSettings& settings, const TPlacer& placer, const TShapeList& shapes,
                 const TMotionPen& motion, const std::vector<TStrokeRun>* runs)
{
    const std::vector<std::optional<size_t>> next = TouchingNext(shapes);
    const bool touching = std::any_of(next.begin(), next.end(), [](const auto& j) { return j.has_value(); });
    const TColor fade = settings.Fade == clNone ? clNone : GetNearestColor(ColorToRGB(settings.Fade));
    return touching ? MaskedShapes(placer, shapes, next, fade) : FadedShapes(placer, shapes, fade, motion, runs);
}

// Whether a weight shows in a mask's 256 greys at all, and whether it is whole.
bool Shows(double weight) { return std::lround(weight * 255) > 0; }
bool FullWeight(double weight) { return std::lround(weight * 255) >= 255; }

// The drawing for a browser, where a mask of segments about the centre is one
// conic gradient: a few stops in place of a piece for each segment. Shapes of
// no weight masked before anything else change nothing; shapes of full weight
// masked after the segments are drawn over them whole instead. Any other mask,
// and shapes drawn by their stroke, which a clip path leaves out, keep the
// mask as it is.
TDrawing ForBrowser(TDrawing drawing)
{
    if (drawing.Mask.empty() || drawing.Strokes)
        return drawing;
    std::vector<TArcWeight> arcs;
    std::vector<TPiece> onTop;
    bool masked = false;
    for (size_t i = 0; i < drawing.Mask.size(); ++i) {
        const TMaskStep& step = drawing.MaskSteps[i];
        if (step.Kind == TMaskStep::CentredSegment && onTop.empty())
            arcs.push_back(step.Arc);
        else if (step.Kind == TMaskStep::Shape && FullWeight(step.Arc.Weight))
            onTop.push_back({drawing.Mask[i].Placed, ""});
        else if (step.Kind != TMaskStep::Shape || masked || Shows(step.Arc.Weight))
            return drawing;
        masked = masked || Shows(step.Arc.Weight);
    }
    std::optional<std::string> ramp = ConicRamp(arcs);
    if (!ramp)
        return drawing;
    drawing.Ramp = *ramp;
    drawing.OnTop = onTop;
    drawing.Mask.clear();
    return drawing;
}

// The drawing's pieces; `maskId` names its mask when it has one.
std::string DrawingContent(const TDrawing& drawing, const TPieceWriter& writer, const std::string& maskId, int size)
{
    if (!drawing.Ramp.empty())
        return writer.Write(drawing.Under) + "<rect" + Attribute("x", -size) + Attribute("y", -size) +
               Attribute("width", 2 * size) + Attribute("height", 2 * size) + " clip-path=\"url(#" + maskId +
               ")\" style=\"mask:" + drawing.Ramp + "\"/>" + writer.Write(drawing.OnTop);
    if (drawing.Mask.empty())
        return writer.Write(drawing.Visible);
    return writer.Write(drawing.Under) + "<g mask=\"url(#" + maskId + ")\">" + writer.Write(drawing.Visible) + "</g>";
}

// The drawing's mask, or for a conic gradient the clip path of the masked shapes.
std::string MaskDefinition(const TDrawing& drawing, const TPieceWriter& writer, const std::string& maskId)
{
    if (!drawing.Ramp.empty())
        return "<clipPath id=\"" + maskId + "\" clip-rule=\"evenodd\">" + writer.Write(drawing.Visible) + "</clipPath>";
    return drawing.Mask.empty() ? "" : "<mask id=\"" + maskId + "\">" + writer.Write(drawing.Mask) + "</mask>";
}

// Frame k of a motion, its index --k on the element shown through its step:
// a group, unless one element without an opacity of its own draws the frame.
std::string FrameContent(const TDrawing& drawing, const TPieceWriter& writer, const std::string& maskId, int size,
                         size_t k)
{
    const std::string index = " style=\"--k:" + std::to_string(k) + "\"";
    if (drawing.Mask.empty() && drawing.Ramp.empty() && drawing.Visible.size() == 1 &&
        drawing.Visible.front().Paint.empty())
        return writer.Write({{drawing.Visible.front().Placed, index}});
    return "<g" + index + ">" + DrawingContent(drawing, writer, maskId, size) + "</g>";
}

// The group every shape is drawn in, in currentColor.
std::string PaintedGroup(const std::vector<TDrawing>& drawings, const TMotionPen& motion)
{
    const bool fills = std::any_of(drawings.begin(), drawings.end(), [](const TDrawing& d) { return d.Fills; });
    const bool strokes = std::any_of(drawings.begin(), drawings.end(), [](const TDrawing& d) { return d.Strokes; });
    return std::string("<g class=\"") + NameMark + "\"" +
           (fills ? " fill=\"currentColor\"" : motion.Curved ? " fill=\"none\"" : "") +
           (strokes ? " stroke=\"currentColor\"" + motion.GroupPen : "") + ">";
}

// How a motion's frames draw: their stroke runs, the pen most of the runs
// use, which the group gives them, and whether any shape is filled and any
// run curved.
TMotionPen MotionPen(const std::vector<TShapeList>& frames, const TPlacer& placer, int size)
{
    TMotionPen motion;
    motion.Decimals = DecimalsForSize(size);
    std::map<std::string, size_t> pens;
    for (const TShapeList& shapes : frames)
        motion.Runs.push_back(StrokeRuns(shapes, placer.Centre(), motion.Decimals));
    for (const std::vector<TStrokeRun>& runs : motion.Runs)
        for (const TStrokeRun& run : runs) {
            if (!run.Data.empty())
                ++pens[PenAttributes(run, motion.Decimals)];
            motion.Filled = motion.Filled || run.Data.empty();
            motion.Curved = motion.Curved || run.Curved;
        }
    size_t most = 0;
    for (const auto& [pen, count] : pens)
        if (count > most) {
            most = count;
            motion.GroupPen = pen;
        }
    return motion;
}

// Turned by the rotation step every frame time, in steps, from the first frame on.
std::string RotationStyle(const TOrvoGifSettings& settings, const std::vector<TFramePlace>& places)
{
    const size_t frames = places.size();
    const long long turn = settings.Count > 0 ? 360 : static_cast<long long>(frames) * settings.Deg;
    const long long duration = static_cast<long long>(frames) * settings.MSec;
    const std::string name(1, NameMark);
    return "." + name + "{animation:" + name + " " + std::to_string(duration) + "ms steps(" + std::to_string(frames) +
           ") infinite}@keyframes " + name + "{to{transform:rotate(" + (settings.Reverse ? "-" : "") +
           (turn == 360 ? std::string("1turn") : std::to_string(turn) + "deg") +
           ")}}" + ReducedMotionRule("." + name, {duration});
}

// A percentage precise to a millionth of the cycle, so that one frame's end
// meets the next one's start.
std::string Percent(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
    std::string number(text, end);
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    return number + "%";
}

// Each frame of a motion is a group (or an element) of its own, shown
// through its step of the cycle: every frame runs the same keyframes, started
// a frame time later than the one before (its index --k), in steps.
std::string MotionStyle(const TOrvoGifSettings& settings, size_t frames)
{
    const long long duration = static_cast<long long>(frames) * settings.MSec;
    const std::string name(1, NameMark);
    const auto delay = [&](int slowdown) { return "calc(var(--k)*" + std::to_string(settings.MSec * slowdown) + "ms)"; };
    return "." + name + ">*{opacity:0;animation:" + name + " " + std::to_string(duration) + "ms step-end " + delay(1) +
           " infinite}@keyframes " + name + "{0%{opacity:1}" + Percent(100.0 / static_cast<double>(frames)) +
           ",to{opacity:0}}@media(prefers-reduced-motion:reduce){." + name + ">*{animation-duration:" +
           std::to_string(duration * ReducedMotionSlowdown) + "ms;animation-delay:" + delay(ReducedMotionSlowdown) + "}}";
}

std::string Background(const TOrvoGifSettings& settings)
{
    const int half = settings.Size / 2;
    return "<rect" + Attribute("x", -half) + Attribute("y", -half) + Attribute("width", settings.Size) +
           Attribute("height", settings.Size) + " fill=\"" + ShortColour(GetNearestColor(ColorToRGB(settings.Back))) +
           "\"/>";
}

std::string Named(const std::string& text, const std::string& name)
{
    std::string named;
    for (const char c : text)
        if (c == NameMark)
            named += name;
        else
            named += c;
    return named;
}

} // namespace

TSvgSpinner BuildSvgSpinner(const TOrvoGifSettings& Settings, TSvgReader Reader)
{
    const int half = Settings.Size / 2;
    const TPlacer placer({static_cast<double>(half), static_cast<double>(half)});
    const std::vector<TFramePlace> places = FrameSchedule(Settings);
    // A rotation is its first frame turned; a motion draws every frame.
    const bool rotates = PatternOf(Settings.Pattern).Rotates;
    std::vector<TShapeList> frames;
    for (size_t k = 0; k < (rotates ? 1 : places.size()); ++k)
        frames.push_back(VectorShapes(FrameShapes(Settings, places[k])));
    const TMotionPen motion = rotates ? TMotionPen{} : MotionPen(frames, placer, Settings.Size);
    std::vector<TDrawing> drawings;
    for (size_t k = 0; k < frames.size(); ++k) {
        const TDrawing drawing = Drawing(Settings, placer, frames[k], motion, rotates ? nullptr : &motion.Runs[k]);
        drawings.push_back(Reader == TSvgReader::Browser ? ForBrowser(drawing) : drawing);
    }
    std::vector<const std::vector<TPiece>*> pieces;
    for (const TDrawing& drawing : drawings)
        for (const auto* list : {&drawing.Mask, &drawing.Under, &drawing.Visible, &drawing.OnTop})
            pieces.push_back(list);
    const TPieceWriter writer(pieces);
    const auto maskId = [&](size_t k) {
        return std::string(1, NameMark) + "-m" + (rotates ? "" : std::to_string(k));
    };

    std::string content;
    if (!Settings.Tran)
        content += Background(Settings);
    std::string defs = writer.Definitions();
    for (size_t k = 0; k < drawings.size(); ++k)
        defs += MaskDefinition(drawings[k], writer, maskId(k));
    if (!defs.empty())
        content += "<defs>" + defs + "</defs>";
    content += PaintedGroup(drawings, motion);
    if (rotates)
        content += DrawingContent(drawings.front(), writer, maskId(0), Settings.Size);
    else
        for (size_t k = 0; k < drawings.size(); ++k)
            content += FrameContent(drawings[k], writer, maskId(k), Settings.Size, k);
    content += "</g>";

    const std::string style = rotates ? RotationStyle(Settings, places) : MotionStyle(Settings, places.size());
    const std::string name = HashedName("s", style + content);
    return {name, Named(style, name), Named(content, name)};
}

std::string SvgRootAttributes(const TOrvoGifSettings& Settings, const TVectorOptions& Options)
{
    const std::string size = std::to_string(Settings.Size);
    const std::string origin = std::to_string(-(Settings.Size / 2));
    return " width=\"" + size + "\" height=\"" + size + "\" viewBox=\"" + origin + " " + origin + " " + size + " " +
           size + "\"" +
           (Options.CurrentColour ? "" : " color=\"" + ShortColour(GetNearestColor(ColorToRGB(Settings.Fore))) + "\"") +
           (Settings.Smooth ? "" : " shape-rendering=\"crispEdges\"");
}

std::string SpinnerLabel(const TVectorOptions& Options)
{
    return Options.Label.empty() ? "Loading" : Options.Label;
}

} // namespace spinnaroo
