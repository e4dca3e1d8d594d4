#pragma once
// The colours of a smooth GIF frame. Every colour a smooth frame blends lies
// within about one level per channel of the straight line from the background
// colour to the foreground colour: the ramp entries lie on it up to their
// rounding, and blends of them with each other and with the background stay
// there. So 255 evenly spaced colours on that line serve every frame: each
// step is at most about one level per channel, too fine to band, and with the
// transparent key they make at most 256 colours, which the frame encoding's
// colour reduction then keeps exactly.
//
// With a fade colour of its own the ramp runs from it to the foreground, and
// its blends with the background fill the triangle of the three colours:
// 253 colours on a grid of 21 steps a side serve it.
#include "coverage/Coverage.h"
#include "designer/Settings.h"

#include <array>
#include <span>
#include <vector>

namespace spinnaroo {

class TTonePalette {
public:
    static constexpr int Levels = 255;
    static constexpr int TriangleSteps = 21;

    // `avoid` (the key colour of a transparent frame, or clNone) is never
    // handed out: an entry equal to it moves one level in red.
    TTonePalette(TColor back, TColor fore, TColor avoid);
    // The triangle of back, fade and fore.
    TTonePalette(TColor back, TColor fade, TColor fore, TColor avoid);
    // The entry nearest to `colour`.
    TColor Nearest(const TRgbF& colour) const;
    // Every entry: from the background colour to the foreground colour on the
    // line, row by row of the grid in the triangle.
    std::span<const TColor> Colours() const { return FColours; }

private:
    using TVector = std::array<float, 3>;
    TColor Entry(const TVector& colour, TColor avoid) const;
    TColor NearestOnLine(const TRgbF& colour) const;
    TColor NearestInTriangle(const TRgbF& colour) const;

    bool FTriangle = false;
    TVector FBack;
    TVector FStep;     // fore - back on the line; fade - back in the triangle
    TVector FRampStep; // fore - fade in the triangle
    float FInverseLengthSquared = 0;
    std::vector<TColor> FColours;
};

// The palette of smooth frames of `Settings`.
TTonePalette SmoothTones(const TOrvoGifSettings& Settings, TColor Avoid);

} // namespace spinnaroo
