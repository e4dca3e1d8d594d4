#pragma once
// The drawing surface of a TBitmap with GDI-like pens and brushes.
//
// Pixel rules: pixel (x, y) covers [x, x+1) x [y, y+1); a filled shape paints
// the pixels whose centres lie inside it, so boxes exclude their right and
// bottom edges; Pie runs counter-clockwise on screen from the start ray to the
// end ray; a geometric pen strokes a band of its width centred on the segment,
// flat at both ends; no anti-aliasing or blending; everything is clipped.
#include "platform/Types.h"

#include <cstdint>

namespace spinnaroo {

class TBitmap;
class TGraphic;

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// GDI pen objects.
inline constexpr uint32_t PS_SOLID = 0x0;
inline constexpr uint32_t PS_DASH = 0x1;
inline constexpr uint32_t PS_DOT = 0x2;
inline constexpr uint32_t PS_DASHDOT = 0x3;
inline constexpr uint32_t PS_DASHDOTDOT = 0x4;
inline constexpr uint32_t PS_NULL = 0x5;
inline constexpr uint32_t PS_INSIDEFRAME = 0x6;
inline constexpr uint32_t PS_STYLE_MASK = 0xF;
inline constexpr uint32_t PS_ENDCAP_ROUND = 0x0;
inline constexpr uint32_t PS_ENDCAP_SQUARE = 0x100;
inline constexpr uint32_t PS_ENDCAP_FLAT = 0x200;
inline constexpr uint32_t PS_ENDCAP_MASK = 0xF00;
inline constexpr uint32_t PS_JOIN_ROUND = 0x0;
inline constexpr uint32_t PS_JOIN_BEVEL = 0x1000;
inline constexpr uint32_t PS_JOIN_MITER = 0x2000;
inline constexpr uint32_t PS_COSMETIC = 0x0;
inline constexpr uint32_t PS_GEOMETRIC = 0x10000;
inline constexpr uint32_t PS_TYPE_MASK = 0xF0000;
inline constexpr uint32_t BS_SOLID = 0;

struct LOGBRUSH {
    uint32_t lbStyle = BS_SOLID;
    TColor lbColor = 0;
    uintptr_t lbHatch = 0;
};

struct TPenObject;
using HPEN = TPenObject*;

// Creates a pen object; the caller destroys it with DeleteObject.
HPEN ExtCreatePen(uint32_t style, uint32_t width, const LOGBRUSH& brush, uint32_t styleCount,
                  const uint32_t* styles);
bool DeleteObject(HPEN pen);

class TPen {
public:
    TPen();
    ~TPen();
    TPen(const TPen&) = delete;
    TPen& operator=(const TPen&) = delete;

    TColor Color() const;
    void SetColor(TColor value);
    TPenStyle Style() const;
    void SetStyle(TPenStyle value);
    int Width() const;
    void SetWidth(int value);
    // The pen object in use. Setting a handle makes the pen draw with that
    // object (not owned) until another handle or property is set.
    HPEN Handle();
    void SetHandle(HPEN value);

private:
    void BeginChange();

    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
    HPEN FOwn = nullptr;      // the pen built from the properties
    HPEN FSelected = nullptr; // a pen object selected by SetHandle
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value) { FStyle = value; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }

    void FillRect(const TRect& rect);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return FPenPos; }

    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& rect, TGraphic& graphic);

    TBitmap& Bitmap() { return FBitmap; }

private:
    TBitmap& FBitmap;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
};

// Draws `source` (its `sourceRect`) stretched into `destRect` on `dest`,
// leaving out every source pixel of `transparentColor`.
void TransparentStretchDraw(TCanvas& dest, const TRect& destRect, TBitmap& source,
                            const TRect& sourceRect, TColor transparentColor);

} // namespace spinnaroo
