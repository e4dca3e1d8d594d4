#include "designer/DrawnColours.h"

#include "designer/SpinnerDesigner.h"
#include "designer/TonePalette.h"

#include <algorithm>

namespace spinnaroo {

std::vector<TColor> DrawnColours(const TOrvoGifSettings& Settings)
{
    std::vector<TColor> drawn;
    if (Settings.Smooth) {
        const TTonePalette palette(Settings.Back, Settings.Fore, clNone);
        drawn.assign(palette.Colours().begin(), palette.Colours().end());
    } else {
        drawn = TSpinnerDesigner::MakeColArray(Settings.Fore, Settings.Back,
                                               TSpinnerDesigner::ElementCount(Settings.Deg, Settings.Pattern));
    }
    // Opaque frames are filled with the background colour.
    drawn.push_back(Settings.Back);
    drawn.push_back(Settings.Fore);
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    return drawn;
}

bool DrawsColour(const std::vector<TColor>& Drawn, TColor Colour)
{
    return std::binary_search(Drawn.begin(), Drawn.end(), Colour);
}

} // namespace spinnaroo
