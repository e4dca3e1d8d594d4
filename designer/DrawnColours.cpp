/*
 * Gathers the colours a build draws, picking the source in the same order as PaintFrame: the
 * smooth tones, then the painters' ramp, then the colour of every shape of one revolution. Back
 * and Fore are added in every case.
 */
#include "designer/DrawnColours.h"

#include "designer/ElementSizes.h"
#include "designer/FrameShapes.h"
#include "designer/SpinnerDesigner.h"
#include "designer/TonePalette.h"

#include <algorithm>

namespace spinnaroo {

std::vector<TColor> DrawnColours(const TOrvoGifSettings& Settings)
{
    std::vector<TColor> drawn;
    if (Settings.Smooth) {
        const TTonePalette palette = SmoothTones(Settings, clNone);
        drawn.assign(palette.Colours().begin(), palette.Colours().end());
    } else if (PaintersDraw(Settings)) {
        drawn = TSpinnerDesigner::MakeColArray(Settings.Fore, Settings.Back,
                                               TSpinnerDesigner::ElementCount(Settings.Deg, Settings.Pattern));
    } else {
        for (const TShapeList& frame : RevolutionShapes(Settings))
            for (const TShape& shape : frame)
                drawn.push_back(shape.Colour & 0x00FFFFFF);
    }
    // Opaque frames are filled with the background colour.
    drawn.push_back(Settings.Back);
    drawn.push_back(Settings.Fore);
    // The list must be sorted and free of duplicates, because DrawsColour looks colours up with
    // binary_search.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    return drawn;
}

bool DrawsColour(const std::vector<TColor>& Drawn, TColor Colour)
{
    return std::binary_search(Drawn.begin(), Drawn.end(), Colour);
}

} // namespace spinnaroo
