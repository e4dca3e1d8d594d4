#pragma once
// Comparing names the way users type them: ASCII letters in any case.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace spinnaroo {

// Whether `a` and `b` hold the same text when ASCII letter case is ignored.
inline bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace spinnaroo
