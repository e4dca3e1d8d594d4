#include "formats/MarkupNumber.h"

#include <charconv>
#include <cmath>

namespace spinnaroo {

double RoundedToHundredths(double Value) { return std::round(Value * 100) / 100; }

std::string ShortNumber(double Value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, RoundedToHundredths(Value), std::chars_format::fixed, 2).ptr;
    std::string number(text, end);
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    if (number == "-0")
        return "0";
    if (number.starts_with("0."))
        number.erase(0, 1);
    else if (number.starts_with("-0."))
        number.erase(1, 1);
    return number;
}

} // namespace spinnaroo
