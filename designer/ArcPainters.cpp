#include "designer/PainterArithmetic.h"
#include "designer/RoundingGuard.h"
#include "designer/SpinnerDesigner.h"
#include "platform/Bitmap.h"

namespace spinnaroo {

namespace {

using namespace painter;

// The band of both painters lies between 0.5 and 0.9 of the half size.
struct TRingGeometry {
    explicit TRingGeometry(TBitmap& bitmap) : cx(bitmap.Width() / 2), cy(bitmap.Height() / 2) {}
    TRect OuterBox() const { return Rect(cx - cx * 9 / 10, cy - cy * 9 / 10, cx + cx * 9 / 10, cy + cy * 9 / 10); }
    TRect CentreBox() const { return Rect(cx - cx * 5 / 10, cy - cy * 5 / 10, cx + cx * 5 / 10, cy + cy * 5 / 10); }
    // A point on the circle of radius cx: it only gives a pie ray its direction.
    TPoint RadialPoint(long double radians) const
    {
        return {cx + Trunc(std::cos(radians) * cx), cy + Trunc(std::sin(radians) * cy)};
    }
    // Ring segment from the ray of `endRadians` clockwise to that of `startRadians`.
    void PaintWedge(TCanvas& canvas, long double startRadians, long double endRadians) const
    {
        const TRect box = OuterBox();
        const TPoint start = RadialPoint(startRadians);
        const TPoint end = RadialPoint(endRadians);
        canvas.Pie(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
    }
    void PaintCentre(TCanvas& canvas, TColor colour) const
    {
        const TRect box = CentreBox();
        canvas.Brush().SetColor(colour);
        canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    }

    int cx;
    int cy;
};

// The frame's background: the key colour of a transparent frame, Back otherwise.
TColor CentreColour(const TOrvoGifSettings& settings) { return settings.Tran ? settings.TranCol : settings.Back; }

void PrepareSolidFill(TCanvas& canvas)
{
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetStyle(psClear);
}

} // namespace

void TSpinnerDesigner::DrawArcs(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount)
{
    const TColArray ramp = MakeColArray(Settings.Fore, Settings.Back, ElementCount);
    const int n = static_cast<int>(ramp.size());
    const TRingGeometry ring(Bitmap);
    const TRoundingGuard upward;
    TCanvas& canvas = Bitmap.Canvas();
    PrepareSolidFill(canvas);
    for (int i = 0; i < n; ++i) {
        const int theta = StartDeg - (n - 1 - i) * Settings.Deg;
        canvas.Brush().SetColor(ramp[static_cast<std::size_t>(i)]);
        // Deg × 0.75, then + θ, then ÷ 180, then × π.
        ring.PaintWedge(canvas, Radians(Settings.Deg * 0.75L + theta), Radians(theta));
        ring.PaintCentre(canvas, CentreColour(Settings));
    }
}

void TSpinnerDesigner::DrawRing(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount)
{
    const int segments = ElementCount * Settings.Deg > 180 ? 72 : 36;
    const TColArray ramp = MakeColArray(Settings.Fore, Settings.Back, segments);
    const int m = static_cast<int>(ramp.size());
    const TRingGeometry ring(Bitmap);
    const TRoundingGuard upward;
    TCanvas& canvas = Bitmap.Canvas();
    PrepareSolidFill(canvas);
    const int capX = 2 * ring.cx / 10;
    const int capY = 2 * ring.cy / 10;
    for (int i = 0; i < m; ++i) {
        const int phi = StartDeg - (m - 1 - i) * 5;
        canvas.Brush().SetColor(ramp[static_cast<std::size_t>(i)]);
        ring.PaintWedge(canvas, Radians(static_cast<long double>(phi) + 5), Radians(phi));
        // Both ends of the band are rounded by a disc on the band's middle circle;
        // the leading one is painted last, over the trailing segments.
        if (i == 0 || i == m - 1) {
            const long double rho = Radians(phi);
            const int x = ring.cx + Trunc(std::cos(rho) * ring.cx * 7 / 10);
            const int y = ring.cy + Trunc(std::sin(rho) * ring.cy * 7 / 10);
            canvas.Ellipse(x - capX, y - capY, x + capX, y + capY);
        }
    }
    ring.PaintCentre(canvas, CentreColour(Settings));
}

} // namespace spinnaroo
