#pragma once
// The colours of a smooth GIF frame. Every colour a smooth frame blends lies
// within about one level per channel of the straight line from the background
// colour to the foreground colour: the ramp entries lie on it up to their
// rounding, and blends of them with each other and with the background stay
// there. So 255 evenly spaced colours on that line serve every frame: each
// step is at most about one level per channel, too fine to band, and with the
// transparent key they make at most 256 colours, which the frame encoding's
// colour reduction then keeps exactly.
#include "coverage/Coverage.h"

#include <array>

namespace spinnaroo {

class TTonePalette {
public:
    static constexpr int Levels = 255;

    // `avoid` (the key colour of a transparent frame, or clNone) is never
    // handed out: an entry equal to it moves one level in red.
    TTonePalette(TColor back, TColor fore, TColor avoid);
    // The entry nearest to `colour` along the line.
    TColor Nearest(const TRgbF& colour) const;
    // Every entry, from the background colour to the foreground colour.
    const std::array<TColor, Levels>& Colours() const { return FColours; }

private:
    std::array<float, 3> FBack;
    std::array<float, 3> FStep; // fore - back
    float FInverseLengthSquared = 0;
    std::array<TColor, Levels> FColours;
};

} // namespace spinnaroo
