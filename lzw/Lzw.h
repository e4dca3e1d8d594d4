#pragma once
// GIF table-based image data: variable-width LZW over the palette indices of
// device-independent bitmap rows (1, 4 or 8 bits, bottom row first, rows
// padded to 4 bytes), plain or interlaced.
#include "platform/Dib.h"
#include "platform/Progress.h"
#include "platform/Streams.h"

namespace spinnaroo {

// Appends the minimum code size byte, the data sub-blocks and the terminator
// to `dest`, reading the pixels from `rows`.
void CompressImageData(TStream& dest, const BITMAPINFOHEADER& header, bool interlaced,
                       const TProgressCallback& progress, const uint8_t* rows);

// Decodes the image data at `source`'s position into `rows` (zero-filled by
// the caller, DibRowStride(width, biBitCount) x height bytes). Pixel values
// are masked to `bitsPerPixel` bits. With `tolerateDamage`, damaged data sets
// `damaged` and keeps what was decoded; without it, it raises.
void DecompressImageData(TStream& source, const BITMAPINFOHEADER& header, bool interlaced,
                         const TProgressCallback& progress, bool& damaged, uint8_t* rows,
                         int bitsPerPixel, bool tolerateDamage);

// Decodes as DecompressImageData does, flags and errors included, without
// keeping the pixels: for finding out whether the data is damaged.
void CheckImageData(TStream& source, const BITMAPINFOHEADER& header, bool interlaced,
                    const TProgressCallback& progress, bool& damaged, int bitsPerPixel,
                    bool tolerateDamage);

// The row after `row` in GIF interlace order; `pass` starts at 0.
int NextInterlacedRow(int row, int height, int& pass);

} // namespace spinnaroo
