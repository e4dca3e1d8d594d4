/*
 * Paints a frame's dots onto a bitmap. Each colour-ramp entry becomes a filled circle on the
 * circle of 0.7 of the half size, placed Deg degrees behind the next, trailing element first and
 * the leading one at startDeg. DrawDots gives every dot the base radius. DrawShrinkingDots makes
 * the radius grow with the element's index, so the leading dot is the largest. The radius callback
 * runs after the rounding guard is set up and before any dot is painted.
 */
#include "designer/PainterArithmetic.h"
#include "designer/RoundingGuard.h"
#include "designer/SpinnerDesigner.h"
#include "platform/Bitmap.h"

#include <functional>

namespace spinnaroo {

namespace {

// Dots on the circle of radius 0.7 cx, the radius of dot i given by `radius`
// (evaluated under upward rounding, with the base radius).
void PaintDots(TBitmap& bitmap, const TColArray& ramp, int deg, int startDeg,
               const std::function<int(int i, int baseRadius)>& radius)
{
    using namespace painter;
    const int n = static_cast<int>(ramp.size());
    const int cx = bitmap.Width() / 2;
    const int cy = bitmap.Height() / 2;
    const TRoundingGuard upward;
    const int baseRadius = RoundedSize(cx, deg);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetStyle(psClear);
    for (int i = 0; i < n; ++i) {
        const int r = radius(i, baseRadius);
        canvas.Brush().SetColor(ramp[static_cast<std::size_t>(i)]);
        // Only the last entry sits at startDeg. With n = 8, deg = 45 and startDeg = -90, entry 0
        // lies at -90 - 7 × 45 = -405 degrees.
        const int theta = startDeg - (n - 1 - i) * deg;
        const long double rho = Radians(theta);
        const int x = cx + Trunc(std::cos(rho) * cx / 10 * 7);
        const int y = cy + Trunc(std::sin(rho) * cy / 10 * 7);
        canvas.Ellipse(x - r, y - r, x + r, y + r);
    }
}

} // namespace

void TSpinnerDesigner::DrawDots(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount)
{
    const TColArray ramp = MakeColArray(Settings.Fore, Settings.Back, ElementCount);
    PaintDots(Bitmap, ramp, Settings.Deg, StartDeg, [](int, int baseRadius) { return baseRadius; });
}

void TSpinnerDesigner::DrawShrinkingDots(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg,
                                         int ElementCount)
{
    const TColArray ramp = MakeColArray(Settings.Fore, Settings.Back, ElementCount);
    const int n = static_cast<int>(ramp.size());
    // (i + 1) × R is an integer product, converted exactly, then divided by n − 1.
    PaintDots(Bitmap, ramp, Settings.Deg, StartDeg, [n](int i, int baseRadius) {
        // With n = 8 and R = 10 the leading dot's quotient is 80 / 7 ≈ 11.4, a little above the
        // base radius; the trailing one's is 10 / 7 ≈ 1.4.
        return painter::RoundHalfUp(static_cast<long double>((i + 1) * baseRadius) / (n - 1));
    });
}

} // namespace spinnaroo
