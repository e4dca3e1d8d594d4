#pragma once
// Conversion of a raster into a BMP file image at a given pixel format,
// reducing true colour to an 8-bit palette by one of six methods.
#include "platform/Bitmap.h"
#include "platform/BmpLayout.h"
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
// The 8-bit image of `bitmap` reduced by `method`, as BitmapToMemoryStream
// makes it at pf8bit for a bitmap of another format or for crGrayscale,
// with its layout.
TBmpImage ReduceTo8BitImage(TBitmap& bitmap, TColorReduction method);

} // namespace spinnaroo
