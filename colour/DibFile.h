#pragma once
// BMP file images built through the platform's device-independent conversion:
// the info header for a bitmap at a pixel format, the sizes it implies, the
// converted rows, and a complete file image in one block.
#include "platform/Bitmap.h"
#include "platform/Dib.h"

#include <cstdint>
#include <vector>

namespace spinnaroo {

// Raises EInvalidGraphic when the platform cannot describe the handle. A DIB
// section's own header is the starting point; the height is made positive.
void BuildDibHeader(HBITMAP bitmap, BITMAPINFOHEADER& header, TPixelFormat format);

struct TDibSizes {
    int64_t HeaderSize = 0; // info header, colour table and room for colour masks
    int64_t ImageSize = 0;  // all pixel rows
};
TDibSizes GetDibSizes(HBITMAP bitmap, TPixelFormat format);

// Fills `header`, the colour table (2^bits entries for 8 bits or fewer) and the rows.
void ReadDibBits(HBITMAP bitmap, HPALETTE palette, BITMAPINFOHEADER& header, RGBQUAD* colors,
                 uint8_t* bits, TPixelFormat format);

// File header, info header, colour table and rows; the block's size is bfSize.
std::vector<uint8_t> MakeDibFile(HBITMAP bitmap, HPALETTE palette, TPixelFormat format);

} // namespace spinnaroo
