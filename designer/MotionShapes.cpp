#include "designer/MotionShapes.h"

#include "designer/ElementGeometry.h"
#include "designer/ElementSizes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spinnaroo {

namespace {

constexpr double kPi = std::numbers::pi;

// 0 at 0 and 1, 1 at 0.5, with zero slope at both ends: a wave that rises
// and falls once a cycle and repeats without a seam.
double Wave(double phase)
{
    return (1 - std::cos(2 * kPi * phase)) / 2;
}

// Smoothstep: 0 to 1 with zero slope at both ends.
double Ease(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double Thickness(const TOrvoGifSettings& settings)
{
    return DrawnThickness(settings).Factor;
}

// Bounce: dots 0.6 of the half size apart, resting 0.2 below the centre and
// rising 0.5; radius 0.18 of the half size at thickness 1.
constexpr int kBounceDots = 3;
constexpr double kBounceSpacing = 0.6;
constexpr double kBounceRest = 0.2;
constexpr double kBounceRise = 0.5;
constexpr double kBounceRadius = 0.18;

// Pulse: grows from 0.1 to 0.9 of the half size.
constexpr double kPulseSmallest = 0.1;
constexpr double kPulseLargest = 0.9;

// Bars: five 0.2 of the half size wide and 0.38 apart, from 0.5 to 1.7 long.
constexpr int kBars = 5;
constexpr double kBarSpacing = 0.38;
constexpr double kBarWidth = 0.2;
constexpr double kBarShortest = 0.5;
constexpr double kBarLongest = 1.7;

// The growing arc: at least 20 degrees long, its head running 250 degrees
// ahead in the first half of the cycle and its tail catching up in the
// second, while the whole turns 470 degrees: 720 in all, so the last frame
// leads into the first.
constexpr double kArcShortest = 20;
constexpr double kArcGrowth = 250;
constexpr double kArcTurn = 470;

} // namespace

void BounceShapes(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place)
{
    const TFrameGeometry frame(settings, 1);
    const double cx = frame.Cx();
    const double radius = cx * kBounceRadius * Thickness(settings);
    for (int j = 0; j < kBounceDots; ++j) {
        // Each dot a third of a cycle after the one before.
        const double lift = Wave(place.Phase - static_cast<double>(j) / kBounceDots);
        const TPointF centre{cx + (j - 1) * kBounceSpacing * cx,
                             frame.HalfHeight() + (kBounceRest - kBounceRise * lift) * frame.HalfHeight()};
        frame.Add(shapes, TDisk{centre, radius}, 0);
    }
}

void PulseShapes(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place)
{
    // One ramp entry a frame, from Fore in the first toward the fade target,
    // which the last frame stops one entry short of.
    const int frames = std::max(settings.Frames, 2);
    const TFrameGeometry frame(settings, frames + 1);
    const int step = std::clamp(static_cast<int>(std::lround(place.Phase * frames)), 0, frames - 1);
    const double grown = kPulseSmallest + (kPulseLargest - kPulseSmallest) * Ease(place.Phase * frames / (frames - 1));
    const double outer = frame.Cx() * grown;
    // Thinner than 4 draws a ring whose width follows the thickness.
    const double width = frame.Cx() * kPulseLargest * Thickness(settings) / 4;
    const TShapeGeometry geometry =
        width >= outer ? TShapeGeometry{TDisk{frame.Centre(), outer}}
                       : TShapeGeometry{TRingSegment{frame.Centre(), outer - width, outer, 0, 360}};
    frame.Add(shapes, geometry, frames - step);
}

void BarShapes(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place)
{
    const TFrameGeometry frame(settings, 1);
    const double cx = frame.Cx();
    const double cy = frame.HalfHeight();
    const double width = cx * kBarWidth * Thickness(settings);
    for (int j = 0; j < kBars; ++j) {
        // The wave runs from the left bar to the right in half a cycle.
        const double stretch = Wave(place.Phase - j / (2.0 * kBars));
        const double half = cy * (kBarShortest + (kBarLongest - kBarShortest) * stretch) / 2;
        const double x = cx + (j - kBars / 2) * kBarSpacing * cx;
        const TBand bar{{x, cy + half}, {x, cy - half}, width};
        if (settings.Caps == ckRound)
            AddRoundBand(frame, shapes, bar, 0);
        else
            frame.Add(shapes, bar, 0);
    }
}

void GrowingArcShapes(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place)
{
    const TFrameGeometry frame(settings, 1);
    const double turn = kArcTurn * place.Phase;
    // The head runs ahead in the first half, the tail catches up in the second.
    const double head = -90 + turn + kArcGrowth * Ease(2 * place.Phase);
    const double tail = -90 + turn + kArcGrowth * Ease(2 * place.Phase - 1) - kArcShortest;
    const double widening = frame.Cx() * 0.2 * (Thickness(settings) - 1);
    const TRingSegment arc{frame.Centre(), frame.Cx() * 0.5 - widening, frame.Cx() * 0.9 + widening, tail,
                           head - tail};
    if (settings.Caps == ckRound)
        AddRoundSegment(frame, shapes, arc, 0);
    else
        frame.Add(shapes, arc, 0);
}

TThicknessLimit BounceThickness(const TOrvoGifSettings& /*settings*/)
{
    // Neighbouring dots may touch but not overlap.
    return {kBounceSpacing / 2 / kBounceRadius, "dots would overlap"};
}

TThicknessLimit PulseThickness(const TOrvoGifSettings& /*settings*/)
{
    return {4, ""};
}

TThicknessLimit BarThickness(const TOrvoGifSettings& /*settings*/)
{
    return {kBarSpacing / kBarWidth, "bars would overlap"};
}

} // namespace spinnaroo
