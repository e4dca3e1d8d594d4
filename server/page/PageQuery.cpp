/*
 * Splits a page URL's query into three parts: the page's own decoded parameters, the spinner's
 * decoded ones, and the spinner's raw text for its API reader. It also writes pairs back as
 * form-encoded queries. Each '&'-separated piece is decoded as a name and a value before it is
 * sorted.
 */
#include "server/page/PageQuery.h"

#include "options/SpinnerOptions.h"
#include "server/SpinnerQuery.h"

#include <algorithm>
#include <cctype>

namespace spinnaroo {

namespace {

void AppendEncoded(std::string& query, const std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // '#' (0x23) becomes "%23", written as its high and low nibbles.
        if (std::isalnum(byte) || c == '*' || c == '-' || c == '.' || c == '_') {
            query += c;
        } else if (c == ' ') {
            query += '+';
        } else {
            query += '%';
            query += Hex[byte >> 4];
            query += Hex[byte & 15];
        }
    }
}

bool IsPageParameter(std::string_view name)
{
    return name == LanguageParameter || name == ZoomParameter || name == BackgroundParameter ||
           name == ViewParameter;
}

} // namespace

TPageQuery ReadPageQuery(std::string_view query)
{
    TPageQuery split;
    while (!query.empty()) {
        const std::string_view sent = query.substr(0, query.find('&'));
        // The min keeps the last piece, which has no '&' after it, from stepping past the end.
        query.remove_prefix(std::min(sent.size() + 1, query.size()));
        if (sent.empty())
            continue;
        const auto equals = sent.find('=');
        const auto name = DecodeQueryText(sent.substr(0, equals));
        // A bare name ("spin") decodes with an empty value but has no '=', so the empty-field rule
        // below keeps it.
        const auto value = DecodeQueryText(equals == std::string_view::npos ? "" : sent.substr(equals + 1));
        if (name && value && IsPageParameter(*name)) {
            split.Page.emplace_back(*name, *value);
            continue;
        }
        // A piece whose name or value fails to decode joins only SpinnerQuery; page parameters and
        // skipped empty fields join neither list.
        if (name && value) {
            const TSpinnerOption* option = FindSpinnerOption(*name);
            if (value->empty() && equals != std::string_view::npos && !(option && option->IsFlag))
                continue;
            split.Spinner.emplace_back(*name, *value);
        }
        split.SpinnerQuery += (split.SpinnerQuery.empty() ? "" : "&") + std::string(sent);
    }
    return split;
}

std::string QueryString(const TQueryPairs& pairs)
{
    std::string query;
    for (const auto& [name, value] : pairs) {
        if (!query.empty())
            query += '&';
        AppendEncoded(query, name);
        query += '=';
        AppendEncoded(query, value);
    }
    return query;
}

} // namespace spinnaroo
