#include "designer/PainterArithmetic.h"
#include "designer/RoundingGuard.h"
#include "designer/SpinnerDesigner.h"
#include "platform/Bitmap.h"

namespace spinnaroo {

namespace {

// A geometric pen selected into a canvas for one spoke; the previous pen is
// selected again and the new one destroyed when the spoke is done, also when drawing fails.
class TSpokePen {
public:
    TSpokePen(TCanvas& canvas, int width, TColor colour) : FCanvas(canvas)
    {
        const LOGBRUSH brush{BS_SOLID, colour, 0};
        FPen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                            static_cast<uint32_t>(width), brush, 0, nullptr);
        FPrevious = canvas.Pen().Handle();
        canvas.Pen().SetHandle(FPen);
    }
    ~TSpokePen()
    {
        FCanvas.Pen().SetHandle(FPrevious);
        DeleteObject(FPen);
    }
    TSpokePen(const TSpokePen&) = delete;
    TSpokePen& operator=(const TSpokePen&) = delete;

private:
    TCanvas& FCanvas;
    HPEN FPen;
    HPEN FPrevious;
};

} // namespace

void TSpinnerDesigner::DrawSpokes(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount)
{
    using namespace painter;
    const TColArray ramp = MakeColArray(Settings.Fore, Settings.Back, ElementCount);
    const int n = static_cast<int>(ramp.size());
    const int cx = Bitmap.Width() / 2;
    const int cy = Bitmap.Height() / 2;
    const TRoundingGuard upward;
    const int width = RoundedSize(cx, Settings.Deg);
    TCanvas& canvas = Bitmap.Canvas();
    canvas.Brush().SetStyle(bsClear);
    for (int i = 0; i < n; ++i) {
        const int theta = StartDeg - (n - 1 - i) * Settings.Deg;
        const long double rho = Radians(theta);
        const TSpokePen pen(canvas, width, ramp[static_cast<std::size_t>(i)]);
        // Both offsets scale with cx, the y offset included.
        canvas.MoveTo(cx + Trunc(std::cos(rho) * cx / 10 * 5), cy + Trunc(std::sin(rho) * cx / 10 * 5));
        canvas.LineTo(cx + Trunc(std::cos(rho) * cx / 10 * 9), cy + Trunc(std::sin(rho) * cx / 10 * 9));
    }
}

} // namespace spinnaroo
