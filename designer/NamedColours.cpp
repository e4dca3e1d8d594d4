/*
 * Finds a named colour by scanning the table with SameText; the first match wins.
 */
#include "designer/NamedColours.h"

#include "platform/SameText.h"

namespace spinnaroo {

std::optional<TColor> FindNamedColour(std::string_view name)
{
    for (const TNamedColour& named : NamedColours)
        if (SameText(named.Name, name))
            return named.Color;
    return std::nullopt;
}

} // namespace spinnaroo
