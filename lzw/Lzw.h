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

// What decoding found in the data besides the damaged flag: each kind of
// damage, and how many pixels (in decoding order) came from the data itself
// before it ended or ran out; where the data runs out, the missing bits read
// as zero and the pixels they give are not counted.
struct TDecodingReport {
    bool CodeSizeOutOfRange = false; // stops decoding (damaged)
    bool ChainTooLong = false;       // a circular or overlong table chain; stops decoding (damaged)
    bool CodeOutOfRange = false;     // a code above the next free one, taken as the next free one
    int64_t PixelsFromData = 0;
};

// Decodes the image data at `source`'s position into `rows` (zero-filled by
// the caller, DibRowStride(width, biBitCount) x height bytes). Pixel values
// are masked to `bitsPerPixel` bits. With `tolerateDamage`, damaged data sets
// `damaged` and keeps what was decoded; without it, it raises. `report`,
// where given, hears what was found.
void DecompressImageData(TStream& source, const BITMAPINFOHEADER& header, bool interlaced,
                         const TProgressCallback& progress, bool& damaged, uint8_t* rows,
                         int bitsPerPixel, bool tolerateDamage, TDecodingReport* report = nullptr);

// Decodes as DecompressImageData does, flags and errors included, without
// keeping the pixels: for finding out whether the data is damaged.
void CheckImageData(TStream& source, const BITMAPINFOHEADER& header, bool interlaced,
                    const TProgressCallback& progress, bool& damaged, int bitsPerPixel,
                    bool tolerateDamage, TDecodingReport* report = nullptr);

// The row after `row` in GIF interlace order; `pass` starts at 0.
int NextInterlacedRow(int row, int height, int& pass);

} // namespace spinnaroo
