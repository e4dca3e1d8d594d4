/*
 * Turns the query of a spinner URL into TMakeOptions, reusing the command line's option table and
 * readers, and maps URL extensions to output formats. ReadSpinnerQuery splits the query on '&',
 * percent-decodes each name and value, looks the name up and reads only the first occurrence of
 * each parameter. It then refuses repeats, sizes over the service's limit, and combinations the
 * shared checks reject. The first problem found ends the read with a TQueryRefusal.
 */
#include "server/SpinnerQuery.h"

#include "options/ArgumentValues.h"
#include "options/SpinnerOptions.h"
#include "platform/SameText.h"

#include <map>

namespace spinnaroo {

namespace {

// -1 marks a character that is not a hexadecimal digit; the caller tests for a negative result.
int HexDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

std::string ParameterNames()
{
    std::string names;
    for (const TSpinnerOption& option : SpinnerOptions())
        names += std::string(names.empty() ? "" : ", ") + option.Name;
    return names;
}

// The name, for a message: control characters and the like would garble it.
std::string Printable(std::string_view text)
{
    std::string printable;
    for (char c : text)
        printable += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return printable;
}

} // namespace

std::optional<TOutputFormat> SpinnerPathFormat(std::string_view Extension)
{
    for (const TOutputFormat format : OutputFormats)
        if (IsServedFormat(format) && Extension == SpinnerPathExtension(format))
            return format;
    return std::nullopt;
}

bool IsServedFormat(TOutputFormat Format)
{
    return Format != ofSprite;
}

std::string_view SpinnerPathExtension(TOutputFormat Format)
{
    // APNG is served under .png; every other format uses its name as the extension.
    return Format == ofApng ? "png" : OutputFormatName(Format);
}

std::optional<std::string> DecodeQueryText(std::string_view Text)
{
    std::string decoded;
    decoded.reserve(Text.size());
    for (size_t at = 0; at < Text.size(); ++at) {
        const char c = Text[at];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            // Two characters must follow the %: for "a%4" the % is at 1 and 1 + 2 >= 3, so the
            // text is refused; "a%41" decodes to "aA".
            if (at + 2 >= Text.size())
                return std::nullopt;
            const int high = HexDigit(Text[at + 1]);
            const int low = HexDigit(Text[at + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's ++at then steps past the second one.
            at += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

std::variant<TMakeOptions, TQueryRefusal> ReadSpinnerQuery(std::string_view Query, TOutputFormat Format,
                                                           int MaxSize)
{
    TMakeOptions options;
    options.Format = Format;
    std::map<std::string, int> given;
    while (!Query.empty()) {
        // With no '&', find gives npos and min clamps it to the end. For "size=64&smooth" the
        // first pair is "size=64" and Query becomes "smooth".
        const size_t end = std::min(Query.find('&'), Query.size());
        const std::string_view pair = Query.substr(0, end);
        Query.remove_prefix(std::min(end + 1, Query.size()));
        if (pair.empty())
            continue;
        // A pair without '=' takes the whole pair as the name and an empty value, which is how
        // flags such as "smooth" arrive.
        const size_t equals = pair.find('=');
        const auto name = DecodeQueryText(pair.substr(0, equals));
        const auto value = DecodeQueryText(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        if (!name || !value)
            return TQueryRefusal{"'" + Printable(pair) + "' cannot be read: a % must be followed by two "
                                                         "hexadecimal digits"};
        const TSpinnerOption* option = FindSpinnerOption(*name);
        if (!option)
            return TQueryRefusal{"'" + Printable(*name) + "' is not a parameter of spinners; use " +
                                 ParameterNames()};
        // Later copies are only counted, so an error in the query after a repeat is reported
        // first, and the repeat is refused with its full count after the loop.
        if (++given[*name] > 1)
            continue;
        if (const auto refusal = ReadSpinnerOption(*option, *value, options))
            return TQueryRefusal{*name + ": " + Printable(*refusal)};
    }
    for (const auto& [name, count] : given)
        if (count > 1)
            return TQueryRefusal{name + " is given " + std::to_string(count) + " times; give it once"};
    // The message quotes the size as it was typed, which Typed holds under "--size".
    if (options.Settings.Size > MaxSize)
        return TQueryRefusal{"size: '" + options.Typed.at("--size") + "' is over this service's limit; use " +
                             AllowedWholeNumbers(MinSpinnerSize, MaxSize)};
    // The shared checks run last, on the fully read options, with an empty second argument.
    if (const auto refusal = CheckSpinnerOptions(options, ""))
        return TQueryRefusal{refusal->Option + ": " + refusal->Reason};
    if (const auto refusal = CheckFormatOptions(options, ""))
        return TQueryRefusal{refusal->Option + ": " + refusal->Reason};
    return options;
}

} // namespace spinnaroo
