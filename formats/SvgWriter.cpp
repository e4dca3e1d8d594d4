#include "formats/SvgWriter.h"

#include "designer/FrameShapes.h"
#include "designer/SpinnerDesigner.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace spinnaroo {

namespace {

// Two decimals, without trailing zeros: a hundredth of a pixel at the
// spinner's own size.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string number = text;
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

TPointF Polar(const TPointF& centre, double radius, double degrees)
{
    const double radians = degrees / 180 * std::numbers::pi;
    return {centre.X + radius * std::cos(radians), centre.Y + radius * std::sin(radians)};
}

std::string Point(const TPointF& point)
{
    return Number(point.X) + " " + Number(point.Y);
}

// An arc of `radius` to `to`, clockwise on screen (sweep flag 1) or back.
std::string Arc(double radius, double sweepDeg, bool clockwise, const TPointF& to)
{
    return " A" + Number(radius) + " " + Number(radius) + " 0 " + (sweepDeg > 180 ? "1" : "0") + " " +
           (clockwise ? "1 " : "0 ") + Point(to);
}

std::string RingPath(const TRingSegment& ring)
{
    const double end = ring.StartDeg + ring.SweepDeg;
    if (ring.SweepDeg >= 360) {
        // Two half circles each way; the inner one cut out by the even-odd rule.
        std::string d;
        for (const double radius : {ring.OuterRadius, ring.InnerRadius})
            if (radius > 0)
                d += "M" + Point(Polar(ring.Centre, radius, 0)) + Arc(radius, 180, true, Polar(ring.Centre, radius, 180)) +
                     Arc(radius, 180, true, Polar(ring.Centre, radius, 0)) + "Z";
        return d;
    }
    std::string d = "M" + Point(Polar(ring.Centre, ring.OuterRadius, ring.StartDeg)) +
                    Arc(ring.OuterRadius, ring.SweepDeg, true, Polar(ring.Centre, ring.OuterRadius, end));
    if (ring.InnerRadius > 0)
        d += " L" + Point(Polar(ring.Centre, ring.InnerRadius, end)) +
             Arc(ring.InnerRadius, ring.SweepDeg, false, Polar(ring.Centre, ring.InnerRadius, ring.StartDeg));
    else
        d += " L" + Point(ring.Centre);
    return d + "Z";
}

// How a shape is painted: its colour, and its opacity where it is not 1.
struct TPaint {
    std::string Colour;
    std::string Opacity; // empty: opaque
};

std::string ShapeElement(const TShapeGeometry& geometry, const TPaint& paint)
{
    const std::string opacity = paint.Opacity.empty() ? "" : "-opacity=\"" + paint.Opacity + "\"";
    if (const auto* band = std::get_if<TBand>(&geometry))
        return "<line x1=\"" + Number(band->From.X) + "\" y1=\"" + Number(band->From.Y) + "\" x2=\"" +
               Number(band->To.X) + "\" y2=\"" + Number(band->To.Y) + "\" stroke-width=\"" + Number(band->Width) +
               "\" stroke=\"" + paint.Colour + "\"" + (opacity.empty() ? "" : " stroke" + opacity) + "/>";
    const std::string fill = "fill=\"" + paint.Colour + "\"" + (opacity.empty() ? "" : " fill" + opacity);
    if (const auto* disk = std::get_if<TDisk>(&geometry))
        return "<circle cx=\"" + Number(disk->Centre.X) + "\" cy=\"" + Number(disk->Centre.Y) + "\" r=\"" +
               Number(disk->Radius) + "\" " + fill + "/>";
    const auto& ring = std::get<TRingSegment>(geometry);
    return "<path d=\"" + RingPath(ring) + "\" " + fill + (ring.SweepDeg >= 360 ? " fill-rule=\"evenodd\"" : "") + "/>";
}

// rotate(angle, centre) for every frame, each shown for the frame time.
std::string Rotation(const TOrvoGifSettings& settings)
{
    const std::string centre = " " + std::to_string(settings.Size / 2) + " " + std::to_string(settings.Size / 2);
    const std::vector<int> starts = FrameStartDegs(settings);
    std::string values;
    for (const int start : starts)
        values += (values.empty() ? "" : ";") + std::to_string(start - starts.front()) + centre;
    return "<animateTransform attributeName=\"transform\" type=\"rotate\" calcMode=\"discrete\" values=\"" + values +
           "\" dur=\"" + std::to_string(static_cast<long long>(starts.size()) * settings.MSec) +
           "ms\" repeatCount=\"indefinite\"/>";
}

} // namespace

void WriteSvg(const TOrvoGifSettings& Settings, TStream& Stream)
{
    const std::string size = std::to_string(Settings.Size);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
                      "\" viewBox=\"0 0 " + size + " " + size + "\"" +
                      (Settings.Smooth ? "" : " shape-rendering=\"crispEdges\"") + ">\n";
    if (!Settings.Tran)
        svg += "<rect width=\"" + size + "\" height=\"" + size + "\" fill=\"" + FormatColour(Settings.Back) + "\"/>\n";
    svg += "<g>\n" + Rotation(Settings) + "\n";
    const int elementCount = TSpinnerDesigner::ElementCount(Settings.Deg, Settings.Pattern);
    const TColor fore = GetNearestColor(ColorToRGB(Settings.Fore));
    for (const TShape& shape : FrameShapes(Settings, FrameStartDegs(Settings).front(), elementCount)) {
        if (!Settings.Tran) {
            svg += ShapeElement(shape.Geometry, {FormatColour(shape.Colour), ""}) + "\n";
            continue;
        }
        // A shape of weight 0 is fully transparent and hides nothing.
        const std::string opacity = Number(shape.Weight);
        if (opacity != "0")
            svg += ShapeElement(shape.Geometry, {FormatColour(fore), opacity == "1" ? "" : opacity}) + "\n";
    }
    svg += "</g>\n</svg>\n";
    Stream.WriteBuffer(svg.data(), static_cast<int64_t>(svg.size()));
}

} // namespace spinnaroo
