/*
 * Formats doubles as short, locale-free text with std::to_chars, trimming trailing zeros, a bare
 * point, a leading zero and negative zero, and picks how many decimals a spinner size needs.
 */
#include "formats/MarkupNumber.h"

#include <charconv>
#include <cmath>

namespace spinnaroo {

double RoundedToHundredths(double Value) { return std::round(Value * 100) / 100; }

std::string ShortNumber(double Value, int Decimals)
{
    const double scale = std::pow(10, Decimals);
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, std::round(Value * scale) / scale, std::chars_format::fixed, Decimals).ptr;
    std::string number(text, end);
    if (number.find('.') != std::string::npos)
        number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    // Reached when a small negative rounds away: -0.004 at two places prints "-0.00", is trimmed
    // to "-0" and comes back as "0".
    if (number == "-0")
        return "0";
    if (number.starts_with("0."))
        number.erase(0, 1);
    else if (number.starts_with("-0."))
        number.erase(1, 1);
    return number;
}

std::string PathNumbers(std::initializer_list<double> Values, int Decimals)
{
    std::string text;
    for (const double value : Values) {
        const std::string number = ShortNumber(value, Decimals);
        // A minus sign already separates numbers in path data, so {1.5, -2} gives "1.5-2".
        if (!text.empty() && number.front() != '-')
            text += ' ';
        text += number;
    }
    return text;
}

int DecimalsForSize(int Size)
{
    int decimals = 2;
    // Size 100: 0.05 is at most 0.2, so it drops to one decimal; 0.5 is more than 0.2, so it stops
    // there.
    while (decimals > 0 && std::pow(10, -(decimals - 1)) / 2 <= Size / 500.0)
        --decimals;
    return decimals;
}

} // namespace spinnaroo
