#pragma once
// A BMP file image taken apart for tests: headers, colour table and rows.
#include "platform/Bitmap.h"
#include "platform/Dib.h"
#include "platform/Streams.h"

#include <cstdint>
#include <vector>

namespace spinnaroo::test {

// The header fields, copied out of the packed file structures so that tests
// can take them by reference.
struct TFileHeaderFields {
    uint16_t bfType = 0;
    uint32_t bfSize = 0;
    uint32_t bfOffBits = 0;
};

struct TInfoHeaderFields {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

struct TDibImage {
    TFileHeaderFields File;
    TInfoHeaderFields Info;
    std::vector<RGBQUAD> Colors;   // biClrUsed entries, or 2^bits when that is 0
    std::vector<uint8_t> Bytes;    // the whole file image

    int64_t Stride() const { return DibRowStride(Info.biWidth, Info.biBitCount); }
    // Row `y` counted from the top of the picture.
    const uint8_t* Row(int y) const;
    // The palette index of pixel (x, y) of a 1-, 4- or 8-bit image.
    uint8_t Index(int x, int y) const;
    // The colour of pixel (x, y), through the colour table where there is one.
    TColor Color(int x, int y) const;
};

// The info header of a `width` x `height` image of `bits` bits per pixel, the
// other fields as a new header has them.
BITMAPINFOHEADER InfoHeader(int width, int height, int bits);

// Reads the image from the start of `stream`; fails the test on a malformed one.
TDibImage ParseDib(TMemoryStream& stream);

} // namespace spinnaroo::test
