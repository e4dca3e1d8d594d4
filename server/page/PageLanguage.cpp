/*
 * Picks the page's language. An exact `lang` value from the URL wins; otherwise the
 * Accept-Language header is split at commas, each entry's tag is cut to its primary subtag and its
 * q weight is read, and the highest-weighted entry that names a page language is chosen.
 */
#include "server/page/PageLanguage.h"

#include "platform/SameText.h"

#include <charconv>

namespace spinnaroo {

namespace {

std::string_view Trimmed(std::string_view text)
{
    // A blank or empty entry trims to an empty view, which matches no language.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The weight of one entry's parameters ("q=0.8"): 1 without one, 0 when it
// cannot be read, as a browser sends nothing worse.
double Weight(std::string_view parameters)
{
    while (!parameters.empty()) {
        const auto end = parameters.find(';');
        const std::string_view parameter = Trimmed(parameters.substr(0, end));
        if (parameter.size() > 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
            double weight = 0;
            const auto [at, error] =
                std::from_chars(parameter.data() + 2, parameter.data() + parameter.size(), weight);
            // The whole text after "q=" must parse and lie in 0..1, so "q=0.8" gives 0.8 while
            // "q=1.5" or "q=0.5x" give 0; only the first q parameter counts.
            return error == std::errc() && at == parameter.data() + parameter.size() && weight >= 0 && weight <= 1
                       ? weight
                       : 0;
        }
        if (end == std::string_view::npos)
            break;
        parameters.remove_prefix(end + 1);
    }
    return 1;
}

// "en" for "en", "en-GB" or "EN_us"; the range as given otherwise.
std::string_view PrimaryTag(std::string_view range)
{
    return range.substr(0, range.find_first_of("-_"));
}

} // namespace

std::string LanguageFromAcceptLanguage(std::string_view acceptLanguage)
{
    // Japanese stands unless some entry beats weight 0, so "en;q=0" or "fr" leave it; the strict
    // comparison below also keeps the first of equal weights, so "ja, en" gives ja.
    std::string_view best = PageLanguages[1];
    double bestWeight = 0;
    while (!acceptLanguage.empty()) {
        const auto end = acceptLanguage.find(',');
        const std::string_view entry = acceptLanguage.substr(0, end);
        const auto semicolon = entry.find(';');
        const std::string_view tag = PrimaryTag(Trimmed(entry.substr(0, semicolon)));
        const double weight = semicolon == std::string_view::npos ? 1 : Weight(entry.substr(semicolon + 1));
        for (std::string_view language : PageLanguages)
            if (SameText(tag, language) && weight > bestWeight) {
                best = language;
                bestWeight = weight;
            }
        if (end == std::string_view::npos)
            break;
        acceptLanguage.remove_prefix(end + 1);
    }
    return std::string(best);
}

std::string ChoosePageLanguage(std::string_view requested, std::string_view acceptLanguage)
{
    // This is an exact comparison, unlike the SameText match on the header, so "EN" falls through
    // to the header.
    for (std::string_view language : PageLanguages)
        if (requested == language)
            return std::string(language);
    return LanguageFromAcceptLanguage(acceptLanguage);
}

} // namespace spinnaroo
