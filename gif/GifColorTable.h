#pragma once
// GIF colour tables (red, green, blue triples as in the file) and the routines
// every part of the GIF code uses on them.
#include "platform/Bitmap.h"
#include "platform/Dib.h"
#include "platform/Types.h"

#include <cstdint>

namespace spinnaroo {

// Always copied by value. Entries from Count on carry no meaning.
struct TGIFColorTable {
    int32_t Count = 0; // 0 = no table
    uint8_t Colors[256][3] = {};
};

// 2, 4, ..., 256 (low 16 bits of `count`) -> 1..8; anything else raises.
int ColorCountBits(int32_t count);
// Up to 2 -> pf1bit, up to 16 -> pf4bit, up to 256 -> pf8bit, above -> pf24bit.
TPixelFormat ColorCountPixelFormat(int32_t count);
TColor GifEntryToColor(const uint8_t entry[3]);
// Weighted grey of the colour's own bytes; system colours are not resolved.
TColor GrayOfColor(TColor color);
void GrayColorTable(TGIFColorTable& table);
// First index below Count whose entry equals ColorToRGB(color); -1 for none or clNone.
int IndexOfColor(const TGIFColorTable& table, TColor color);
// `palette` has room for 256 entries; entries the table does not fill read 0x80 in every byte.
void ColorTableToPalette(const TGIFColorTable& table, RGBQUAD* palette);
// Clears the table and takes min(count, 256) entries of `palette`.
void PaletteToColorTable(TGIFColorTable& table, const RGBQUAD* palette, int count);

} // namespace spinnaroo
