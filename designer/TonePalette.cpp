#include "designer/TonePalette.h"

#include <algorithm>
#include <cmath>

namespace spinnaroo {

TTonePalette::TTonePalette(TColor back, TColor fore, TColor avoid)
    : FBack{static_cast<float>(GetRValue(back)), static_cast<float>(GetGValue(back)),
            static_cast<float>(GetBValue(back))},
      FStep{static_cast<float>(GetRValue(fore)) - FBack[0], static_cast<float>(GetGValue(fore)) - FBack[1],
            static_cast<float>(GetBValue(fore)) - FBack[2]}
{
    const float lengthSquared = FStep[0] * FStep[0] + FStep[1] * FStep[1] + FStep[2] * FStep[2];
    FInverseLengthSquared = lengthSquared > 0 ? 1 / lengthSquared : 0;
    for (int level = 0; level < Levels; ++level) {
        const float t = static_cast<float>(level) / (Levels - 1);
        uint8_t channel[3];
        for (int c = 0; c < 3; ++c)
            channel[c] = static_cast<uint8_t>(std::lround(std::clamp(FBack[c] + t * FStep[c], 0.0f, 255.0f)));
        TColor colour = RGB(channel[0], channel[1], channel[2]);
        if (colour == avoid)
            colour = RGB(static_cast<uint8_t>(channel[0] < 255 ? channel[0] + 1 : channel[0] - 1), channel[1],
                         channel[2]);
        FColours[static_cast<size_t>(level)] = colour;
    }
}

TColor TTonePalette::Nearest(const TRgbF& colour) const
{
    const float along = ((colour.Red - FBack[0]) * FStep[0] + (colour.Green - FBack[1]) * FStep[1] +
                         (colour.Blue - FBack[2]) * FStep[2]) *
                        FInverseLengthSquared;
    const int level = static_cast<int>(std::clamp(along, 0.0f, 1.0f) * (Levels - 1) + 0.5f);
    return FColours[static_cast<size_t>(level)];
}

} // namespace spinnaroo
