// TBitmap as a BMP file image: writing at 1, 4, 8, 24 or 32 bits, reading
// those back from untrusted data, and the clipboard's CF_BITMAP item.
#include "platform/Bitmap.h"
#include "platform/BmpLayout.h"
#include "platform/DibConversion.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace spinnaroo {

namespace {

// Keeps a hostile header from asking for more pixels than a raster can hold.
constexpr int64_t kMaxPixels = int64_t{1} << 28;
// BITMAPINFOHEADER up to BITMAPV5HEADER.
constexpr uint32_t kMaxInfoSize = 124;

[[noreturn]] void RaiseInvalidBitmap() { throw EInvalidGraphic(SInvalidBitmap); }

// True-colour formats other than pf24bit, pfDevice included, are written as 32-bit pixels.
int FileBitCount(TPixelFormat format)
{
    if (IsPalettedFormat(format))
        return PixelFormatBits(format);
    return format == pf24bit ? 24 : 32;
}

// Any other count maps to pf32bit; LoadFromStream passes only counts it has checked to be 1, 4, 8,
// 24 or 32.
TPixelFormat FormatOfBitCount(int bitCount)
{
    switch (bitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 24: return pf24bit;
    default: return pf32bit;
    }
}

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

// Discards count bytes in chunks of at most 4096, so a large gap before the rows needs no large
// buffer.
void SkipBytes(TStream& stream, int64_t count)
{
    std::array<uint8_t, 4096> scratch{};
    while (count > 0) {
        const int64_t chunk = std::min<int64_t>(count, scratch.size());
        stream.ReadBuffer(scratch.data(), chunk);
        count -= chunk;
    }
}

// 32-bit BI_BITFIELDS files are accepted when their masks are the plain
// blue-green-red byte layout that BI_RGB implies.
void CheckColourMasks(const uint8_t* masks)
{
    if (ReadLittleEndian32(masks) != 0x00FF0000 || ReadLittleEndian32(masks + 4) != 0x0000FF00 ||
        ReadLittleEndian32(masks + 8) != 0x000000FF)
        RaiseInvalidBitmap();
}

uint32_t IndexAt(const uint8_t* row, int x, int bitCount)
{
    switch (bitCount) {
    // For 1 bit the leftmost pixel is the high bit, so x = 10 reads bit 5 of byte 1; for 4 bits an
    // even x reads the high nibble.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default: return row[x];
    }
}

} // namespace

void TBitmap::SaveToStream(TStream& stream)
{
    // An empty bitmap writes no bytes, and LoadFromStream reads an empty stream back as an empty
    // bitmap.
    if (!Empty())
        WriteBmp(stream);
}

TBmpLayout TBitmap::WriteBmp(TStream& stream)
{
    const int bitCount = FileBitCount(FPixelFormat);
    // The table always has 2^bits entries (frame encoding reads it whole);
    // biClrUsed tells how many of them the palette fills.
    const HPALETTE palette = Palette();
    // For 4 bits the table has 16 entries. A 2-colour palette gives biClrUsed = 2, while a missing
    // or oversized palette marks the whole table as used.
    const uint32_t tableSize = bitCount > 8 ? 0 : uint32_t{1} << bitCount;
    const uint32_t used = palette != nullptr && palette->size() <= tableSize
                              ? static_cast<uint32_t>(palette->size())
                              : tableSize;
    BITMAPINFOHEADER info;
    info.biWidth = FWidth;
    info.biHeight = FHeight;
    info.biBitCount = static_cast<uint16_t>(bitCount);
    info.biClrUsed = used;
    // Sizes and offsets come from LayOutBmp, which raises before any byte is written when the
    // image does not fit a BMP.
    const TBmpLayout layout = LayOutBmp(info, int64_t{sizeof(RGBQUAD)} * tableSize);
    std::vector<RGBQUAD> colors(tableSize);
    std::vector<uint8_t> rows(static_cast<size_t>(layout.RowsSize()));
    GetDIBits(Handle(), palette, layout.Info, colors.data(), rows.data());
    WriteBmpHeaders(layout, colors.data(), stream);
    stream.WriteBuffer(rows.data(), layout.RowsSize());
    return layout;
}

void TBitmap::LoadFromStream(TStream& stream)
{
    const int64_t available = stream.Remaining();
    if (available <= 0) { // an empty bitmap saves as nothing
        SetSize(0, 0);
        return;
    }
    BITMAPFILEHEADER file;
    stream.ReadBuffer(&file, sizeof(file));
    if (file.bfType != 0x4D42)
        RaiseInvalidBitmap();

    BITMAPINFOHEADER info;
    auto* infoBytes = reinterpret_cast<uint8_t*>(&info);
    // biSize is read alone first, so its range is checked before the rest of the header and the
    // extension are read into fixed-size storage.
    stream.ReadBuffer(infoBytes, sizeof(info.biSize));
    if (info.biSize < sizeof(BITMAPINFOHEADER) || info.biSize > kMaxInfoSize)
        RaiseInvalidBitmap();
    stream.ReadBuffer(infoBytes + sizeof(info.biSize),
                      sizeof(info) - sizeof(info.biSize));
    std::array<uint8_t, kMaxInfoSize - sizeof(BITMAPINFOHEADER)> extension{};
    const uint32_t extensionSize = info.biSize - sizeof(BITMAPINFOHEADER);
    stream.ReadBuffer(extension.data(), extensionSize);
    // Counts the bytes read so far, to check that bfOffBits does not point back into them and to
    // skip the gap up to the rows.
    int64_t consumed = sizeof(file) + info.biSize;

    const int bitCount = info.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        RaiseInvalidBitmap();
    const int64_t width = info.biWidth;
    // A negative height means top row first, so only its size counts here. Width × height above
    // 2^28 is refused before any buffer is allocated.
    const int64_t height = std::abs(int64_t{info.biHeight});
    if (info.biPlanes != 1 || width <= 0 || height == 0 || width * height > kMaxPixels)
        RaiseInvalidBitmap();
    // The masks of a 32-bit BI_BITFIELDS file come from the header extension when it holds 12
    // bytes, else from the 12 bytes after the header; every other compression besides BI_RGB is
    // refused.
    if (info.biCompression == BI_BITFIELDS && bitCount == 32) {
        if (extensionSize >= 12) {
            CheckColourMasks(extension.data());
        } else {
            std::array<uint8_t, 12> masks{};
            stream.ReadBuffer(masks.data(), masks.size());
            consumed += masks.size();
            CheckColourMasks(masks.data());
        }
    } else if (info.biCompression != BI_RGB) {
        RaiseInvalidBitmap();
    }

    std::vector<RGBQUAD> table;
    if (bitCount <= 8) {
        const uint32_t capacity = uint32_t{1} << bitCount;
        // biClrUsed 0 means the full 2^bits; for 8 bits, 300 entries exceed 256 and are refused.
        const uint32_t count = info.biClrUsed == 0 ? capacity : info.biClrUsed;
        if (count > capacity)
            RaiseInvalidBitmap();
        table.resize(count);
        stream.ReadBuffer(table.data(), int64_t{4} * count);
        consumed += int64_t{4} * count;
    }
    if (file.bfOffBits < consumed)
        RaiseInvalidBitmap();
    const int64_t stride = DibRowStride(width, bitCount);
    // Rows that would run past the data left are refused before the row buffer is allocated: with
    // bfOffBits 54, a 12-byte stride and 100 rows, 1254 bytes must remain.
    if (file.bfOffBits + stride * height > available)
        throw EReadError(SReadError);
    SkipBytes(stream, file.bfOffBits - consumed);
    std::vector<uint8_t> rows(static_cast<size_t>(stride * height));
    stream.ReadBuffer(rows.data(), stride * height);
    LoadFromBmp(TBmpView{file, info, table.data(), rows.data()});
}

void TBitmap::LoadFromBmp(const TBmpView& bmp)
{
    const BITMAPINFOHEADER& info = bmp.Info;
    const int bitCount = info.biBitCount;
    const int64_t width = info.biWidth;
    const int64_t height = std::abs(int64_t{info.biHeight});
    const int64_t stride = DibRowStride(width, bitCount);
    TPaletteEntries palette;
    if (bitCount <= 8) {
        const uint32_t count = info.biClrUsed == 0 ? uint32_t{1} << bitCount : info.biClrUsed;
        for (uint32_t i = 0; i < count; ++i)
            palette.push_back(RGB(bmp.Table[i].rgbRed, bmp.Table[i].rgbGreen, bmp.Table[i].rgbBlue));
    }
    // Bottom-up images store the last row first, so raster row y comes from stored row height − 1
    // − y: with height 3, y = 0 reads stored row 2.
    const bool bottomUp = info.biHeight > 0;
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    const int bytesPerPixel = bitCount / 8;
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* row = bmp.Rows + (bottomUp ? height - 1 - y : y) * stride;
        uint32_t* out = pixels.data() + y * width;
        for (int64_t x = 0; x < width; ++x) {
            if (bitCount <= 8) {
                out[x] = IndexAt(row, static_cast<int>(x), bitCount);
            } else {
                const uint8_t* pixel = row + x * bytesPerPixel;
                // BMP pixels lie as blue, green, red; the fourth byte of a 32-bit pixel is
                // ignored.
                out[x] = RGB(pixel[2], pixel[1], pixel[0]);
            }
        }
    }
    // Fields are replaced only here, after all rows are decoded, so a header refused in
    // LoadFromStream leaves the bitmap as it was.
    FWidth = static_cast<int>(width);
    FHeight = static_cast<int>(height);
    FPixelFormat = FormatOfBitCount(bitCount);
    FHandleType = bmDIB;
    FPixels = std::move(pixels);
    FPalette = std::move(palette);
    Changed();
}

void TBitmap::SaveToClipboardFormat(TClipboardFormat& format, HGLOBAL& data, HPALETTE& palette)
{
    TMemoryStream image;
    SaveToStream(image);
    format = CF_BITMAP;
    // The item is a copy of the whole BMP file image, file header included, and the palette is
    // Palette()'s pointer into this bitmap.
    data = std::make_shared<std::vector<uint8_t>>(image.Bytes());
    palette = Palette();
}

// The BMP file image carries its own colour table, so the clipboard's palette is not needed.
void TBitmap::LoadFromClipboardFormat(TClipboardFormat format, HGLOBAL data, HPALETTE palette)
{
    // Other formats and null data go to TGraphic. A CF_BITMAP item is copied into a memory stream,
    // rewound, and read as a BMP file image.
    if (format != CF_BITMAP || data == nullptr) {
        TGraphic::LoadFromClipboardFormat(format, data, palette);
        return;
    }
    TMemoryStream image;
    image.WriteBuffer(data->data(), static_cast<int64_t>(data->size()));
    image.SetPosition(0);
    LoadFromStream(image);
}

} // namespace spinnaroo
