#pragma once
// Numbers as the SVG and the CSS of the web formats write them: short, and
// the same in every locale.
#include <string>

namespace spinnaroo {

// Rounded to a hundredth (a hundredth of a pixel at the spinner's own size).
double RoundedToHundredths(double Value);

// At most two decimals, without trailing zeros or a leading zero: "12.5",
// ".25", "-3", never "-0".
std::string ShortNumber(double Value);

} // namespace spinnaroo
