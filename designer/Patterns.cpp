#include "designer/Patterns.h"

#include "designer/PatternShapes.h"
#include "platform/SameText.h"

#include <array>

namespace spinnaroo {

namespace {

using D = TSpinnerDesigner;

constexpr std::array<TPatternKind, 10> Kinds{{
    {0, "spokes", false, &D::DrawSpokes, SpokeShapes},
    {1, "spokes-half", true, &D::DrawSpokes, SpokeShapes},
    {2, "dots", false, &D::DrawDots, DotShapes},
    {3, "dots-half", true, &D::DrawDots, DotShapes},
    {4, "shrinking", false, &D::DrawShrinkingDots, ShrinkingDotShapes},
    {5, "shrinking-half", true, &D::DrawShrinkingDots, ShrinkingDotShapes},
    {6, "arcs", false, &D::DrawArcs, ArcShapes},
    {7, "arcs-half", true, &D::DrawArcs, ArcShapes},
    {8, "ring", false, &D::DrawRing, RingShapes},
    {9, "ring-half", true, &D::DrawRing, RingShapes},
}};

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

const TPatternKind* FindPattern(std::string_view Name)
{
    for (const TPatternKind& kind : Kinds)
        if (SameText(Name, kind.Name))
            return &kind;
    return nullptr;
}

int ElementsPerFrame(const TPatternKind& Pattern, int Deg)
{
    const int count = 360 / Deg;
    return Pattern.Half ? count / 2 : count;
}

} // namespace spinnaroo
