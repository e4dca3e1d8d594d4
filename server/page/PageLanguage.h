#pragma once
// The language of the designer page: English or Japanese, the program's own.
// A `lang` parameter in the page's URL chooses; without one, the browser's
// Accept-Language header does.
#include <string>
#include <string_view>

namespace spinnaroo {

inline constexpr std::string_view PageLanguages[] = {"en", "ja"};

// The language of the header's highest-weighted entry that names English or
// Japanese ("en-GB" counts as "en"); Japanese when it names neither.
std::string LanguageFromAcceptLanguage(std::string_view acceptLanguage);

// `requested` ("en" or "ja", as the page's switch sends it) when it is one of
// the page's languages, else the header's choice.
std::string ChoosePageLanguage(std::string_view requested, std::string_view acceptLanguage);

} // namespace spinnaroo
