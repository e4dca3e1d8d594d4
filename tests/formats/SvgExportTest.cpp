// SVG read back with libxml2: the size and viewBox, a discrete rotation by the
// step every frame time that loops for ever, and the first frame's shapes with
// their colours and opacities; each frame of the revolution is the first one
// turned by the animation's angle.
#include "designer/FrameShapes.h"
#include "designer/SpinnerDesigner.h"
#include "formats/SpinnerExport.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

namespace spinnaroo::test {
namespace {

std::string Attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

double NumberAttribute(xmlNode* node, const char* name)
{
    const std::string text = Attribute(node, name);
    EXPECT_FALSE(text.empty()) << name;
    return std::strtod(text.c_str(), nullptr);
}

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> numbers;
    const char* at = text.c_str();
    while (*at != '\0') {
        char* end = nullptr;
        const double value = std::strtod(at, &end);
        if (end == at)
            ++at;
        else {
            numbers.push_back(value);
            at = end;
        }
    }
    return numbers;
}

std::vector<xmlNode*> Elements(xmlNode* parent)
{
    std::vector<xmlNode*> elements;
    for (xmlNode* node = parent->children; node != nullptr; node = node->next)
        if (node->type == XML_ELEMENT_NODE)
            elements.push_back(node);
    return elements;
}

std::string Name(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

TPointF Rotated(const TPointF& point, double degrees, double centre)
{
    const double r = degrees / 180 * std::numbers::pi;
    const double x = point.X - centre;
    const double y = point.Y - centre;
    return {centre + x * std::cos(r) - y * std::sin(r), centre + x * std::sin(r) + y * std::cos(r)};
}

TPointF OnCircle(const TRingSegment& ring, double radius, double degrees)
{
    const double r = degrees / 180 * std::numbers::pi;
    return {ring.Centre.X + radius * std::cos(r), ring.Centre.Y + radius * std::sin(r)};
}

constexpr double Tolerance = 0.005; // the file keeps hundredths

// The element's geometry and paint against the shape's.
void ExpectShape(xmlNode* node, const TShape& shape, const TOrvoGifSettings& settings)
{
    const std::string colour = settings.Tran ? FormatColour(settings.Fore) : FormatColour(shape.Colour);
    const double opacity = settings.Tran ? shape.Weight : 1;
    if (const auto* band = std::get_if<TBand>(&shape.Geometry)) {
        ASSERT_EQ(Name(node), "line");
        EXPECT_NEAR(NumberAttribute(node, "x1"), band->From.X, Tolerance);
        EXPECT_NEAR(NumberAttribute(node, "y1"), band->From.Y, Tolerance);
        EXPECT_NEAR(NumberAttribute(node, "x2"), band->To.X, Tolerance);
        EXPECT_NEAR(NumberAttribute(node, "y2"), band->To.Y, Tolerance);
        EXPECT_NEAR(NumberAttribute(node, "stroke-width"), band->Width, Tolerance);
        EXPECT_EQ(Attribute(node, "stroke"), colour);
        const std::string strokeOpacity = Attribute(node, "stroke-opacity");
        EXPECT_NEAR(strokeOpacity.empty() ? 1 : std::stod(strokeOpacity), opacity, Tolerance);
        return;
    }
    EXPECT_EQ(Attribute(node, "fill"), colour);
    const std::string fillOpacity = Attribute(node, "fill-opacity");
    EXPECT_NEAR(fillOpacity.empty() ? 1 : std::stod(fillOpacity), opacity, Tolerance);
    if (const auto* disk = std::get_if<TDisk>(&shape.Geometry)) {
        ASSERT_EQ(Name(node), "circle");
        EXPECT_NEAR(NumberAttribute(node, "cx"), disk->Centre.X, Tolerance);
        EXPECT_NEAR(NumberAttribute(node, "cy"), disk->Centre.Y, Tolerance);
        EXPECT_NEAR(NumberAttribute(node, "r"), disk->Radius, Tolerance);
        return;
    }
    // M outer start, A to outer end (clockwise), L inner end, A back to inner start.
    const auto& ring = std::get<TRingSegment>(shape.Geometry);
    ASSERT_EQ(Name(node), "path");
    const std::vector<double> n = Numbers(Attribute(node, "d"));
    const double end = ring.StartDeg + ring.SweepDeg;
    const TPointF points[] = {OnCircle(ring, ring.OuterRadius, ring.StartDeg), OnCircle(ring, ring.OuterRadius, end),
                              OnCircle(ring, ring.InnerRadius, end), OnCircle(ring, ring.InnerRadius, ring.StartDeg)};
    ASSERT_EQ(n.size(), 2u + 7 + 2 + 7);
    const size_t at[] = {0, 7, 9, 16};
    for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(n[at[p]], points[p].X, Tolerance) << "point " << p;
        EXPECT_NEAR(n[at[p] + 1], points[p].Y, Tolerance) << "point " << p;
    }
    EXPECT_NEAR(n[2], ring.OuterRadius, Tolerance);
    EXPECT_EQ(n[6], 1) << "outer arc clockwise";
    EXPECT_NEAR(n[11], ring.InnerRadius, Tolerance);
    EXPECT_EQ(n[15], 0) << "inner arc back";
}

// Frame k is frame 0 turned by k steps about the centre.
void ExpectTurned(const TShape& first, const TShape& frame, double degrees, double centre)
{
    const auto near = [](const TPointF& a, const TPointF& b) { return std::hypot(a.X - b.X, a.Y - b.Y) < 1e-6; };
    if (const auto* band = std::get_if<TBand>(&first.Geometry)) {
        const auto& turned = std::get<TBand>(frame.Geometry);
        EXPECT_TRUE(near(Rotated(band->From, degrees, centre), turned.From));
        EXPECT_TRUE(near(Rotated(band->To, degrees, centre), turned.To));
    } else if (const auto* disk = std::get_if<TDisk>(&first.Geometry)) {
        EXPECT_TRUE(near(Rotated(disk->Centre, degrees, centre), std::get<TDisk>(frame.Geometry).Centre));
    } else {
        const auto& ring = std::get<TRingSegment>(first.Geometry);
        EXPECT_NEAR(std::remainder(ring.StartDeg + degrees - std::get<TRingSegment>(frame.Geometry).StartDeg, 360), 0,
                    1e-9);
    }
    EXPECT_EQ(first.Colour, frame.Colour);
}

class SvgExportTest : public ::testing::TestWithParam<TOrvoGifSettings> {};

TEST_P(SvgExportTest, HoldsTheFirstFrameTurnedByTheStepEveryFrameTime)
{
    const TOrvoGifSettings& settings = GetParam();
    TMemoryStream stream;
    SaveSpinnerToStream(settings, ofSvg, stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    EXPECT_LT(bytes.size(), 16000u); // a few KB
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
        xmlReadMemory(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), "spinner.svg",
                      nullptr, XML_PARSE_NONET),
        xmlFreeDoc);
    ASSERT_NE(document, nullptr);
    xmlNode* svg = xmlDocGetRootElement(document.get());
    ASSERT_EQ(Name(svg), "svg");
    ASSERT_NE(svg->ns, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(svg->ns->href), "http://www.w3.org/2000/svg");
    const std::string size = std::to_string(settings.Size);
    EXPECT_EQ(Attribute(svg, "width"), size);
    EXPECT_EQ(Attribute(svg, "height"), size);
    EXPECT_EQ(Attribute(svg, "viewBox"), "0 0 " + size + " " + size);
    EXPECT_EQ(Attribute(svg, "shape-rendering"), settings.Smooth ? "" : "crispEdges");

    std::vector<xmlNode*> top = Elements(svg);
    if (!settings.Tran) {
        ASSERT_EQ(Name(top.front()), "rect");
        EXPECT_EQ(Attribute(top.front(), "fill"), FormatColour(settings.Back));
        EXPECT_EQ(Attribute(top.front(), "width"), size);
        top.erase(top.begin());
    }
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(Name(top[0]), "g");
    std::vector<xmlNode*> children = Elements(top[0]);
    ASSERT_FALSE(children.empty());
    xmlNode* animation = children.front();
    children.erase(children.begin());
    ASSERT_EQ(Name(animation), "animateTransform");
    EXPECT_EQ(Attribute(animation, "attributeName"), "transform");
    EXPECT_EQ(Attribute(animation, "type"), "rotate");
    EXPECT_EQ(Attribute(animation, "calcMode"), "discrete");
    EXPECT_EQ(Attribute(animation, "repeatCount"), "indefinite");
    const int frameCount = 360 / settings.Deg;
    EXPECT_EQ(Attribute(animation, "dur"), std::to_string(frameCount * settings.MSec) + "ms");
    const std::vector<double> values = Numbers(Attribute(animation, "values"));
    ASSERT_EQ(values.size(), static_cast<size_t>(frameCount * 3));
    const double centre = settings.Size / 2;

    const std::vector<TShapeList> revolution = RevolutionShapes(settings);
    ASSERT_EQ(static_cast<int>(revolution.size()), frameCount);
    std::vector<const TShape*> drawn;
    for (const TShape& shape : revolution.front())
        if (!settings.Tran || shape.Weight >= 0.005)
            drawn.push_back(&shape);
    ASSERT_EQ(children.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        ExpectShape(children[i], *drawn[i], settings);
    }
    for (int k = 0; k < frameCount; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(values[static_cast<size_t>(k) * 3], k * settings.Deg);
        EXPECT_EQ(values[static_cast<size_t>(k) * 3 + 1], centre);
        EXPECT_EQ(values[static_cast<size_t>(k) * 3 + 2], centre);
        ASSERT_EQ(revolution[static_cast<size_t>(k)].size(), revolution.front().size());
        for (size_t i = 0; i < revolution.front().size(); ++i)
            ExpectTurned(revolution.front()[i], revolution[static_cast<size_t>(k)][i], k * settings.Deg, centre);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SvgExportTest,
    ::testing::Values(TOrvoGifSettings{32, 75, 30, 0, clBlack, true, clWhite, 0},
                      TOrvoGifSettings{33, 100, 45, 1, clNavy, false, clYellow, 0, true},
                      TOrvoGifSettings{40, 75, 60, 2, 0x0080FF, true, clNavy, 0, true},
                      TOrvoGifSettings{24, 75, 30, 5, clMedGray, false, clCream, 0},
                      TOrvoGifSettings{64, 50, 30, 6, clBlue, true, clYellow, 0},
                      TOrvoGifSettings{48, 75, 45, 7, clFuchsia, false, clAqua, 0},
                      TOrvoGifSettings{50, 75, 30, 8, clBlack, true, clWhite, 0, true},
                      TOrvoGifSettings{20, 1000, 60, 9, clTeal, false, clSilver, 0}));

} // namespace
} // namespace spinnaroo::test
