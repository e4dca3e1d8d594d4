/*
 * Turns the text of an option's value into a whole number, decimal, rotation step, pattern number,
 * cap kind or colour, and writes the matching description of what is accepted for error messages.
 * Each ParseX returns nullopt for any text it refuses and never a partial value. Numbers go
 * through std::from_chars and must use up the whole text. Colours are tried as hex first, then as
 * colour box names, then as CSS names, so a colour box name wins over a CSS name spelt the same.
 */
#include "options/ArgumentValues.h"

#include "options/CssColours.h"
#include "designer/NamedColours.h"
#include "designer/Patterns.h"

#include "platform/SameText.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace spinnaroo {

namespace {

// Digits only: no sign, no spaces, no exponent.
std::optional<unsigned long> ParseDigits(std::string_view text, int base = 10)
{
    // from_chars leaves value at 0 and reports an error on empty text; the end test refuses
    // trailing characters such as "12a", and a number past unsigned long gives
    // result_out_of_range.
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// #RGB or #RRGGBB; each digit of #RGB stands for two equal digits.
std::optional<TColor> ParseHexColour(std::string_view text)
{
    // The lengths count the '#', so only three or six digits pass.
    if (text.empty() || text.front() != '#' || (text.size() != 4 && text.size() != 7))
        return std::nullopt;
    std::string digits(text.substr(1));
    // The cast to unsigned char keeps isxdigit defined for bytes above 127.
    for (char digit : digits)
        if (!std::isxdigit(static_cast<unsigned char>(digit)))
            return std::nullopt;
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    const auto rgb = ParseDigits(digits, 16);
    if (!rgb)
        return std::nullopt;
    // For "11aa33" the value is 0x11aa33: shifting by 16 gives red 0x11, by 8 and truncating gives
    // green 0xaa, and the low byte gives blue 0x33.
    return RGB(static_cast<uint8_t>(*rgb >> 16), static_cast<uint8_t>(*rgb >> 8), static_cast<uint8_t>(*rgb));
}

std::string ColourBoxNames()
{
    std::string names;
    for (const TNamedColour& named : NamedColours)
        names += std::string(names.empty() ? "" : ", ") + named.Name;
    return names;
}

int LastPatternNumber()
{
    return static_cast<int>(PatternKinds().size()) - 1;
}

} // namespace

std::optional<int> ParseWholeNumber(std::string_view text, int min, int max)
{
    const auto value = ParseDigits(text);
    // Both bounds are inclusive, and a value beyond int fails the max test before the cast to int.
    if (!value || *value < static_cast<unsigned long>(min) || *value > static_cast<unsigned long>(max))
        return std::nullopt;
    return static_cast<int>(*value);
}

std::string AllowedWholeNumbers(int min, int max)
{
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::optional<double> ParseDecimal(std::string_view text, double min, double max)
{
    // Digits only around one point: no sign, no spaces, no exponent.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos ||
        text.find('.') != text.rfind('.') || text == ".")
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::string AllowedDecimals(double min, double max)
{
    char text[64];
    // %g drops trailing zeros, so 20.0 prints as 20.
    std::snprintf(text, sizeof text, "a number from %g to %g", min, max);
    return text;
}

std::optional<TCaps> ParseCaps(std::string_view text)
{
    if (SameText(text, "round"))
        return ckRound;
    if (SameText(text, "flat"))
        return ckFlat;
    return std::nullopt;
}

std::string AllowedCaps()
{
    return "round or flat";
}

std::optional<int> ParseDeg(std::string_view text)
{
    // Compares with the decimal form of each step, so "030" or "+30" are refused.
    for (int deg : RotationSteps)
        if (text == std::to_string(deg))
            return deg;
    return std::nullopt;
}

std::string AllowedDeg()
{
    std::string steps;
    for (size_t i = 0; i < RotationSteps.size(); ++i)
        steps += (i == 0 ? "" : i + 1 == RotationSteps.size() ? " or " : ", ") + std::to_string(RotationSteps[i]);
    return steps;
}

std::optional<int> ParsePattern(std::string_view text)
{
    // A name is tried before a number, so text that is both reads as the name.
    if (const TPatternKind* kind = FindPattern(text))
        return kind->Number;
    return ParseWholeNumber(text, 0, LastPatternNumber());
}

std::string AllowedPatterns()
{
    std::string names;
    for (const TPatternKind& kind : PatternKinds())
        names += std::string(names.empty() ? "" : ", ") + kind.Name;
    return "0 to " + std::to_string(LastPatternNumber()) + " or one of " + names;
}

std::optional<TColor> ParseColour(std::string_view text)
{
    if (const auto hex = ParseHexColour(text))
        return hex;
    if (const auto boxColour = FindNamedColour(text))
        return boxColour;
    return FindCssColour(text);
}

std::string AllowedColours()
{
    return "#RGB, #RRGGBB, a CSS colour name or one of " + ColourBoxNames() + " (names in any case)";
}

std::string ColourNamesThatDifferFromCss()
{
    std::string differences;
    for (const TNamedColour& named : NamedColours) {
        // Names CSS does not know give nullopt and are skipped, as are those CSS gives the same
        // colour.
        const auto css = FindCssColour(named.Name);
        if (css && *css != named.Color)
            differences += std::string(differences.empty() ? "" : "; ") + named.Name + " is " +
                           FormatColour(named.Color) + " (CSS " + FormatColour(*css) + ")";
    }
    return differences;
}

} // namespace spinnaroo
