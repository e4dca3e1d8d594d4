#pragma once
// The spinner as SVG markup, shared by the SVG file and the HTML snippet.
//
// The frame's centre is the origin of the view box. Each shape is written
// once, pointing right, and placed by a rotation; shapes alike are defined
// once and reused. The leading element's colour is the root's `color`, every
// shape is painted in currentColor and fades by opacity. A CSS animation turns
// the group by the rotation step every frame time, in steps, from the first
// frame on, and four times slower where the reader asks for reduced motion.
//
// Shapes that touch (the ring's pieces) are drawn as one solid outline under a
// mask of the pieces' weights, painted one over the next, so that no seam
// between two pieces lets the page through.
#include "designer/Settings.h"
#include "formats/VectorOptions.h"

#include <string>

namespace spinnaroo {

struct TSvgSpinner {
    // The class of the turning group, the animation and the prefix of every
    // id: the same drawing gets the same name, another drawing another one,
    // so that spinners inlined into one page never take each other's shapes.
    std::string Name;
    std::string Style;   // the CSS rules, for a <style> element
    std::string Content; // the background, the definitions and the turning group
};

// Who draws it: any SVG reader (the SVG file), or a browser (the HTML
// snippet), which also takes a CSS conic gradient as a mask: a fading ring is
// then a few stops rather than a mask piece for each of its segments.
enum class TSvgReader { Any, Browser };

TSvgSpinner BuildSvgSpinner(const TOrvoGifSettings& Settings, TSvgReader Reader = TSvgReader::Any);

// width, height, viewBox, color (unless the page's colour is taken) and the
// edge rendering of the root <svg>, each with a leading space.
std::string SvgRootAttributes(const TOrvoGifSettings& Settings, const TVectorOptions& Options);

// The label given, or "Loading".
std::string SpinnerLabel(const TVectorOptions& Options);

} // namespace spinnaroo
