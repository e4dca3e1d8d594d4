#pragma once
// Reading the values of a spinner's options, from the command line or a URL,
// and writing colours the way both take them. Every reader returns nothing for
// a value it does not accept; AllowedX says what it accepts, for the error message.
#include "designer/Settings.h"
#include "platform/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace spinnaroo {

// A decimal whole number from `min` to `max`, digits only.
std::optional<int> ParseWholeNumber(std::string_view text, int min, int max);
std::string AllowedWholeNumbers(int min, int max);

// A decimal number from `min` to `max`: digits with at most one point.
std::optional<double> ParseDecimal(std::string_view text, double min, double max);
std::string AllowedDecimals(double min, double max);

// The rotation step: one of RotationSteps.
std::optional<int> ParseDeg(std::string_view text);
std::string AllowedDeg();

// A number of the pattern table or a pattern's name in any letter case.
std::optional<int> ParsePattern(std::string_view text);
std::string AllowedPatterns();

// The ends of spokes, arcs and bars: "round" or "flat" in any letter case.
std::optional<TCaps> ParseCaps(std::string_view text);
std::string AllowedCaps();

// #RGB, #RRGGBB, a colour box name or a CSS colour name, names in any letter
// case. A colour box name wins over a CSS name of another colour.
std::optional<TColor> ParseColour(std::string_view text);
std::string AllowedColours();
// The colour box names that CSS gives another colour, with both colours.
std::string ColourNamesThatDifferFromCss();

} // namespace spinnaroo
