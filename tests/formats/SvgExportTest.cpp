// SVG and the HTML snippet read back with libxml2: the name screen readers
// get, the CSS turn by the step every frame time and its slower form under
// reduced motion, the colour written once on the root (or not at all), every
// shape in currentColor at its weight's opacity and placed where the first
// frame has it, ids and classes scoped to the drawing.
#include "designer/FrameShapes.h"
#include "designer/Patterns.h"
#include "designer/SpinnerDesigner.h"
#include "formats/SpinnerExport.h"
#include "formats/VectorShapes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <regex>

namespace spinnaroo::test {
namespace {

using TDocument = std::unique_ptr<xmlDoc, void (*)(xmlDoc*)>;

// XML_PARSE_NONET keeps the parser off the network. The unique_ptr frees the document with
// xmlFreeDoc and holds null when parsing fails.
TDocument Parse(const std::string& text)
{
    return {xmlReadMemory(text.data(), static_cast<int>(text.size()), "spinner.xml", nullptr, XML_PARSE_NONET),
            xmlFreeDoc};
}

// Returns an empty string both for a missing attribute and for an empty one. Use HasAttribute to
// tell them apart.
std::string Attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool HasAttribute(xmlNode* node, const char* name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

std::string Name(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// xmlNodeGetContent joins the text of the node and all its descendants. The copy it returns is
// freed with xmlFree.
std::string Text(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

// Keeps only element children, skipping text, comment and other node types.
std::vector<xmlNode*> Elements(xmlNode* parent)
{
    std::vector<xmlNode*> elements;
    for (xmlNode* node = parent->children; node != nullptr; node = node->next)
        if (node->type == XML_ELEMENT_NODE)
            elements.push_back(node);
    return elements;
}

// Every element under `parent`, depth first.
void Descendants(xmlNode* parent, std::vector<xmlNode*>& all)
{
    for (xmlNode* child : Elements(parent)) {
        all.push_back(child);
        Descendants(child, all);
    }
}

// Returns the first direct child with that name, or null when there is none.
xmlNode* Child(xmlNode* parent, const std::string& name)
{
    for (xmlNode* child : Elements(parent))
        if (Name(child) == name)
            return child;
    return nullptr;
}

// Returns the whole stream as text, bytes unchanged.
std::string Saved(const TOrvoGifSettings& settings, TOutputFormat format, const TVectorOptions& options = {})
{
    TMemoryStream stream;
    SaveSpinnerToStream(settings, format, stream, {}, DefaultWebpEffort, options);
    return {reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size())};
}

double Angle(xmlNode* node)
{
    // A missing transform means no rotation. Otherwise it must be exactly one rotate(n).
    const std::string transform = Attribute(node, "transform");
    if (transform.empty())
        return 0;
    std::smatch match;
    EXPECT_TRUE(std::regex_match(transform, match, std::regex(R"(rotate\((-?[0-9.]+)\))"))) << transform;
    return std::stod(match[1]);
}

// A missing opacity means full opacity.
double Opacity(xmlNode* node)
{
    const std::string opacity = Attribute(node, "opacity");
    return opacity.empty() ? 1 : std::stod(opacity);
}

// The angle of a shape's defining point around the frame's centre.
double ShapeAngle(const TShape& shape, double centre)
{
    TPointF point;
    if (const auto* band = std::get_if<TBand>(&shape.Geometry))
        point = band->From;
    else if (const auto* disk = std::get_if<TDisk>(&shape.Geometry))
        point = disk->Centre;
    else
        return std::get<TRingSegment>(shape.Geometry).StartDeg;
    return std::atan2(point.Y - centre, point.X - centre) / std::numbers::pi * 180;
}

// std::remainder folds the difference into [-180, 180], so 359 and 1 are 2 degrees apart.
double AngleApart(double a, double b) { return std::abs(std::remainder(a - b, 360)); }

struct TWebCase {
    TOrvoGifSettings Settings;
    TVectorOptions Options;
};

// Parameterised over TWebCase: settings plus vector options, given as CurrentColour and then
// Label.
class SvgExportTest : public ::testing::TestWithParam<TWebCase> {};

TEST_P(SvgExportTest, NamedTurnedByCssAndPaintedInCurrentColor)
{
    const auto& [settings, options] = GetParam();
    const std::string text = Saved(settings, ofSvg, options);
    const TDocument document = Parse(text);
    ASSERT_NE(document, nullptr);
    xmlNode* svg = xmlDocGetRootElement(document.get());
    ASSERT_EQ(Name(svg), "svg");
    ASSERT_NE(svg->ns, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(svg->ns->href), "http://www.w3.org/2000/svg");
    const std::string size = std::to_string(settings.Size);
    // Integer division: a Size of 33 gives an origin of -16 and a viewBox of "-16 -16 33 33".
    const std::string origin = std::to_string(-(settings.Size / 2));
    EXPECT_EQ(Attribute(svg, "width"), size);
    EXPECT_EQ(Attribute(svg, "height"), size);
    EXPECT_EQ(Attribute(svg, "viewBox"), origin + " " + origin + " " + size + " " + size);
    EXPECT_EQ(Attribute(svg, "shape-rendering"), settings.Smooth ? "" : "crispEdges");
    EXPECT_EQ(Attribute(svg, "role"), "img");
    ASSERT_NE(Child(svg, "title"), nullptr);
    EXPECT_EQ(Text(Child(svg, "title")), options.Label.empty() ? "Loading" : options.Label);
    // The color attribute is written only when the page's currentColor is not used.
    EXPECT_EQ(HasAttribute(svg, "color"), !options.CurrentColour);

    // The turn: N steps of the rotation step, N frame times long; four times longer under reduced motion.
    ASSERT_NE(Child(svg, "style"), nullptr);
    const std::string style = Text(Child(svg, "style"));
    // For example, 12 frames at 75 ms give 900ms, and 3600ms under reduced motion.
    const int frames = static_cast<int>(FrameStartDegs(settings).size());
    const std::string duration = std::to_string(frames * settings.MSec) + "ms";
    std::smatch rule;
    // The \1 backreference requires the animation name to equal the class name, which lets the
    // keyframes and media rules below be found by that name.
    ASSERT_TRUE(std::regex_search(style, rule, std::regex(R"(\.([a-z0-9]+)\{animation:\1 ([0-9]+ms) steps\(([0-9]+)\) infinite\})")))
        << style;
    const std::string name = rule[1];
    EXPECT_EQ(rule[2], duration);
    EXPECT_EQ(std::stoi(rule[3]), frames);
    EXPECT_NE(style.find("@keyframes " + name + "{to{transform:rotate(1turn)}}"), std::string::npos) << style;
    EXPECT_NE(style.find("@media(prefers-reduced-motion:reduce){." + name + "{animation-duration:" +
                         std::to_string(4 * frames * settings.MSec) + "ms}}"),
              std::string::npos)
        << style;

    std::vector<xmlNode*> all;
    Descendants(svg, all);
    xmlNode* group = nullptr;
    xmlNode* mask = nullptr;
    std::map<std::string, xmlNode*> ids;
    // group and mask keep the last matching element in preorder.
    for (xmlNode* node : all) {
        if (Attribute(node, "class") == name)
            group = node;
        if (Name(node) == "mask")
            mask = node;
        if (HasAttribute(node, "id")) {
            EXPECT_TRUE(Attribute(node, "id").starts_with(name)) << "ids are scoped to the drawing";
            ids[Attribute(node, "id")] = node;
        }
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Attribute(group, "transform"), "") << "the animation sets the transform";

    // No colour but currentColor outside the mask's greys and the background.
    std::vector<xmlNode*> masked;
    if (mask != nullptr)
        Descendants(mask, masked);
    // Greys inside the mask are skipped. Outside it, only the background rect of an opaque spinner
    // may carry a fill colour of its own.
    for (xmlNode* node : all) {
        if (std::find(masked.begin(), masked.end(), node) != masked.end())
            continue;
        for (const char* paint : {"fill", "stroke"}) {
            const std::string value = Attribute(node, paint);
            if (value.empty() || value == "currentColor" || value == "none")
                continue;
            EXPECT_TRUE(Name(node) == "rect" && !settings.Tran && std::string(paint) == "fill")
                << Name(node) << " " << paint << "=" << value;
        }
    }
    xmlNode* rect = Child(svg, "rect");
    // The background rect exists exactly when the spinner is opaque.
    ASSERT_EQ(rect != nullptr, !settings.Tran);
    if (rect != nullptr) {
        EXPECT_EQ(Attribute(rect, "width"), size);
    }

    // The first frame's shapes, each at its angle; without a mask each fades by its opacity.
    const TShapeList shapes = RevolutionShapes(settings).front();
    const double centre = settings.Size / 2;
    if (mask == nullptr) {
        // Shapes with weight below 0.005 are expected to be left out. The drawn elements match the
        // remaining shapes one to one, with opacity within 0.005.
        std::vector<const TShape*> shown;
        for (const TShape& shape : shapes)
            if (shape.Weight >= 0.005)
                shown.push_back(&shape);
        const std::vector<xmlNode*> drawn = Elements(group);
        ASSERT_EQ(drawn.size(), shown.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE("shape " + std::to_string(i));
            EXPECT_NEAR(Opacity(drawn[i]), shown[i]->Weight, 0.005);
            EXPECT_LT(AngleApart(Angle(drawn[i]), ShapeAngle(*shown[i], centre)), 0.01);
            if (Name(drawn[i]) == "use") {
                // href has the form "#id", so dropping the first character must give an id defined
                // in the document.
                EXPECT_TRUE(ids.contains(Attribute(drawn[i], "href").substr(1)));
            }
        }
    } else {
        // One mask piece a shape, in the shapes' order, grey by weight.
        const std::vector<xmlNode*> pieces = Elements(mask);
        ASSERT_EQ(pieces.size(), shapes.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE("mask piece " + std::to_string(i));
            const std::string grey = Attribute(pieces[i], "fill");
            // A fill of the form "#rgb" is read from its last digit and scaled by 17, so "#888"
            // gives 136 (0.533). A fill of the form "#rrggbb" is read from its last pair. A
            // missing fill counts as 0.
            const long level = grey.empty() ? 0 : std::strtol(grey.substr(grey.size() == 4 ? 3 : 5).c_str(), nullptr, 16);
            EXPECT_NEAR((grey.size() == 4 ? level * 17 : level) / 255.0, shapes[i].Weight, 0.003);
            EXPECT_LT(AngleApart(Angle(pieces[i]), ShapeAngle(shapes[i], centre)), 0.01);
        }
    }
}

// The second case's label mixes non-ASCII text with & and < so that the title must survive
// escaping and come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Settings, SvgExportTest,
    ::testing::Values(TWebCase{{32, 75, 30, 0, clBlack, true, clWhite, 0}, {}},
                      TWebCase{{33, 100, 45, 1, clNavy, false, clYellow, 0, true}, {false, "読み込み中 & <more>"}},
                      TWebCase{{40, 75, 60, 2, 0x0080FF, true, clNavy, 0, true}, {true, ""}},
                      TWebCase{{24, 75, 30, 5, clMedGray, false, clCream, 0}, {}},
                      TWebCase{{64, 50, 30, 6, clBlue, true, clYellow, 0}, {true, "Busy"}},
                      TWebCase{{48, 75, 45, 7, clFuchsia, false, clAqua, 0}, {}},
                      TWebCase{{50, 75, 30, 8, clBlack, true, clWhite, 0, true}, {}},
                      TWebCase{{20, 1000, 60, 9, clTeal, false, clSilver, 0}, {true, ""}}));

// The group of the drawing's class and the CSS rules of the drawing.
struct TDrawnSvg {
    // Text of the root's style element.
    std::string Style;
    // Class of Group, empty when there is no Group.
    std::string Name;
    // The last element with a class attribute, in preorder.
    xmlNode* Group = nullptr;
    // Every element under the root, in preorder.
    std::vector<xmlNode*> All;
};

// The root must have a style child, since Text dereferences the node it is given.
TDrawnSvg Drawn(xmlDoc* document)
{
    TDrawnSvg drawn;
    xmlNode* svg = xmlDocGetRootElement(document);
    drawn.Style = Text(Child(svg, "style"));
    Descendants(svg, drawn.All);
    for (xmlNode* node : drawn.All)
        if (HasAttribute(node, "class"))
            drawn.Group = node;
    drawn.Name = drawn.Group == nullptr ? "" : Attribute(drawn.Group, "class");
    return drawn;
}

// A motion that is not a rotation draws every frame in a group (or an element) of its own,
// shown by CSS in its step of the cycle only: no script, no SMIL.
TEST(SvgMotionTest, EveryFrameIsShownInItsStep)
{
    // Four non-rotating motions, each tested both exact and smooth.
    for (const char* motion : {"bounce", "pulse", "bars", "grow-arc"})
        for (const bool smooth : {false, true}) {
            SCOPED_TRACE(std::string(motion) + (smooth ? " smooth" : " exact"));
            // Seven frames of 80 ms give the 560ms cycle. Frame k is delayed by k*80ms and shows
            // for 1/7 of the cycle, which is 14.2857%. Reduced motion makes all of it four times
            // slower: 2240ms and 320ms.
            TOrvoGifSettings settings{40, 80, 30, 0, clNavy, true, clWhite, 0, smooth};
            settings.Pattern = FindPattern(motion)->Number;
            settings.Frames = 7;
            settings.Caps = ckRound;
            const std::string text = Saved(settings, ofSvg);
            const TDocument document = Parse(text);
            ASSERT_NE(document, nullptr);
            const TDrawnSvg drawn = Drawn(document.get());
            ASSERT_NE(drawn.Group, nullptr);
            const std::string& n = drawn.Name;
            EXPECT_EQ(drawn.Style, "." + n + ">*{opacity:0;animation:" + n +
                                       " 560ms step-end calc(var(--k)*80ms) infinite}"
                                       "@keyframes " + n + "{0%{opacity:1}14.2857%,to{opacity:0}}"
                                       "@media(prefers-reduced-motion:reduce){." + n +
                                       ">*{animation-duration:2240ms;animation-delay:calc(var(--k)*320ms)}}");
            EXPECT_EQ(text.find("script"), std::string::npos);
            EXPECT_EQ(text.find("animate"), std::string::npos);
            const std::vector<TShapeList> frames = RevolutionShapes(settings);
            const std::vector<xmlNode*> groups = Elements(drawn.Group);
            ASSERT_EQ(groups.size(), frames.size());
            for (size_t k = 0; k < groups.size(); ++k) {
                // --k feeds the animation delay through var(--k), so each frame appears in its own
                // step.
                EXPECT_EQ(Attribute(groups[k], "style"), "--k:" + std::to_string(k));
                size_t shown = 0;
                // Only shapes of weight 0.005 or more are expected in the output.
                for (const TShape& shape : VectorShapes(frames[k]))
                    shown += shape.Weight >= 0.005 ? 1 : 0;
                // Shapes a pen draws share paths: one subpath each. A frame of
                // one element is that element.
                std::vector<xmlNode*> pieces;
                if (Name(groups[k]) == "g")
                    Descendants(groups[k], pieces);
                else
                    pieces.push_back(groups[k]);
                size_t drawnShapes = 0;
                for (xmlNode* piece : pieces) {
                    // Each M in path data starts one subpath, counted as one shape. Any element
                    // that is not a path counts as a single shape.
                    const std::string data = Name(piece) == "path" ? Attribute(piece, "d") : "M";
                    drawnShapes += static_cast<size_t>(std::count(data.begin(), data.end(), 'M'));
                }
                EXPECT_EQ(drawnShapes, shown) << "frame " << k;
            }
        }
}

TEST(SvgRotationTest, TheCountSetsTheStepsAndReverseTurnsBack)
{
    // Count 9 at 75 ms gives 675ms in steps(9), and Reverse turns the other way, rotate(-1turn).
    TOrvoGifSettings settings{32, 75, 30, 0, clBlack, true, clWhite, 0, true};
    settings.Count = 9;
    settings.Reverse = true;
    const TDocument document = Parse(Saved(settings, ofSvg));
    ASSERT_NE(document, nullptr);
    const TDrawnSvg drawn = Drawn(document.get());
    const std::string& n = drawn.Name;
    EXPECT_NE(drawn.Style.find("." + n + "{animation:" + n + " 675ms steps(9) infinite}@keyframes " + n +
                               "{to{transform:rotate(-1turn)}}"),
              std::string::npos)
        << drawn.Style;
    // The first frame drawn as the mirrored forward one: the leading spoke at -90 degrees, the others after it anticlockwise.
    std::vector<TShape> shown;
    const std::vector<TShapeList> frames = RevolutionShapes(settings);
    for (const TShape& shape : frames.front())
        if (shape.Weight >= 0.005)
            shown.push_back(shape);
    const std::vector<xmlNode*> pieces = Elements(drawn.Group);
    ASSERT_EQ(pieces.size(), shown.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_LT(AngleApart(Angle(pieces[i]), ShapeAngle(shown[i], 16)), 0.01) << i;
    // With 9 steps the spokes are 40 degrees apart, so the last piece sits at -90 and the one
    // before it at -50.
    EXPECT_LT(AngleApart(Angle(pieces.back()), -90), 0.01);
    EXPECT_LT(AngleApart(Angle(pieces[pieces.size() - 2]), -90 + 40), 0.01);
}

// Each shape lies on a copy of itself in the fade colour, so that its weight's
// opacity of currentColor shows the ramp's colour; weight 0 shows the fade colour.
TEST(SvgColourTest, AFadeColourLiesUnderEveryShape)
{
    for (const int pattern : {0, 2, 8}) {
        SCOPED_TRACE(pattern);
        // The fade colour clTeal is written as #008080, which the under lambda looks for.
        TOrvoGifSettings settings{32, 75, 45, pattern, clNavy, true, clWhite, 0, true};
        settings.Fade = clTeal;
        const std::string text = Saved(settings, ofSvg);
        const TDocument document = Parse(text);
        ASSERT_NE(document, nullptr);
        const TDrawnSvg drawn = Drawn(document.get());
        const TShapeList shapes = RevolutionShapes(settings).front();
        const auto under = [](xmlNode* node) {
            return Attribute(node, "fill") == "#008080" || Attribute(node, "stroke") == "#008080";
        };
        // For the ring, the fade-coloured elements directly in the group must be as many as the
        // pieces of the masked group.
        if (pattern == 8) {
            // Each run of the ring's pieces lies on its outline in the fade colour, outside the mask.
            std::vector<xmlNode*> masked;
            for (xmlNode* node : Elements(drawn.Group))
                if (HasAttribute(node, "mask"))
                    masked = Elements(node);
            ASSERT_FALSE(masked.empty());
            const std::vector<xmlNode*> pieces = Elements(drawn.Group);
            EXPECT_EQ(static_cast<size_t>(std::count_if(pieces.begin(), pieces.end(), under)), masked.size());
            continue;
        }
        // Every shape in the fade colour, each shown one followed by its currentColor copy.
        const std::vector<xmlNode*> pieces = Elements(drawn.Group);
        EXPECT_EQ(static_cast<size_t>(std::count_if(pieces.begin(), pieces.end(), under)), shapes.size());
        // Every currentColor piece must directly follow its fade-coloured copy and carry the same
        // transform.
        for (size_t i = 0; i < pieces.size(); ++i)
            if (!under(pieces[i])) {
                ASSERT_GT(i, 0u);
                EXPECT_TRUE(under(pieces[i - 1]));
                EXPECT_EQ(Attribute(pieces[i], "transform"), Attribute(pieces[i - 1], "transform"));
            }
    }
}

TEST(SvgColourTest, TheForeColourIsWrittenOnceOnTheRoot)
{
    // Navy appears as #000080 exactly once in the text, since find and rfind agree.
    const std::string text = Saved({32, 75, 30, 8, clNavy, false, clYellow, 0, true}, ofSvg);
    const TDocument document = Parse(text);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Attribute(xmlDocGetRootElement(document.get()), "color"), "#000080");
    EXPECT_EQ(text.find("#000080"), text.rfind("#000080"));
}

TEST(SvgNamesTest, TheSameDrawingGetsTheSameNameAndAnotherOneAnother)
{
    const TOrvoGifSettings ring{32, 75, 30, 8, clBlack, true, clWhite, 0, true};
    TOrvoGifSettings slower = ring;
    slower.MSec = 80;
    TOrvoGifSettings dots = ring;
    dots.Pattern = 2;
    const auto nameOf = [](const std::string& text) {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(text, match, std::regex(R"x(class="([a-z0-9]+)")x")));
        return match[1].str();
    };
    // Output is byte-for-byte identical for equal settings.
    EXPECT_EQ(Saved(ring, ofSvg), Saved(ring, ofSvg));
    EXPECT_NE(nameOf(Saved(ring, ofSvg)), nameOf(Saved(slower, ofSvg)));
    EXPECT_NE(nameOf(Saved(ring, ofSvg)), nameOf(Saved(dots, ofSvg)));
}

TEST(SvgColourTest, PixelFormatsRefuseTheColourOfThePage)
{
    // Passing CurrentColour to the GIF, APNG or WebP format must throw.
    for (const TOutputFormat format : {ofGif, ofApng, ofWebp}) {
        TMemoryStream stream;
        EXPECT_THROW(SaveSpinnerToStream(DefaultSettings, format, stream, {}, DefaultWebpEffort, {true, ""}), EInvalidGraphicOperation)
            << OutputFormatName(format);
    }
}

class HtmlSnippetTest : public ::testing::TestWithParam<TWebCase> {};

TEST_P(HtmlSnippetTest, IsAStatusWithHiddenTextAndTheSvgInline)
{
    const auto& [settings, options] = GetParam();
    const std::string text = Saved(settings, ofHtml, options);
    // The snippet must contain no script element.
    EXPECT_EQ(text.find("<script"), std::string::npos);
    const TDocument document = Parse(text);
    ASSERT_NE(document, nullptr);
    xmlNode* wrapper = xmlDocGetRootElement(document.get());
    ASSERT_EQ(Name(wrapper), "div");
    EXPECT_EQ(Attribute(wrapper, "role"), "status");
    const std::string scope = Attribute(wrapper, "class");
    xmlNode* svg = Child(wrapper, "svg");
    ASSERT_NE(svg, nullptr);
    // The span text names the status, so the inline SVG is hidden from screen readers.
    EXPECT_EQ(Attribute(svg, "aria-hidden"), "true") << "the status text names it";
    EXPECT_EQ(HasAttribute(svg, "color"), !options.CurrentColour);
    xmlNode* span = Child(wrapper, "span");
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(Text(span), options.Label.empty() ? "Loading\u2026" : options.Label);
    // Every rule is scoped by the drawing's name.
    const std::string style = Text(Child(svg, "style"));
    // The drawing's name is the wrapper class up to its first '-'.
    const std::string name = scope.substr(0, scope.find('-'));
    std::string rest = style;
    // Strips, in order, the keyframes blocks, the @media openers, the "}}" closers and the rules
    // whose selector starts with the drawing's class. Anything left over is a rule not scoped by
    // the name.
    for (const std::regex& rule : {std::regex("@keyframes " + name + R"(\{[^}]*\}\})"), std::regex(R"(@media[^{]*\{)"),
                                  std::regex(R"(\}\})"), std::regex(R"(\.)" + name + R"([^{]*\{[^}]*\})")})
        rest = std::regex_replace(rest, rule, "");
    EXPECT_EQ(rest, "") << style;
    EXPECT_NE(style.find("prefers-reduced-motion:reduce"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Settings, HtmlSnippetTest,
                         ::testing::Values(TWebCase{{32, 75, 30, 0, clBlack, true, clWhite, 0}, {}},
                                           TWebCase{{48, 75, 45, 3, clNavy, false, clCream, 0, true}, {true, "お待ちください"}},
                                           TWebCase{{64, 75, 30, 8, clBlack, true, clWhite, 0, true}, {false, "<Busy>"}}));

// The rings too: the fade of their 72 (or 36) steps is a conic gradient of a few stops.
TEST(HtmlSnippetTest, StaysUnderTwoThousandBytes)
{
    // All ten patterns at 16 and 512 pixels, exact and smooth, must each stay within 2000 bytes.
    for (int pattern = 0; pattern < 10; ++pattern)
        for (const int size : {16, 512})
            for (const bool smooth : {false, true}) {
                const TOrvoGifSettings settings{size, 75, 30, pattern, clNavy, false, clWhite, 0, smooth};
                EXPECT_LE(Saved(settings, ofHtml).size(), 2000u) << "pattern " << pattern << " size " << size;
            }
}

} // namespace
} // namespace spinnaroo::test
