#pragma once
// BMP file images in memory: where the headers, the colour table and the rows
// of one lie, and writing the headers in front of the rows. Every part of the
// program that makes a BMP file image (rasters, colour reduction, GIF frames)
// lays it out here, and hands on its layout with it, so that whoever takes
// the image finds its parts without reading them back.
#include "platform/Dib.h"
#include "platform/Streams.h"

#include <cstdint>
#include <memory>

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

// The parts of a BMP file image in memory: its headers, and where its colour
// table and its rows lie.
struct TBmpView {
    BITMAPFILEHEADER File;
    BITMAPINFOHEADER Info;
    const RGBQUAD* Table = nullptr;
    const uint8_t* Rows = nullptr;
};

// A BMP file image made in memory, with the layout it was made to: whoever
// takes it finds its parts without reading them back.
struct TBmpImage {
    std::unique_ptr<TMemoryStream> File;
    TBmpLayout Layout;

    // Its parts where they lie in File.
    TBmpView View() const;
};

} // namespace spinnaroo
