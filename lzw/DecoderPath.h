#pragma once
// The decoder has two ways through the same data: a fast one for 8-bit rows
// and well-formed strings, and a careful one, pixel by pixel, for everything
// else. The fast one hands over to the careful one where the data stops being
// well-formed, so both give the same rows, flags, errors and progress calls.
// Tests run the careful one alone to compare the two.
#include "lzw/Lzw.h"

namespace spinnaroo {

enum TDecoderPath : uint8_t { dpFastest, dpCareful };
// Where decoded rows go: the bitmap's rows, or all into one row (`rows` holds one).
enum TRowLayout : uint8_t { rlBitmap, rlOneRow };

// DecompressImageData along `path`.
void DecompressImageDataAlong(TDecoderPath path, TStream& source, const BITMAPINFOHEADER& header,
                              bool interlaced, const TProgressCallback& progress, bool& damaged,
                              uint8_t* rows, int bitsPerPixel, bool tolerateDamage,
                              TRowLayout layout = rlBitmap, TDecodingReport* report = nullptr);

} // namespace spinnaroo
