#pragma once
// How big the real-size preview draws a frame: always a whole number of
// device pixels per image pixel, or one device pixel per whole number of
// image pixels, so that pixels stay crisp on any screen.
#include <algorithm>
#include <cmath>

namespace spinnaroo {

struct TPreviewScale {
    int Multiple = 1; // device pixels per image pixel
    int Divisor = 1;  // image pixels per device pixel

    // Side of an image of `imageSize` pixels on the screen, in device pixels.
    int DeviceSize(int imageSize) const { return Divisor == 1 ? imageSize * Multiple : (imageSize + Divisor - 1) / Divisor; }
    // Percent of the real size (one image pixel per logical pixel) at `devicePixelRatio`.
    int PercentOfRealSize(double devicePixelRatio) const
    {
        return static_cast<int>(std::lround(100.0 * Multiple / Divisor / devicePixelRatio));
    }
    bool operator==(const TPreviewScale&) const = default;
};

// The largest scale up to real size at which an image of `imageSize` pixels
// fits into `roomDevicePixels`: real size needs devicePixelRatio device pixels
// per image pixel, taken as its whole part.
inline TPreviewScale FitPreviewScale(int imageSize, int roomDevicePixels, double devicePixelRatio)
{
    if (imageSize <= 0)
        return {};
    const int realMultiple = std::max(1, static_cast<int>(std::floor(devicePixelRatio)));
    for (int multiple = realMultiple; multiple >= 1; --multiple)
        if (imageSize * multiple <= roomDevicePixels)
            return {multiple, 1};
    const int room = std::max(1, roomDevicePixels);
    return {1, (imageSize + room - 1) / room};
}

} // namespace spinnaroo
