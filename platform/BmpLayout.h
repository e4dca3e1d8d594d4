#pragma once
// BMP file images in memory: where the headers, the colour table and the rows
// of one lie, writing the headers in front of the rows, and reading them back
// from a block of memory. Every part of the program that makes or takes a BMP
// file image (rasters, colour reduction, GIF frames) does it through here.
#include "platform/Dib.h"
#include "platform/Streams.h"

#include <cstdint>
#include <optional>

namespace spinnaroo {

struct TBmpLayout {
    BITMAPFILEHEADER File;
    BITMAPINFOHEADER Info;
    int64_t TableBytes = 0; // between the info header and the rows: colour table or colour masks

    int64_t RowsOffset() const { return File.bfOffBits; }
    int64_t RowsSize() const { return Info.biSizeImage; }
};

// The layout of a BMP with `info`'s size and bit count and `tableBytes` in
// front of its rows; biSizeImage is set from the size. Raises
// EInvalidGraphicOperation when the image does not fit a BMP's 32-bit sizes.
TBmpLayout LayOutBmp(const BITMAPINFOHEADER& info, int64_t tableBytes);

// Writes the file header, the info header and `table` (TableBytes bytes;
// zeros when null): the RowsOffset() bytes in front of the rows.
void WriteBmpHeaders(const TBmpLayout& layout, const void* table, uint8_t* out);
void WriteBmpHeaders(const TBmpLayout& layout, const void* table, TStream& stream);

// A BMP file image read in place: its headers, and where its colour table (2^bits
// entries up to 8 bits) and its rows lie in the memory it was read from.
struct TBmpView {
    BITMAPFILEHEADER File;
    BITMAPINFOHEADER Info;
    const RGBQUAD* Table = nullptr;
    const uint8_t* Rows = nullptr;
};

// The bottom-up BMP at `bytes`, or nothing when the block is too short for
// its headers, its table or its rows, or its size is not positive.
std::optional<TBmpView> ViewBmp(const uint8_t* bytes, int64_t size);

} // namespace spinnaroo
