#include "designer/NamedColours.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace spinnaroo {

std::optional<TColor> FindNamedColour(std::string_view name)
{
    const auto sameLetters = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    for (const TNamedColour& named : NamedColours) {
        const std::string_view candidate(named.Name);
        if (candidate.size() == name.size() && std::equal(name.begin(), name.end(), candidate.begin(), sameLetters))
            return named.Color;
    }
    return std::nullopt;
}

} // namespace spinnaroo
