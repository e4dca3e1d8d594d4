#pragma once
// The 20 standard colours offered by the colour boxes, in their order, and
// lookup by name for the command line.
#include "platform/Types.h"

#include <array>
#include <optional>
#include <string_view>

namespace spinnaroo {

struct TNamedColour {
    TColor Color;
    const char* Name;
};

inline constexpr std::array<TNamedColour, 20> NamedColours{{
    {clBlack, "Black"},
    {clMaroon, "Maroon"},
    {clGreen, "Green"},
    {clOlive, "Olive"},
    {clNavy, "Navy"},
    {clPurple, "Purple"},
    {clTeal, "Teal"},
    {clGray, "Gray"},
    {clSilver, "Silver"},
    {clRed, "Red"},
    {clLime, "Lime"},
    {clYellow, "Yellow"},
    {clBlue, "Blue"},
    {clFuchsia, "Fuchsia"},
    {clAqua, "Aqua"},
    {clWhite, "White"},
    {clMoneyGreen, "MoneyGreen"},
    {clSkyBlue, "SkyBlue"},
    {clCream, "Cream"},
    {clMedGray, "MedGray"},
}};

// The standard name of a colour, or nullptr for a colour without one.
constexpr const char* NamedColourName(TColor colour)
{
    for (const TNamedColour& named : NamedColours)
        if (named.Color == colour)
            return named.Name;
    return nullptr;
}

// The colour of a standard name in any letter case; nothing for other names.
std::optional<TColor> FindNamedColour(std::string_view name);

} // namespace spinnaroo
