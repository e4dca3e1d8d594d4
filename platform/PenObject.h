#pragma once
// The pen object behind an HPEN: what ExtCreatePen was asked for, checked.
#include "platform/Canvas.h"

namespace spinnaroo {

struct TPenObject {
    uint32_t Style = PS_COSMETIC | PS_SOLID;
    uint32_t Width = 1;
    TColor Color = clBlack;

    bool Geometric() const { return (Style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    uint32_t DashStyle() const { return Style & PS_STYLE_MASK; }
    uint32_t EndCap() const { return Style & PS_ENDCAP_MASK; }
    bool Draws() const { return DashStyle() != PS_NULL; }
};

} // namespace spinnaroo
