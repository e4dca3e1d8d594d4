/*
 * Parses and describes command-line values: whole numbers in a range, the rotation step, pattern
 * names or numbers and colours, each parser returning nullopt on refusal and each Allowed function
 * giving the wording for the refusal message. Colours are kept with red in the low byte;
 * ParseColour and FormatColour convert between that and #RRGGBB.
 */
#include "cli/ArgumentValues.h"

#include "designer/NamedColours.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace spinnaroo {

namespace {

// Digits only: no sign, no spaces, no exponent.
std::optional<unsigned long> ParseDigits(std::string_view text)
{
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses an empty text, a value too large for unsigned long, any sign and trailing
    // characters: "12px" stops at 'p' and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> ParseWholeNumber(std::string_view text, int min, int max)
{
    const auto value = ParseDigits(text);
    // Both bounds are inclusive: ParseWholeNumber("300", 1, 255) gives nullopt.
    if (!value || *value < static_cast<unsigned long>(min) || *value > static_cast<unsigned long>(max))
        return std::nullopt;
    return static_cast<int>(*value);
}

std::string AllowedWholeNumbers(int min, int max)
{
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::optional<int> ParseDeg(std::string_view text)
{
    // Exact text match, so "030" or "30.0" is refused.
    for (int deg : {30, 45, 60})
        if (text == std::to_string(deg))
            return deg;
    return std::nullopt;
}

std::string AllowedDeg()
{
    return "30, 45 or 60";
}

std::optional<int> ParsePattern(std::string_view text)
{
    // Names are tried before numbers; a number must be below the count of names.
    for (size_t number = 0; number < PatternNames.size(); ++number)
        if (text == PatternNames[number])
            return static_cast<int>(number);
    return ParseWholeNumber(text, 0, static_cast<int>(PatternNames.size()) - 1);
}

std::string AllowedPatterns()
{
    std::string names;
    for (const char* name : PatternNames)
        names += std::string(names.empty() ? "" : ", ") + name;
    return "0 to 9 or one of " + names;
}

std::optional<TColor> ParseColour(std::string_view text)
{
    if (text.size() == 7 && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        for (char digit : digits)
            if (!std::isxdigit(static_cast<unsigned char>(digit)))
                return std::nullopt;
        // The hex check above means stoul sees six hex digits only: "#FF8000" gives 0xFF8000 and,
        // reordered below, 0x0080FF.
        const auto rgb = static_cast<TColor>(std::stoul(std::string(digits), nullptr, 16));
        const TColor red = (rgb >> 16) & 0xFF;
        const TColor green = (rgb >> 8) & 0xFF;
        const TColor blue = rgb & 0xFF;
        return red | green << 8 | blue << 16;
    }
    return FindNamedColour(text);
}

std::string AllowedColours()
{
    std::string names;
    for (const TNamedColour& named : NamedColours)
        names += std::string(names.empty() ? "" : ", ") + named.Name;
    return "#RRGGBB or one of " + names + " (any case)";
}

std::string FormatColour(TColor color)
{
    char text[8];
    // The reverse of ParseColour: 0x0080FF prints as "#ff8000"; the 8 chars hold seven characters
    // and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

} // namespace spinnaroo
