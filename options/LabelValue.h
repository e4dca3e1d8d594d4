#pragma once
// The name a spinner's SVG or HTML gives screen readers (--label, label=):
// printable UTF-8 text of at most MaxLabelBytes bytes, Japanese included.
#include <optional>
#include <string>
#include <string_view>

namespace spinnaroo {

inline constexpr size_t MaxLabelBytes = 200;

std::optional<std::string> ParseLabel(std::string_view text);
std::string AllowedLabels();

} // namespace spinnaroo
