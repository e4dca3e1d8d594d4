/*
 * Holds the pattern table and resolves numbers and names to its rows. Lookup by number never
 * fails: numbers outside the table fall back to the ring rows. PaintedPattern also sends the
 * motions without a painter there, so its result always has a painter.
 */
#include "designer/Patterns.h"

#include "designer/MotionShapes.h"
#include "designer/PatternShapes.h"
#include "platform/SameText.h"

#include <array>

namespace spinnaroo {

namespace {

using D = TSpinnerDesigner;

// Row i must carry Number i, since PatternOf indexes by position and not by the Number field.
constexpr std::array<TPatternKind, 14> Kinds{{
    {0, "spokes", false, true, &D::DrawSpokes, SpokeShapes, SpokeThickness},
    {1, "spokes-half", true, true, &D::DrawSpokes, SpokeShapes, SpokeThickness},
    {2, "dots", false, true, &D::DrawDots, DotShapes, DotThickness},
    {3, "dots-half", true, true, &D::DrawDots, DotShapes, DotThickness},
    {4, "shrinking", false, true, &D::DrawShrinkingDots, ShrinkingDotShapes, ShrinkingDotThickness},
    {5, "shrinking-half", true, true, &D::DrawShrinkingDots, ShrinkingDotShapes, ShrinkingDotThickness},
    {6, "arcs", false, true, &D::DrawArcs, ArcShapes, BandThickness},
    {7, "arcs-half", true, true, &D::DrawArcs, ArcShapes, BandThickness},
    {8, "ring", false, true, &D::DrawRing, RingShapes, BandThickness},
    {9, "ring-half", true, true, &D::DrawRing, RingShapes, BandThickness},
    {10, "bounce", false, false, nullptr, BounceShapes, BounceThickness},
    {11, "pulse", false, false, nullptr, PulseShapes, PulseThickness},
    {12, "bars", false, false, nullptr, BarShapes, BarThickness},
    {13, "grow-arc", false, false, nullptr, GrowingArcShapes, BandThickness},
}};

// These must stay the ring rows if the table is reordered; both fallbacks return them.
constexpr const TPatternKind& FullRing = Kinds[8];
constexpr const TPatternKind& HalfRing = Kinds[9];

} // namespace

std::span<const TPatternKind> PatternKinds()
{
    return Kinds;
}

const TPatternKind& PatternOf(int Number)
{
    if (Number >= 0 && Number < static_cast<int>(Kinds.size()))
        return Kinds[static_cast<size_t>(Number)];
    // The remainder takes the sign of the number: only odd positive numbers are half.
    return Number % 2 == 1 ? HalfRing : FullRing;
}

const TPatternKind& PaintedPattern(int Number)
{
    const TPatternKind& pattern = PatternOf(Number);
    if (pattern.Painter)
        return pattern;
    // For example, pulse (11) is painted as ring-half and bars (12) as the full ring.
    return Number % 2 == 1 ? HalfRing : FullRing;
}

const TPatternKind* FindPattern(std::string_view Name)
{
    for (const TPatternKind& kind : Kinds)
        if (SameText(Name, kind.Name))
            return &kind;
    return nullptr;
}

int ElementsPerFrame(const TPatternKind& Pattern, int Deg)
{
    // For example, Deg 45 gives 8 elements, or 4 on a half pattern; Deg 30 gives 12, or 6.
    const int count = 360 / Deg;
    return Pattern.Half ? count / 2 : count;
}

} // namespace spinnaroo
