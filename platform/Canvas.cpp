/*
 * Carries out the canvas's drawing calls by cutting each into CanvasSpans shapes written into the
 * bitmap through a TSpanWriter. A bsClear brush fills nothing. Filled shapes are painted before
 * their outlines, so the pen lies on top. Outlines and lines use the pen object behind
 * FPen.Handle(), and MoveTo and LineTo share FPenPos.
 */
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/PenObject.h"
#include "platform/CanvasSpans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace spinnaroo {

namespace {

TBox BoxOf(int x1, int y1, int x2, int y2) { return NormalizedBox(x1, y1, x2, y2); }

// A pen whose Draws() is false paints nothing. A geometric pen fills a band of its width ended by
// its cap; any other pen draws a one-pixel dashed line that stops short of `to`.
void Stroke(TBitmap& bitmap, const TPenObject& pen, TPoint from, TPoint to)
{
    if (!pen.Draws())
        return;
    TSpanWriter out(bitmap, pen.Color);
    if (pen.Geometric())
        FillBand(out, from, to, pen.Width, pen.EndCap());
    else
        DrawThinLine(out, from, to, pen.DashStyle());
}

// The pixel where the ray from the box centre through `toward` meets the inscribed ellipse.
TPoint RimPoint(const TBox& box, TPoint toward)
{
    // Works in doubled coordinates, where the centre Left+Right is exact and the full side acts as
    // the half-axis, so both sides must be nonzero. Example: box (0,0,10,4) toward (10,2) gives dx
    // 10, dy 0, scale 1 and pixel (10,2).
    const auto w = static_cast<long double>(box.Right - box.Left);
    const auto h = static_cast<long double>(box.Bottom - box.Top);
    const auto cx = static_cast<long double>(box.Left + box.Right);
    const auto cy = static_cast<long double>(box.Top + box.Bottom);
    long double dx = 2.0L * toward.X - cx;
    long double dy = 2.0L * toward.Y - cy;
    // A point at the centre has no direction, so the ray to the right is used.
    if (dx == 0 && dy == 0)
        dx = 1;
    const long double scale = 1.0L / std::sqrt((dx / w) * (dx / w) + (dy / h) * (dy / h));
    const auto pixel = [](long double doubled) {
        return static_cast<int32_t>(std::clamp<long double>(std::round(doubled / 2), INT32_MIN, INT32_MAX));
    };
    return {pixel(cx + dx * scale), pixel(cy + dy * scale)};
}

} // namespace

void TCanvas::FillRect(const TRect& rect)
{
    if (FBrush.Style() == bsClear)
        return;
    TSpanWriter out(FBitmap, FBrush.Color(), FBrush.Style());
    FillBox(out, {rect.Left, rect.Top, rect.Right, rect.Bottom});
}

// Outlines lie inside the box (as PS_INSIDEFRAME draws them), one pen width
// thick, and are always solid.
void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const TBox box = BoxOf(x1, y1, x2, y2);
    if (FBrush.Style() != bsClear) {
        TSpanWriter fill(FBitmap, FBrush.Color(), FBrush.Style());
        FillEllipse(fill, box);
    }
    const TPenObject& pen = *FPen.Handle();
    if (pen.Draws()) {
        TSpanWriter outline(FBitmap, pen.Color);
        FillEllipse(outline, box, pen.Width);
    }
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const TBox box = BoxOf(x1, y1, x2, y2);
    const TPoint start{x3, y3};
    const TPoint end{x4, y4};
    if (FBrush.Style() != bsClear) {
        TSpanWriter fill(FBitmap, FBrush.Color(), FBrush.Style());
        FillPie(fill, box, start, end);
    }
    const TPenObject& pen = *FPen.Handle();
    // A box with no area gets no outline, which also keeps RimPoint from dividing by a zero side.
    if (pen.Draws() && box.Right > box.Left && box.Bottom > box.Top) {
        TSpanWriter outline(FBitmap, pen.Color);
        FillPie(outline, box, start, end, pen.Width);
        const TPoint centre{static_cast<int32_t>((box.Left + box.Right) / 2),
                            static_cast<int32_t>((box.Top + box.Bottom) / 2)};
        Stroke(FBitmap, pen, centre, RimPoint(box, start));
        Stroke(FBitmap, pen, centre, RimPoint(box, end));
    }
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y)
{
    // The position moves to (x, y) even when the pen draws nothing.
    Stroke(FBitmap, *FPen.Handle(), FPenPos, {x, y});
    FPenPos = {x, y};
}

void TCanvas::Draw(int x, int y, TGraphic& graphic)
{
    if (graphic.Empty())
        return;
    graphic.Draw(*this, Rect(x, y, x + graphic.Width(), y + graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic)
{
    if (graphic.Empty())
        return;
    graphic.Draw(*this, rect);
}

} // namespace spinnaroo
