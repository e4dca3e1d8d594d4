/*
 * Reduces the added options to the values the shape builders and CreateGif consult. These are the
 * step angle, the fade colour, whether the painters draw, and the thickness after the pattern's
 * limit.
 */
#include "designer/ElementSizes.h"

#include "designer/Patterns.h"

#include <algorithm>

namespace spinnaroo {

double StepDeg(const TOrvoGifSettings& Settings)
{
    return Settings.Count > 0 ? 360.0 / Settings.Count : Settings.Deg;
}

TColor FadeTarget(const TOrvoGifSettings& Settings)
{
    return Settings.Fade == clNone ? Settings.Back : Settings.Fade;
}

bool PaintersDraw(const TOrvoGifSettings& Settings)
{
    return PatternOf(Settings.Pattern).Painter != nullptr && Settings.Count == 0 && Settings.Thickness == 1 &&
           Settings.Caps == ckFlat && !Settings.Reverse && Settings.Fade == clNone;
}

TDrawnThickness DrawnThickness(const TOrvoGifSettings& Settings)
{
    const TPatternKind& pattern = PatternOf(Settings.Pattern);
    const TThicknessLimit limit = pattern.MaxThickness(Settings);
    // The seed's own steps keep the painters' sizes, whatever the limit says.
    const double floor = Settings.Count == 0 && pattern.Painter ? 1.0 : 0.0;
    const double largest = std::max(limit.Factor, floor);
    if (Settings.Thickness <= largest)
        return {Settings.Thickness, false, {}};
    return {largest, true, limit.Reason};
}

} // namespace spinnaroo
