#pragma once
// Reading a spinner's URL: /v1/spinner.EXT?size=64&fore=navy&smooth. The
// parameters are the long options of `spinnaroo-cli make`, read by the same
// code and refused with the same words.
#include "options/MakeOptions.h"

#include <string>
#include <string_view>
#include <variant>

namespace spinnaroo {

struct TQueryRefusal {
    std::string Reason; // names the parameter and says why: the body of the 400
};

// The format of the extension after "/v1/spinner." ("gif", "png" for APNG,
// "webp", "svg", "lottie", "html"); nothing for other extensions.
std::optional<TOutputFormat> SpinnerPathFormat(std::string_view Extension);
// Whether the service makes the format: every one but the sprite sheet, which
// is a stylesheet with a PNG beside it.
bool IsServedFormat(TOutputFormat Format);
// The extension after "/v1/spinner." that stands for the format.
std::string_view SpinnerPathExtension(TOutputFormat Format);

// Reads the query of a spinner's URL into options of that format. A size
// over `MaxSize` is refused, as are unknown and repeated parameters.
std::variant<TMakeOptions, TQueryRefusal> ReadSpinnerQuery(std::string_view Query, TOutputFormat Format,
                                                           int MaxSize);

// The text of a URL's query part with %XX and '+' undone; nothing when a % is
// not followed by two hexadecimal digits.
std::optional<std::string> DecodeQueryText(std::string_view Text);

} // namespace spinnaroo
