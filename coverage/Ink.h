#pragma once
// What a shape adds to a pixel per unit of covered area: the area itself, its
// colour channels (0 to 255) and its weight, summed pixel by pixel.
#include "coverage/Coverage.h"

#include <algorithm>
#include <cmath>

namespace spinnaroo::coverage {

struct TInk {
    float Area = 0;
    float Red = 0;
    float Green = 0;
    float Blue = 0;
    float Weight = 0;

    static TInk Of(const TShape& shape)
    {
        const float weight =
            std::isfinite(shape.Weight) ? static_cast<float>(std::clamp(shape.Weight, 0.0, 1.0)) : 0.0f;
        return {1.0f, static_cast<float>(GetRValue(shape.Colour)),
                static_cast<float>(GetGValue(shape.Colour)), static_cast<float>(GetBValue(shape.Colour)),
                weight};
    }
    TInk& operator+=(const TInk& other)
    {
        Area += other.Area;
        Red += other.Red;
        Green += other.Green;
        Blue += other.Blue;
        Weight += other.Weight;
        return *this;
    }
    TInk operator*(float factor) const
    {
        return {Area * factor, Red * factor, Green * factor, Blue * factor, Weight * factor};
    }
    // The pixel these sums make, `scale` turning them into fractions of its area.
    TCoveragePixel Pixel(float scale) const
    {
        return {std::clamp(Area * scale, 0.0f, 1.0f), std::max(Red * scale, 0.0f),
                std::max(Green * scale, 0.0f), std::max(Blue * scale, 0.0f), std::max(Weight * scale, 0.0f)};
    }
};

} // namespace spinnaroo::coverage
