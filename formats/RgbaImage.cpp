/*
 * Converts a platform bitmap into an RGBA raster. Pixels of the key colour stay as the
 * constructor's zero bytes, which is transparent black. Every other pixel takes its red, green and
 * blue and is fully opaque.
 */
#include "formats/RgbaImage.h"

#include "platform/Bitmap.h"

namespace spinnaroo {

TRgbaImage RgbaOfBitmap(TBitmap& Bitmap, TColor Transparent)
{
    TRgbaImage image(Bitmap.Width(), Bitmap.Height());
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const TColor colour = Bitmap.Pixel(x, y);
            if (colour == Transparent)
                continue; // stays transparent black
            uint8_t* pixel = image.Pixel(x, y);
            pixel[0] = GetRValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetBValue(colour);
            pixel[3] = 255;
        }
    return image;
}

} // namespace spinnaroo
