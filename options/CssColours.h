#pragma once
// The named colours of CSS, which the command line and URLs take beside the
// colour boxes' names.
#include "platform/Types.h"

#include <optional>
#include <string_view>

namespace spinnaroo {

// The colour of a CSS colour name in any letter case; nothing for other names.
std::optional<TColor> FindCssColour(std::string_view name);

} // namespace spinnaroo
