#pragma once
// The designer page's URL: the spinner's parameters, as the spinner API takes
// them, and the page's own (language, zoom, preview background, preview
// format). Query strings are written the way HTML forms and the browser's
// URLSearchParams write them, so that the server-rendered page and its
// script make the same URLs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spinnaroo {

using TQueryPairs = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view LanguageParameter = "lang";
inline constexpr std::string_view ZoomParameter = "zoom";
inline constexpr std::string_view BackgroundParameter = "on";
inline constexpr std::string_view ViewParameter = "view";

struct TPageQuery {
    TQueryPairs Page;    // the page's own parameters, decoded
    TQueryPairs Spinner; // the spinner's, decoded
    // The spinner's as sent, for the API's reader: pairs that cannot be
    // decoded stay, so that it refuses them with its own words.
    std::string SpinnerQuery;
};

// Splits a page URL's query. Fields a form sends empty ("key=") ask for
// nothing and are left out, but for flags, where an empty value is a yes.
TPageQuery ReadPageQuery(std::string_view query);

// "size=64&fore=%23ff8000": letters, digits and "*-._" stay, a space becomes
// "+", every other byte "%XX".
std::string QueryString(const TQueryPairs& pairs);

} // namespace spinnaroo
