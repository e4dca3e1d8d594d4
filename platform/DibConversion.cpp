/*
 * Answers GetObject-style questions about a bitmap handle and converts a TBitmap into bottom-up
 * BMP rows. GetDIBits checks the header against the bitmap and zeroes the output, then hands off
 * by bit count. ConvertPaletted fills the colour table first, then maps each pixel to an index: it
 * keeps the bitmap's own indices when its entries equal the table and otherwise uses a cached
 * nearest-entry lookup. ConvertTrueColour writes blue, green and red bytes.
 */
#include "platform/DibConversion.h"

#include <cstring>
#include <unordered_map>

namespace spinnaroo {

namespace {

// A handle only reads its bitmap, but TGraphic's size accessors are not const.
TBitmap& Target(HBITMAP bitmap) { return const_cast<TBitmap&>(*bitmap); }

// Any bit count other than 1 or 4 gives pf8bit.
TPixelFormat PalettedFormat(int bitCount)
{
    return bitCount == 1 ? pf1bit : bitCount == 4 ? pf4bit : pf8bit;
}

// The palette TBitmap itself gives a paletted raster that has none.
TPaletteEntries StandardPalette(int bitCount)
{
    // A throwaway 1 x 1 bitmap in the paletted format reports that format's default entries.
    TBitmap probe(1, 1);
    probe.SetPixelFormat(PalettedFormat(bitCount));
    return probe.PaletteEntries();
}

// Nearest table entry of a colour; rasters repeat few colours, so answers are kept.
class TNearestEntry {
public:
    explicit TNearestEntry(const TPaletteEntries& table) { FProbe.SetPaletteEntries(table); }
    uint8_t operator()(TColor color)
    {
        // try_emplace inserts only for a colour not seen before, and only then is
        // NearestPaletteIndex asked, so each distinct colour is searched once.
        const auto [it, added] = FKnown.try_emplace(color, uint8_t{0});
        if (added)
            it->second = FProbe.NearestPaletteIndex(color);
        return it->second;
    }

private:
    TBitmap FProbe;
    std::unordered_map<TColor, uint8_t> FKnown;
};

void PutIndex(uint8_t* row, int x, int bitCount, uint8_t index)
{
    switch (bitCount) {
    // Bits are packed most significant first: at 1 bit, x 10 goes into byte 1 at bit 5; at 4 bits,
    // an even x takes the high nibble. Bits are ORed in, so the row must start at zero.
    case 1: row[x >> 3] |= static_cast<uint8_t>((index & 1) << (7 - (x & 7))); break;
    case 4: row[x >> 1] |= static_cast<uint8_t>((index & 15) << ((x & 1) ? 0 : 4)); break;
    default: row[x] = index; break;
    }
}

void ConvertPaletted(const TBitmap& source, HPALETTE palette, int bitCount, RGBQUAD* colors,
                     uint8_t* bits)
{
    const size_t capacity = size_t{1} << bitCount;
    // The given palette is used only when it is non-empty and fits the table, for example at most
    // 16 entries at 4 bits; otherwise the standard palette is used.
    const bool ownPalette = palette != nullptr && !palette->empty() && palette->size() <= capacity;
    const TPaletteEntries table = ownPalette ? *palette : StandardPalette(bitCount);
    for (size_t i = 0; i < capacity; ++i) {
        // Table slots past the palette's end are written black.
        const TColor entry = i < table.size() ? table[i] : clBlack;
        colors[i] = RGBQUAD{GetBValue(entry), GetGValue(entry), GetRValue(entry), 0};
    }
    // Raw indices are kept only for a paletted bitmap whose own entries equal the table exactly.
    const bool keepIndices = ownPalette && IsPalettedFormat(source.PixelFormat()) &&
                             source.PaletteEntries() == table;
    TNearestEntry nearest(table);
    TBitmap& bitmap = Target(&source);
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const auto stride = static_cast<size_t>(DibRowStride(width, bitCount));
    for (int y = 0; y < height; ++y) {
        // Bitmap row y goes to output row height-1-y, so the bottom row comes first.
        uint8_t* row = bits + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint32_t raw = source.RawPixel(x, y);
            // A raw index beyond the table falls back to the nearest-colour lookup.
            const uint8_t index = keepIndices && raw < table.size() ? static_cast<uint8_t>(raw)
                                                                    : nearest(source.Pixel(x, y));
            PutIndex(row, x, bitCount, index);
        }
    }
}

void ConvertTrueColour(const TBitmap& source, int bitCount, uint8_t* bits)
{
    TBitmap& bitmap = Target(&source);
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const auto stride = static_cast<size_t>(DibRowStride(width, bitCount));
    // 3 bytes at 24 bits, 4 at 32; the fourth byte keeps the 0 that GetDIBits cleared it to.
    const int pixelBytes = bitCount / 8;
    for (int y = 0; y < height; ++y) {
        uint8_t* out = bits + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x, out += pixelBytes) {
            const TColor color = source.Pixel(x, y);
            out[0] = GetBValue(color);
            out[1] = GetGValue(color);
            out[2] = GetRValue(color);
        }
    }
}

} // namespace

bool GetBitmapObject(HBITMAP bitmap, BITMAP& description)
{
    if (bitmap == nullptr)
        return false;
    const TPixelFormat format = bitmap->PixelFormat();
    description.bmWidth = Target(bitmap).Width();
    description.bmHeight = Target(bitmap).Height();
    description.bmPlanes = 1;
    // A 15-bit raster spends 16 bits on each pixel.
    description.bmBitsPixel = static_cast<uint16_t>(format == pf15bit ? 16 : PixelFormatBits(format));
    return true;
}

bool GetDibSectionObject(HBITMAP bitmap, DIBSECTION& section)
{
    // Only a bmDIB handle has a header to report.
    if (bitmap == nullptr || bitmap->HandleType() != bmDIB)
        return false;
    GetBitmapObject(bitmap, section.dsBm);
    BITMAPINFOHEADER& header = section.dsBmih;
    header = BITMAPINFOHEADER{};
    header.biWidth = section.dsBm.bmWidth;
    header.biHeight = section.dsBm.bmHeight;
    header.biBitCount = section.dsBm.bmBitsPixel;
    // Stride times height: 10 pixels at 24 bits take 30 bytes, rounded to 32 per row.
    header.biSizeImage = static_cast<uint32_t>(DibRowStride(header.biWidth, header.biBitCount) *
                                               header.biHeight);
    if (IsPalettedFormat(bitmap->PixelFormat()))
        header.biClrUsed = static_cast<uint32_t>(bitmap->PaletteEntries().size());
    return true;
}

bool GetDIBits(HBITMAP bitmap, HPALETTE palette, const BITMAPINFOHEADER& header, RGBQUAD* colors,
               uint8_t* bits)
{
    if (bitmap == nullptr || header.biCompression != BI_RGB)
        return false;
    // The header must match the bitmap's size exactly.
    if (header.biWidth != Target(bitmap).Width() || header.biHeight != Target(bitmap).Height())
        return false;
    const int bitCount = header.biBitCount;
    const auto size = static_cast<size_t>(DibRowStride(header.biWidth, bitCount) * header.biHeight);
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
        // Zeroing first gives zero row padding and the clear bits that PutIndex ORs into.
        std::memset(bits, 0, size);
        ConvertPaletted(*bitmap, palette, bitCount, colors, bits);
        return true;
    case 24:
    case 32:
        std::memset(bits, 0, size);
        ConvertTrueColour(*bitmap, bitCount, bits);
        return true;
    // Any other bit count returns false with nothing written.
    default:
        return false;
    }
}

} // namespace spinnaroo
