#pragma once
// Images for the tests of the GIF image model and writer, built from plain
// raster fills, and the check that giflib reads our files as we do.
#include "gif/GifImage.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace spinnaroo::test {

// A true-colour raster of `size` x `size` filled with `background` and one
// `size/4` square of `colour` whose place depends on `step`.
std::unique_ptr<TBitmap> MakeSpinnerRaster(int size, int step, TColor background, TColor colour);

// Built like the frame builder does: looping, repeat count 0, one frame per
// step with disposal 2 and `interval` ms, encoded after each AddFrame. When
// `key` is not clNone the rasters are filled with it and marked transparent.
std::unique_ptr<TGIFImage> MakeSpinnerImage(int frames, int size, uint16_t interval, TColor key);

// The bytes SaveToStream writes.
std::vector<uint8_t> SaveBytes(TGIFImage& image);

// The graphic control extension of a frame, or nullptr.
const TGraphicControlExtension* GraphicControl(const TGIFFrame& frame);

// giflib decodes `bytes` with the same frame count, sizes, delays, disposal,
// transparent index, loop count and pixel indices as our own reader and decoder.
void ExpectGiflibAgrees(const std::vector<uint8_t>& bytes);

} // namespace spinnaroo::test
