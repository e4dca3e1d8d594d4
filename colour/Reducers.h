#pragma once
// The colour reducers behind BitmapToMemoryStream's 8-bit path. Each reads a
// 24-bit snapshot (`header` gives its size; rows blue-green-red, bottom row
// first, padded to 4 bytes), fills the 256-entry colour table and writes one
// palette index per pixel into `dest` at the 8-bit row stride. `dest` may be
// the source buffer itself: an 8-bit row never overtakes the 24-bit row it
// is read from. Padding bytes of the destination rows are left alone.
#include "platform/Dib.h"


#include <cstdint>

namespace spinnaroo {

class TBitmap;

// The `colorCount` most frequent colours by descending frequency, the rest grey.
void ReduceByPopularity(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                        int colorCount, uint8_t* dest);
// The same straight from a true-colour raster, without the 24-bit snapshot:
// the same table and indices as ReduceByPopularity on that snapshot.
void ReduceRasterByPopularity(const TBitmap& raster, RGBQUAD* colors, int colorCount, uint8_t* dest);
void ReduceToGray(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                  uint8_t* dest);
// `colorCount` in: the most colours wanted (at most 256); out: the colours made.
void QuantizeMedianCut(const BITMAPINFOHEADER& header, const uint8_t* source, uint8_t* dest,
                       RGBQUAD* colors, int& colorCount);
void ReduceUniform784(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                      uint8_t* dest);
void ReduceUniform666(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                      uint8_t* dest);
void ReduceChannelMosaic(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                         uint8_t* dest);

} // namespace spinnaroo
