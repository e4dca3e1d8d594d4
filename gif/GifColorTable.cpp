/*
 * Converts GIF colour tables to and from colours, palettes and pixel formats, and greys them with
 * one integer weighting shared by the single-colour and whole-table routines.
 */
#include "gif/GifColorTable.h"

#include "gif/GifErrors.h"

#include <algorithm>

namespace spinnaroo {

namespace {

uint8_t GrayLevel(unsigned red, unsigned green, unsigned blue)
{
    // The weights sum to 256, so the result stays within 0 to 255; white gives 256 * 255 / 256 =
    // 255.
    return static_cast<uint8_t>((77 * red + 150 * green + 29 * blue) / 256);
}

// The entries the whole-table routines treat: Count mod 256, all 256 when that is 0.
int TreatedEntries(const TGIFColorTable& table)
{
    const int n = table.Count % 256;
    // A Count of 0 or 256 both give 256, and 300 gives 44; a negative Count leaves a negative
    // remainder, which the clamp turns to 0.
    return n == 0 ? 256 : std::clamp(n, 0, 256);
}

} // namespace

int ColorCountBits(int32_t count)
{
    // Only the low 16 bits count: 0x10004 gives 2, as 4 does.
    const uint16_t low = static_cast<uint16_t>(count);
    for (int bits = 1; bits <= 8; ++bits)
        if (low == (1u << bits))
            return bits;
    RaiseGifError(geWrongColorCount);
}

TPixelFormat ColorCountPixelFormat(int32_t count)
{
    const uint16_t low = static_cast<uint16_t>(count);
    if (low <= 2)
        return pf1bit;
    if (low <= 16)
        return pf4bit;
    if (low <= 256)
        return pf8bit;
    return pf24bit;
}

TColor GifEntryToColor(const uint8_t entry[3]) { return RGB(entry[0], entry[1], entry[2]); }

TColor GrayOfColor(TColor color)
{
    const uint8_t grey = GrayLevel(GetRValue(color), GetGValue(color), GetBValue(color));
    return RGB(grey, grey, grey);
}

void GrayColorTable(TGIFColorTable& table)
{
    const int n = TreatedEntries(table);
    for (int i = 0; i < n; ++i) {
        uint8_t* entry = table.Colors[i];
        const uint8_t grey = GrayLevel(entry[0], entry[1], entry[2]);
        entry[0] = entry[1] = entry[2] = grey;
    }
}

int IndexOfColor(const TGIFColorTable& table, TColor color)
{
    if (color == clNone)
        return -1;
    const TColor rgb = ColorToRGB(color);
    // Unlike the whole-table routines, a Count above 256 is capped, and a Count of 0 searches
    // nothing.
    const int n = std::min(table.Count, 256);
    for (int i = 0; i < n; ++i)
        if (GifEntryToColor(table.Colors[i]) == rgb)
            return i;
    return -1;
}

void ColorTableToPalette(const TGIFColorTable& table, RGBQUAD* palette)
{
    // Red and blue swap places because RGBQUAD stores blue first.
    std::fill_n(palette, 256, RGBQUAD{0x80, 0x80, 0x80, 0x80});
    const int n = TreatedEntries(table);
    for (int i = 0; i < n; ++i)
        palette[i] = RGBQUAD{table.Colors[i][2], table.Colors[i][1], table.Colors[i][0], 0};
}

void PaletteToColorTable(TGIFColorTable& table, const RGBQUAD* palette, int count)
{
    table = TGIFColorTable{};
    table.Count = std::clamp(count, 0, 256);
    for (int i = 0; i < table.Count; ++i) {
        table.Colors[i][0] = palette[i].rgbRed;
        table.Colors[i][1] = palette[i].rgbGreen;
        table.Colors[i][2] = palette[i].rgbBlue;
    }
}

} // namespace spinnaroo
