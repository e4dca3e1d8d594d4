#pragma once
// Device-independent access to a bitmap: what the platform says about a
// bitmap handle, and the conversion of a bitmap into BMP-style pixel rows at
// a chosen bit count (the GetObject / GetDIBits pair of the desktop API).
#include "platform/Bitmap.h"
#include "platform/Dib.h"

namespace spinnaroo {

// The platform's description of a bitmap handle.
struct BITMAP {
    int32_t bmWidth = 0;
    int32_t bmHeight = 0;
    uint16_t bmPlanes = 1;
    uint16_t bmBitsPixel = 0;
};

// A bitmap that is a DIB section also reports its own device-independent header.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
};

// False for a handle of 0.
bool GetBitmapObject(HBITMAP bitmap, BITMAP& description);
// False for a handle of 0 and for a device-dependent bitmap (bmDDB), which
// has no header of its own. A DIB section's header is bottom-up and BI_RGB.
bool GetDibSectionObject(HBITMAP bitmap, DIBSECTION& section);

// Converts every row of `bitmap` into `bits` as `header` asks: biWidth and
// biHeight equal to the bitmap's size (positive: bottom row first), biBitCount
// 1, 4, 8, 24 or 32, biCompression BI_RGB. Rows are padded to 4 bytes with
// zeros; 24- and 32-bit pixels are blue, green, red (, 0).
// For 1, 4 and 8 bits `colors` receives 2^biBitCount entries:
// - `palette` (the selected palette) when it is given and has at most that many
//   entries; the rest of the table is black. A paletted bitmap whose own
//   entries are that palette keeps its indices exactly;
// - otherwise the platform's standard palette for the bit count (black and
//   white; the 16 standard colours; the 6 x 6 x 6 cube and 40 greys).
// Every other pixel becomes the table entry nearest to its colour (lowest index
// on ties). Returns false, writing nothing, when the request cannot be served.
bool GetDIBits(HBITMAP bitmap, HPALETTE palette, const BITMAPINFOHEADER& header, RGBQUAD* colors,
               uint8_t* bits);

} // namespace spinnaroo
