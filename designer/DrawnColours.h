#pragma once
// The colours a spinner's frames draw, which its transparent key colour must
// not be: a key equal to one of them would punch holes into the spinner.
#include "designer/Settings.h"

#include <vector>

namespace spinnaroo {

// Every colour the frames of `Settings` may draw besides the key, sorted: the
// shades of the colour ramp from Back to Fore for exact frames, the tones
// their edges blend in for smooth ones.
std::vector<TColor> DrawnColours(const TOrvoGifSettings& Settings);

// Whether `Colour` is one of DrawnColours(Settings).
bool DrawsColour(const std::vector<TColor>& Drawn, TColor Colour);

} // namespace spinnaroo
