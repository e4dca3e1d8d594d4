/*
 * Builds the fixed colour set of smooth frames and maps any blended colour to its nearest entry.
 * The two-colour constructor samples Levels evenly spaced colours from back to fore. The
 * three-colour constructor fills a grid row by row, where row a moves a steps toward fade and
 * column b a further b steps toward fore. Nearest picks the line or triangle search by FTriangle,
 * and both index into FColours in the order the constructors filled it. Entry rounds each colour
 * to bytes and steers it away from the avoided key colour.
 */
#include "designer/TonePalette.h"

#include "designer/ElementSizes.h"

#include <algorithm>
#include <cmath>

namespace spinnaroo {

namespace {

std::array<float, 3> Channels(TColor colour)
{
    return {static_cast<float>(GetRValue(colour)), static_cast<float>(GetGValue(colour)),
            static_cast<float>(GetBValue(colour))};
}

float Dot(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The entry of grid row `a` (0 to steps) and column `b` (0 to a).
size_t TriangleIndex(int a, int b)
{
    // Rows 0 to a - 1 hold 1 + 2 + ... + a = a(a + 1) / 2 entries before row a starts; for example
    // a = 2, b = 1 gives 3 + 1 = 4.
    return static_cast<size_t>(a * (a + 1) / 2 + b);
}

} // namespace

TTonePalette::TTonePalette(TColor back, TColor fore, TColor avoid) : FBack(Channels(back))
{
    const TVector foreChannels = Channels(fore);
    for (int c = 0; c < 3; ++c)
        FStep[c] = foreChannels[c] - FBack[c];
    const float lengthSquared = Dot(FStep, FStep);
    // When back equals fore the step has zero length; an inverse of 0 then makes every projection
    // 0, so NearestOnLine always returns entry 0.
    FInverseLengthSquared = lengthSquared > 0 ? 1 / lengthSquared : 0;
    for (int level = 0; level < Levels; ++level) {
        // t runs from 0 at level 0 (back) to 1 at level 254 (fore); level 127 gives t = 0.5.
        const float t = static_cast<float>(level) / (Levels - 1);
        FColours.push_back(Entry({FBack[0] + t * FStep[0], FBack[1] + t * FStep[1], FBack[2] + t * FStep[2]}, avoid));
    }
}

TTonePalette::TTonePalette(TColor back, TColor fade, TColor fore, TColor avoid)
    : FTriangle(true), FBack(Channels(back))
{
    const TVector fadeChannels = Channels(fade);
    const TVector foreChannels = Channels(fore);
    for (int c = 0; c < 3; ++c) {
        FStep[c] = fadeChannels[c] - FBack[c];
        FRampStep[c] = foreChannels[c] - fadeChannels[c];
    }
    for (int a = 0; a <= TriangleSteps; ++a)
        for (int b = 0; b <= a; ++b) {
            TVector colour;
            for (int c = 0; c < 3; ++c)
                colour[c] = FBack[c] + (a * FStep[c] + b * FRampStep[c]) / TriangleSteps;
            FColours.push_back(Entry(colour, avoid));
        }
}

TColor TTonePalette::Entry(const TVector& colour, TColor avoid) const
{
    uint8_t channel[3];
    for (int c = 0; c < 3; ++c)
        channel[c] = static_cast<uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 255.0f)));
    const TColor entry = RGB(channel[0], channel[1], channel[2]);
    if (entry != avoid)
        return entry;
    // Red moves down at 255 so it stays in range; only red changes, so the result always differs
    // from avoid.
    return RGB(static_cast<uint8_t>(channel[0] < 255 ? channel[0] + 1 : channel[0] - 1), channel[1], channel[2]);
}

TColor TTonePalette::Nearest(const TRgbF& colour) const
{
    return FTriangle ? NearestInTriangle(colour) : NearestOnLine(colour);
}

TColor TTonePalette::NearestOnLine(const TRgbF& colour) const
{
    const float along = ((colour.Red - FBack[0]) * FStep[0] + (colour.Green - FBack[1]) * FStep[1] +
                         (colour.Blue - FBack[2]) * FStep[2]) *
                        FInverseLengthSquared;
    // Adding 0.5 before truncating rounds to the nearest level; an along of 0.25 gives 63.5 + 0.5,
    // so level 64.
    const int level = static_cast<int>(std::clamp(along, 0.0f, 1.0f) * (Levels - 1) + 0.5f);
    return FColours[static_cast<size_t>(level)];
}

TColor TTonePalette::NearestInTriangle(const TRgbF& colour) const
{
    // Least squares for colour - back = a (fade - back) + b (fore - fade).
    const TVector d{colour.Red - FBack[0], colour.Green - FBack[1], colour.Blue - FBack[2]};
    const float uu = Dot(FStep, FStep);
    const float uv = Dot(FStep, FRampStep);
    const float vv = Dot(FRampStep, FRampStep);
    const float determinant = uu * vv - uv * uv;
    // A near-zero determinant means fade lies on or near the back-to-fore line, so the solve is
    // unstable and every entry is compared by squared distance instead.
    if (determinant <= 1e-3f * std::max(uu * vv, 1.0f)) {
        // The three colours on one line: the entry nearest to the colour itself.
        const auto distance = [&d, this](TColor entry) {
            const TVector e = Channels(entry);
            float sum = 0;
            for (int c = 0; c < 3; ++c)
                sum += (e[c] - FBack[c] - d[c]) * (e[c] - FBack[c] - d[c]);
            return sum;
        };
        return *std::min_element(FColours.begin(), FColours.end(),
                                 [&distance](TColor x, TColor y) { return distance(x) < distance(y); });
    }
    const float du = Dot(d, FStep);
    const float dv = Dot(d, FRampStep);
    const float a = std::clamp((vv * du - uv * dv) / determinant, 0.0f, 1.0f);
    // Capping b at a keeps the point inside the triangle; the column is capped at the row again
    // after rounding so TriangleIndex stays within its row.
    const float b = std::clamp((uu * dv - uv * du) / determinant, 0.0f, a);
    const int row = static_cast<int>(a * TriangleSteps + 0.5f);
    const int column = std::min(static_cast<int>(b * TriangleSteps + 0.5f), row);
    return FColours[TriangleIndex(row, column)];
}

TTonePalette SmoothTones(const TOrvoGifSettings& Settings, TColor Avoid)
{
    const TColor fade = FadeTarget(Settings);
    // A fade equal to the background adds no third corner, so the two-colour line is used.
    if (fade == Settings.Back)
        return TTonePalette(Settings.Back, Settings.Fore, Avoid);
    return TTonePalette(Settings.Back, fade, Settings.Fore, Avoid);
}

} // namespace spinnaroo
