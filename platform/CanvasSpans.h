#pragma once
// Scan conversion of the canvas shapes: each shape is cut into at most a few
// spans per pixel row, computed exactly from its integer parameters. A pixel
// belongs to a shape when its centre lies inside it.
#include "platform/SpanWriter.h"
#include "platform/Types.h"

#include <cstdint>

namespace spinnaroo {

// A box in pixels, right and bottom excluded; 64-bit so that boxes derived
// from 32-bit coordinates never overflow. The elliptic shapes take sides below
// 2^32, as any box between two 32-bit coordinates has.
struct TBox {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;
};

// Left <= Right and Top <= Bottom, as GDI orders the corners of a shape's box.
TBox NormalizedBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

void FillBox(TSpanWriter& out, const TBox& box);
// The ellipse inscribed in `box`; with `thickness` > 0 only its band between
// the box and the box inset by `thickness` on every side.
void FillEllipse(TSpanWriter& out, const TBox& box, int64_t thickness = 0);
// The part of that ellipse (or band) running counter-clockwise on screen from
// the ray through `start` to the ray through `end`, both rays leaving the
// box's centre. Equal rays give the whole ellipse.
void FillPie(TSpanWriter& out, const TBox& box, TPoint start, TPoint end, int64_t thickness = 0);

// A band of `width` centred on the segment; `endCap` PS_ENDCAP_FLAT ends it at
// the points, PS_ENDCAP_SQUARE half a width beyond them, PS_ENDCAP_ROUND with discs.
void FillBand(TSpanWriter& out, TPoint from, TPoint to, int64_t width, uint32_t endCap);
// A one-pixel line from `from` up to, not including, `to`, in a cosmetic dash style.
void DrawThinLine(TSpanWriter& out, TPoint from, TPoint to, uint32_t dashStyle);

} // namespace spinnaroo
