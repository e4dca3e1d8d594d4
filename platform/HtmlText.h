#pragma once
// Text put into HTML: every character that could end an element, an
// attribute value or start an entity is written as a character reference, so
// the result is safe both between tags and inside a quoted attribute.
#include <string>
#include <string_view>

namespace spinnaroo {

std::string HtmlEscaped(std::string_view text);

} // namespace spinnaroo
