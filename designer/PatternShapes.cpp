#include "designer/PatternShapes.h"

#include "designer/SpinnerDesigner.h"

#include <cmath>
#include <numbers>

namespace spinnaroo {

namespace {

// Ramp entry i of n as a shape's colour and place on the ramp.
struct TRampPlace {
    TColor Colour;
    double Weight;
};

class TFrameGeometry {
public:
    TFrameGeometry(const TOrvoGifSettings& settings, int elementCount)
        : FCx(settings.Size / 2), FCy(settings.Size / 2),
          FRamp(TSpinnerDesigner::MakeColArray(settings.Fore, settings.Back, elementCount))
    {
    }

    int Count() const { return static_cast<int>(FRamp.size()); }
    double Cx() const { return FCx; }
    TPointF Centre() const { return {static_cast<double>(FCx), static_cast<double>(FCy)}; }
    // The point at `fraction` of the half size in the direction `degrees`;
    // `yScale` is the half size the painter scales the y offset with.
    TPointF Polar(double degrees, double fraction, double yScale) const
    {
        const double radians = degrees / 180 * std::numbers::pi;
        return {FCx + std::cos(radians) * FCx * fraction, FCy + std::sin(radians) * yScale * fraction};
    }
    double HalfHeight() const { return FCy; }
    void Add(TShapeList& shapes, const TShapeGeometry& geometry, int i) const
    {
        const int n = Count();
        const double weight = n > 1 ? static_cast<double>(i) / (n - 1) : 1.0;
        shapes.push_back({geometry, FRamp[static_cast<size_t>(i)], weight});
    }

private:
    int FCx;
    int FCy;
    TColArray FRamp;
};

// The spoke width and the dot radius before rounding: cx x Deg / 240.
double ElementSize(const TFrameGeometry& frame, int deg) { return frame.Cx() * deg / 240; }

} // namespace

void SpokeShapes(TShapeList& shapes, const TOrvoGifSettings& settings, int startDeg, int elementCount)
{
    const TFrameGeometry frame(settings, elementCount);
    const int n = frame.Count();
    for (int i = 0; i < n; ++i) {
        const double theta = startDeg - (n - 1 - i) * settings.Deg;
        // Both offsets scale with cx, as the painter's do.
        frame.Add(shapes,
                  TBand{frame.Polar(theta, 0.5, frame.Cx()), frame.Polar(theta, 0.9, frame.Cx()),
                        ElementSize(frame, settings.Deg)},
                  i);
    }
}

namespace {

void PlaceDots(TShapeList& shapes, const TOrvoGifSettings& settings, int startDeg, int elementCount, bool shrinking)
{
    const TFrameGeometry frame(settings, elementCount);
    const int n = frame.Count();
    const double baseRadius = ElementSize(frame, settings.Deg);
    for (int i = 0; i < n; ++i) {
        const double theta = startDeg - (n - 1 - i) * settings.Deg;
        const double radius = shrinking ? (i + 1) * baseRadius / (n - 1) : baseRadius;
        frame.Add(shapes, TDisk{frame.Polar(theta, 0.7, frame.HalfHeight()), radius}, i);
    }
}

} // namespace

void DotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount)
{
    PlaceDots(Shapes, Settings, StartDeg, ElementCount, false);
}

void ShrinkingDotShapes(TShapeList& Shapes, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount)
{
    PlaceDots(Shapes, Settings, StartDeg, ElementCount, true);
}

namespace {

TRingSegment BandSegment(const TFrameGeometry& frame, double startDeg, double sweepDeg)
{
    return {frame.Centre(), frame.Cx() * 0.5, frame.Cx() * 0.9, startDeg, sweepDeg};
}

} // namespace

void ArcShapes(TShapeList& shapes, const TOrvoGifSettings& settings, int startDeg, int elementCount)
{
    const TFrameGeometry frame(settings, elementCount);
    const int n = frame.Count();
    for (int i = 0; i < n; ++i) {
        const double theta = startDeg - (n - 1 - i) * settings.Deg;
        frame.Add(shapes, BandSegment(frame, theta, settings.Deg * 0.75), i);
    }
}

void RingShapes(TShapeList& shapes, const TOrvoGifSettings& settings, int startDeg, int elementCount)
{
    const int segments = elementCount * settings.Deg > 180 ? 72 : 36;
    const TFrameGeometry frame(settings, segments);
    const int m = frame.Count();
    for (int i = 0; i < m; ++i) {
        const double phi = startDeg - (m - 1 - i) * 5;
        frame.Add(shapes, BandSegment(frame, phi, 5), i);
        // The caps round both ends on the band's middle circle; the leading one lies on top.
        if (i == 0 || i == m - 1)
            frame.Add(shapes, TDisk{frame.Polar(phi, 0.7, frame.HalfHeight()), frame.Cx() * 0.2}, i);
    }
}

} // namespace spinnaroo
