#pragma once
// Numbers as the SVG and the CSS of the web formats write them: short, and
// the same in every locale.
#include <initializer_list>
#include <string>

namespace spinnaroo {

// Rounded to a hundredth (a hundredth of a pixel at the spinner's own size).
double RoundedToHundredths(double Value);

// At most `Decimals` decimals (two: a hundredth of a pixel at the spinner's
// own size), without trailing zeros or a leading zero: "12.5", ".25", "-3",
// never "-0".
std::string ShortNumber(double Value, int Decimals = 2);

// Numbers of path data, each a ShortNumber: a space between two only where
// the second does not start with a minus sign.
std::string PathNumbers(std::initializer_list<double> Values, int Decimals = 2);

// The fewest decimals that still place a point within a five-hundredth of
// the spinner's size (half a step of the last decimal): two up to 24 px, one
// up to 249 px, none beyond.
int DecimalsForSize(int Size);

} // namespace spinnaroo
