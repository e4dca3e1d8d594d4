#include "designer/PatternShapes.h"

#include "designer/ElementGeometry.h"
#include "designer/ElementSizes.h"

#include <algorithm>

namespace spinnaroo {

namespace {

// Elements stay between these fractions of the half size.
constexpr double kInnerLimit = 0.4;
constexpr double kOuterLimit = 1.0;
// The band of arcs and the ring: 0.5 to 0.9 of the half size at thickness 1.
constexpr double kBandMiddle = 0.7;
constexpr double kBandHalfWidth = 0.2;

// The spoke width and the dot radius before rounding: cx x step / 240, times
// the thickness drawn.
double ElementSize(const TFrameGeometry& frame, const TOrvoGifSettings& settings)
{
    return frame.Cx() * StepDeg(settings) / 240 * DrawnThickness(settings).Factor;
}

// The angle of element i of n, trailing first, the leading one at StartDeg.
double ElementDeg(const TFramePlace& place, const TOrvoGifSettings& settings, int i, int n)
{
    return place.StartDeg - (n - 1 - i) * StepDeg(settings);
}

void PlaceDots(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place, bool shrinking)
{
    const TFrameGeometry frame(settings, place.ElementCount);
    const int n = frame.Count();
    const double baseRadius = ElementSize(frame, settings);
    for (int i = 0; i < n; ++i) {
        const double radius = shrinking ? (i + 1) * baseRadius / (n - 1) : baseRadius;
        frame.Add(shapes, TDisk{frame.Polar(ElementDeg(place, settings, i, n), 0.7, frame.HalfHeight()), radius}, i);
    }
}

// The band between 0.5 and 0.9 of the half size, its width scaled about the
// middle circle; at thickness 1 exactly the painters' radii.
TRingSegment BandSegment(const TFrameGeometry& frame, const TOrvoGifSettings& settings, double startDeg,
                         double sweepDeg)
{
    const double widening = frame.Cx() * kBandHalfWidth * (DrawnThickness(settings).Factor - 1);
    return {frame.Centre(), frame.Cx() * 0.5 - widening, frame.Cx() * 0.9 + widening, startDeg, sweepDeg};
}

// The element sizes at thickness 1, as fractions of the half size.
double SpokeWidthFraction(const TOrvoGifSettings& settings) { return StepDeg(settings) / 240; }

} // namespace

void SpokeShapes(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place)
{
    const TFrameGeometry frame(settings, place.ElementCount);
    const int n = frame.Count();
    for (int i = 0; i < n; ++i) {
        const double theta = ElementDeg(place, settings, i, n);
        // Both offsets scale with cx, as the painter's do.
        const TBand band{frame.Polar(theta, 0.5, frame.Cx()), frame.Polar(theta, 0.9, frame.Cx()),
                         ElementSize(frame, settings)};
        if (settings.Caps == ckRound)
            AddRoundBand(frame, shapes, band, i);
        else
            frame.Add(shapes, band, i);
    }
}

void DotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place)
{
    PlaceDots(Shapes, Settings, Place, false);
}

void ShrinkingDotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place)
{
    PlaceDots(Shapes, Settings, Place, true);
}

void ArcShapes(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place)
{
    const TFrameGeometry frame(settings, place.ElementCount);
    const int n = frame.Count();
    for (int i = 0; i < n; ++i) {
        const TRingSegment segment =
            BandSegment(frame, settings, ElementDeg(place, settings, i, n), StepDeg(settings) * 0.75);
        if (settings.Caps == ckRound)
            AddRoundSegment(frame, shapes, segment, i);
        else
            frame.Add(shapes, segment, i);
    }
}

void RingShapes(TShapeList& shapes, const TOrvoGifSettings& settings, const TFramePlace& place)
{
    // The band covers the elements' angles: a half circle or less takes 36 steps.
    const int segments = place.ElementCount * StepDeg(settings) > 180 ? 72 : 36;
    const TFrameGeometry frame(settings, segments);
    const int m = frame.Count();
    const double capRadius = frame.Cx() * kBandHalfWidth * DrawnThickness(settings).Factor;
    for (int i = 0; i < m; ++i) {
        const double phi = place.StartDeg - (m - 1 - i) * 5;
        frame.Add(shapes, BandSegment(frame, settings, phi, 5), i);
        // The caps round both ends on the band's middle circle; the leading one lies on top.
        if (i == 0 || i == m - 1)
            frame.Add(shapes, TDisk{frame.Polar(phi, 0.7, frame.HalfHeight()), capRadius}, i);
    }
}

TThicknessLimit SpokeThickness(const TOrvoGifSettings& settings)
{
    // No wider than the spoke is long (0.4 of the half size).
    return {(0.9 - 0.5) / SpokeWidthFraction(settings), "spokes would be wider than they are long"};
}

TThicknessLimit DotThickness(const TOrvoGifSettings& settings)
{
    return {(kOuterLimit - 0.7) / SpokeWidthFraction(settings),
            "dots would reach out of the frame or into its centre"};
}

TThicknessLimit ShrinkingDotThickness(const TOrvoGifSettings& settings)
{
    // The largest dot is n / (n - 1) times the base radius.
    const TPatternKind& pattern = PatternOf(settings.Pattern);
    const int places = settings.Count > 0 ? settings.Count : 360 / std::max(settings.Deg, 1);
    const int n = std::max(pattern.Half ? places / 2 : places, 2);
    const TThicknessLimit dots = DotThickness(settings);
    return {dots.Factor * (n - 1) / n, dots.Reason};
}

TThicknessLimit BandThickness(const TOrvoGifSettings& /*settings*/)
{
    // A half width of 0.3 about the middle circle at 0.7 reaches 0.4 and 1.0.
    static_assert(kBandMiddle - 1.5 * kBandHalfWidth >= kInnerLimit - 1e-9 &&
                  kBandMiddle + 1.5 * kBandHalfWidth <= kOuterLimit + 1e-9);
    return {1.5, "bands would reach out of the frame or into its centre"};
}

} // namespace spinnaroo
