/*
 * Builds a BMP file image of a bitmap handle through the platform's device-independent conversion.
 * BuildDibHeader derives the info header at the requested pixel format. GetDibSizes uses that
 * header to size the header block and the rows. ReadDibBits builds the header again and then
 * converts the rows and colour table. MakeDibFile sizes its buffers from GetDibSizes, fills them
 * with ReadDibBits, and puts the file and info headers in front through LayOutBmp and
 * WriteBmpHeaders.
 */
#include "colour/DibFile.h"

#include "platform/BmpLayout.h"
#include "platform/DibConversion.h"
#include "platform/Exceptions.h"

#include <cstdlib>
#include <limits>

namespace spinnaroo {

void BuildDibHeader(HBITMAP bitmap, BITMAPINFOHEADER& header, TPixelFormat format)
{
    BITMAP description;
    if (!GetBitmapObject(bitmap, description))
        throw EInvalidGraphic(SInvalidBitmap);
    DIBSECTION section;
    // A DIB section's header is used only when its biSize covers a full info header, so fields
    // such as biCompression carry over to GetDibSizes.
    if (GetDibSectionObject(bitmap, section) && section.dsBmih.biSize >= sizeof(BITMAPINFOHEADER)) {
        header = section.dsBmih;
    } else {
        header = BITMAPINFOHEADER{};
        header.biWidth = description.bmWidth;
        header.biHeight = description.bmHeight;
    }
    // A top-down section has a negative height, which would make imageSize negative below.
    header.biHeight = std::abs(header.biHeight);
    switch (format) {
    case pf1bit: header.biBitCount = 1; break;
    case pf4bit: header.biBitCount = 4; break;
    case pf8bit: header.biBitCount = 8; break;
    case pf24bit: header.biBitCount = 24; break;
    // Other formats keep the device bitmap's depth: 1 plane at 32 bits per pixel gives 32.
    default: header.biBitCount = static_cast<uint16_t>(description.bmPlanes * description.bmBitsPixel);
    }
    header.biPlanes = 1;
    // Rows are padded to 4 bytes: width 10 at 24 bits gives a 32-byte stride, and a height of 5
    // gives 160 bytes.
    const int64_t imageSize = DibRowStride(header.biWidth, header.biBitCount) * header.biHeight;
    // Leaves room for the headers within bfSize.
    if (imageSize > std::numeric_limits<int32_t>::max())
        throw EInvalidGraphicOperation("The bitmap is too large for a device-independent image");
    header.biSizeImage = static_cast<uint32_t>(imageSize);
    header.biClrUsed = 0;
    header.biClrImportant = 0;
}

TDibSizes GetDibSizes(HBITMAP bitmap, TPixelFormat format)
{
    BITMAPINFOHEADER header;
    BuildDibHeader(bitmap, header, format);
    TDibSizes sizes;
    if (header.biBitCount <= 8)
        sizes.HeaderSize = sizeof(BITMAPINFOHEADER) + (int64_t{sizeof(RGBQUAD)} << header.biBitCount);
    else
        sizes.HeaderSize = sizeof(BITMAPINFOHEADER) + ((header.biCompression & 3) != 0 ? 12 : 0);
    sizes.ImageSize = header.biSizeImage;
    return sizes;
}

void ReadDibBits(HBITMAP bitmap, HPALETTE palette, BITMAPINFOHEADER& header, RGBQUAD* colors,
                 uint8_t* bits, TPixelFormat format)
{
    BuildDibHeader(bitmap, header, format);
    // Whether the conversion succeeded is not reported: the rows stay zero when it did not.
    GetDIBits(bitmap, palette, header, colors, bits);
    // BuildDibHeader zeroed biClrUsed, so unless the conversion set it, it becomes the full table
    // size.
    if (header.biClrUsed == 0 && header.biBitCount <= 8)
        header.biClrUsed = uint32_t{1} << header.biBitCount;
}

std::vector<uint8_t> MakeDibFile(HBITMAP bitmap, HPALETTE palette, TPixelFormat format)
{
    if (bitmap == nullptr)
        throw EInvalidGraphic(SInvalidBitmap);
    const TDibSizes sizes = GetDibSizes(bitmap, format);
    BITMAPINFOHEADER header;
    // For 24 bits with mask room this gives 12 / 4 = 3 entries, which cover the space the masks
    // take.
    std::vector<RGBQUAD> colors((sizes.HeaderSize - sizeof(BITMAPINFOHEADER)) / sizeof(RGBQUAD));
    std::vector<uint8_t> rows(static_cast<size_t>(sizes.ImageSize), 0);
    ReadDibBits(bitmap, palette, header, colors.data(), rows.data(), format);

    // Colour masks after the header stay zero.
    const TBmpLayout layout = LayOutBmp(header, sizes.HeaderSize - int64_t{sizeof(BITMAPINFOHEADER)});
    // The block starts at the headers' size and the rows are appended after them. Above 8 bits no
    // colour table is passed.
    std::vector<uint8_t> block(static_cast<size_t>(layout.RowsOffset()));
    WriteBmpHeaders(layout, header.biBitCount <= 8 ? colors.data() : nullptr, block.data());
    block.insert(block.end(), rows.begin(), rows.end());
    return block;
}

} // namespace spinnaroo
