#pragma once
// Conversion of a raster into a BMP file image at a given pixel format,
// reducing true colour to an 8-bit palette by one of six methods.
#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <memory>

namespace spinnaroo {

enum TColorReduction : uint8_t {
    crPopularity,
    crMedianCut,
    crUniform784,
    crUniform666,
    crChannelMosaic,
    crGrayscale
};

// The method frame encoding asks for.
extern TColorReduction DefaultColorReduction;

// A new stream holding a complete BMP file image of `bitmap` at `pixelFormat`
// (pf1bit, pf4bit, pf8bit or pf24bit), positioned at 0.
std::unique_ptr<TMemoryStream> BitmapToMemoryStream(TBitmap& bitmap, TPixelFormat pixelFormat,
                                                    TColorReduction method);

} // namespace spinnaroo
