/*
 * ExtCreatePen checks a requested style, width and brush, then allocates a TPenObject, and
 * DeleteObject frees one. TPen either shows a foreign object set through SetHandle (FSelected) or
 * owns one (FOwn) that Handle builds lazily from FColor, FStyle and FWidth. Its getters read the
 * selected object first. Each property setter calls BeginChange first, which copies the selected
 * values into the fields, drops the selection and deletes the owned object, so the next Handle
 * call rebuilds it with the new value.
 */
#include "platform/Exceptions.h"
#include "platform/PenObject.h"

namespace spinnaroo {

HPEN ExtCreatePen(uint32_t style, uint32_t width, const LOGBRUSH& brush, uint32_t styleCount,
                  const uint32_t* styles)
{
    const uint32_t type = style & PS_TYPE_MASK;
    const uint32_t dash = style & PS_STYLE_MASK;
    const uint32_t endCap = style & PS_ENDCAP_MASK;
    if (type != PS_COSMETIC && type != PS_GEOMETRIC)
        throw EInvalidGraphicOperation("ExtCreatePen: unknown pen type");
    if (dash > PS_INSIDEFRAME)
        throw EInvalidGraphicOperation("ExtCreatePen: user-defined and alternate dashes are not supported");
    if (styleCount != 0 || styles != nullptr)
        throw EInvalidGraphicOperation("ExtCreatePen: custom dash entries need PS_USERSTYLE");
    if (brush.lbStyle != BS_SOLID)
        throw EInvalidGraphicOperation("ExtCreatePen: only solid pen brushes are supported");
    if (type == PS_COSMETIC && width != 1)
        throw EInvalidGraphicOperation("ExtCreatePen: a cosmetic pen is 1 pixel wide");
    // A geometric pen may only be solid, null or inside-frame; dashes are accepted only on the
    // one-pixel cosmetic pen.
    if (type == PS_GEOMETRIC && dash != PS_SOLID && dash != PS_NULL && dash != PS_INSIDEFRAME)
        throw EInvalidGraphicOperation("ExtCreatePen: dashed geometric pens are not supported");
    if (endCap != PS_ENDCAP_ROUND && endCap != PS_ENDCAP_SQUARE && endCap != PS_ENDCAP_FLAT)
        throw EInvalidGraphicOperation("ExtCreatePen: unknown end cap");
    // The whole style word is kept, so DashStyle and EndCap later read the bits checked here; the
    // join bits pass unchecked.
    return new TPenObject{style, width, brush.lbColor};
}

// Only a null handle is refused; any other is deleted, so each object may be deleted just once.
bool DeleteObject(HPEN pen)
{
    if (pen == nullptr)
        return false;
    delete pen;
    return true;
}

TPen::TPen() = default;

// Only the owned object is deleted; a selected one stays with whoever created it.
TPen::~TPen() { DeleteObject(FOwn); }

TColor TPen::Color() const { return FSelected != nullptr ? FSelected->Color : FColor; }

void TPen::SetColor(TColor value)
{
    BeginChange();
    FColor = value;
}

TPenStyle TPen::Style() const
{
    if (FSelected == nullptr)
        return FStyle;
    // Dash bits map back to TPenStyle; anything not listed, PS_SOLID included, reads as psSolid.
    switch (FSelected->DashStyle()) {
    case PS_DASH: return psDash;
    case PS_DOT: return psDot;
    case PS_DASHDOT: return psDashDot;
    case PS_DASHDOTDOT: return psDashDotDot;
    case PS_NULL: return psClear;
    case PS_INSIDEFRAME: return psInsideFrame;
    default: return psSolid;
    }
}

void TPen::SetStyle(TPenStyle value)
{
    BeginChange();
    FStyle = value;
}

int TPen::Width() const { return FSelected != nullptr ? static_cast<int>(FSelected->Width) : FWidth; }

void TPen::SetWidth(int value)
{
    BeginChange();
    FWidth = value;
}

HPEN TPen::Handle()
{
    if (FSelected != nullptr)
        return FSelected;
    if (FOwn == nullptr) {
        static constexpr uint32_t kDash[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT,
                                             PS_NULL, PS_INSIDEFRAME};
        const LOGBRUSH brush{BS_SOLID, FColor, 0};
        // As with CreatePen: a pen wider than one pixel is a round-capped geometric
        // pen and can only be solid; a width of 0 or less means one pixel.
        if (FWidth > 1) {
            // On a wide pen only psClear survives: width 3 with psDash or psInsideFrame gives a
            // solid, round-capped pen 3 pixels wide.
            const uint32_t dash = FStyle == psClear ? PS_NULL : PS_SOLID;
            FOwn = ExtCreatePen(PS_GEOMETRIC | dash | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                static_cast<uint32_t>(FWidth), brush, 0, nullptr);
        } else {
            // FStyle indexes kDash directly, so TPenStyle's enumerators must run from 0 in the
            // table's order.
            FOwn = ExtCreatePen(PS_COSMETIC | kDash[FStyle], 1, brush, 0, nullptr);
        }
    }
    return FOwn;
}

// Handing back the pen's own object clears the selection instead of recording FOwn a second time.
void TPen::SetHandle(HPEN value) { FSelected = value == FOwn ? nullptr : value; }

void TPen::BeginChange()
{
    // A property set while a pen object is selected starts from that object's values.
    if (FSelected != nullptr) {
        // These reads must come before FSelected is cleared, because the getters take their values
        // from the selected object.
        FColor = Color();
        FStyle = Style();
        FWidth = Width();
        FSelected = nullptr;
    }
    // The owned object is dropped even when nothing was selected, so Handle rebuilds it with the
    // changed value.
    DeleteObject(FOwn);
    FOwn = nullptr;
}

} // namespace spinnaroo
