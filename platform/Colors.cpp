#include "platform/Types.h"

#include <cstdio>

namespace spinnaroo {

namespace {
// The few system colours the program uses, as a classic desktop shows them.
TColor SystemColorRGB(uint32_t index)
{
    switch (index) {
    case 5: return clWhite;                    // window background
    case 8: return clBlack;                    // window text
    case 15: return RGB(240, 240, 240);        // button face
    default: return RGB(240, 240, 240);
    }
}
} // namespace

TColor ColorToRGB(TColor color)
{
    if ((color & clSystemColor) == clSystemColor)
        return SystemColorRGB(color & 0xFF);
    return color;
}

TColor GetNearestColor(TColor color) { return color & 0x00FFFFFF; }

std::string FormatColour(TColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

} // namespace spinnaroo
