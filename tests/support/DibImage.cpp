/*
 * Takes a BMP file image out of a memory stream. It copies the packed file and info headers into
 * plain fields, reads the colour table, and checks the signature and sizes with gtest
 * expectations. Row, Index and Color then address pixels with y counted from the top, using
 * DibRowStride.
 */
#include "support/DibImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace spinnaroo::test {

const uint8_t* TDibImage::Row(int y) const
{
    const int64_t height = Info.biHeight;
    // A positive height means rows are stored bottom-up: with height 10, y 0 is memory row 9. A
    // negative height means top-down.
    const int64_t memoryRow = height > 0 ? height - 1 - y : y;
    return Bytes.data() + File.bfOffBits + memoryRow * Stride();
}

uint8_t TDibImage::Index(int x, int y) const
{
    const uint8_t* row = Row(y);
    switch (Info.biBitCount) {
    // The leftmost pixel is the high bit. For x 10, the bit is in byte 1, shifted right by 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    // An even x is the high nibble.
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default: return row[x];
    }
}

TColor TDibImage::Color(int x, int y) const
{
    if (Info.biBitCount <= 8) {
        // at() throws when an index lies past the colour table.
        const RGBQUAD& entry = Colors.at(Index(x, y));
        return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    const uint8_t* pixel = Row(y) + x * (Info.biBitCount / 8);
    // Pixels are stored in blue, green, red order.
    return RGB(pixel[2], pixel[1], pixel[0]);
}

BITMAPINFOHEADER InfoHeader(int width, int height, int bits)
{
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = static_cast<uint16_t>(bits);
    return header;
}

TDibImage ParseDib(TMemoryStream& stream)
{
    TDibImage image;
    image.Bytes = stream.Bytes();
    EXPECT_GE(image.Bytes.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
    // A file too short for both headers has already failed the expectation and comes back with
    // empty fields.
    if (image.Bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return image;
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    std::memcpy(&file, image.Bytes.data(), sizeof(file));
    std::memcpy(&info, image.Bytes.data() + sizeof(file), sizeof(info));
    image.File = {file.bfType, file.bfSize, file.bfOffBits};
    image.Info = {info.biSize,        info.biWidth,     info.biHeight,   info.biPlanes,
                  info.biBitCount,    info.biCompression, info.biSizeImage, info.biClrUsed,
                  info.biClrImportant};
    // 0x4D42 is the "BM" signature read little-endian.
    EXPECT_EQ(image.File.bfType, 0x4D42);
    EXPECT_EQ(image.File.bfSize, image.Bytes.size());
    if (image.Info.biBitCount <= 8) {
        // A biClrUsed of 0 means the full table, for example 256 entries at 8 bits.
        const size_t count = image.Info.biClrUsed != 0 ? image.Info.biClrUsed : size_t{1} << image.Info.biBitCount;
        image.Colors.resize(count);
        // The table follows the info header, whose size is taken from biSize.
        std::memcpy(image.Colors.data(), image.Bytes.data() + sizeof(file) + image.Info.biSize,
                    count * sizeof(RGBQUAD));
    }
    // abs covers top-down images with a negative height.
    EXPECT_LE(image.File.bfOffBits + image.Stride() * std::abs(image.Info.biHeight),
              static_cast<int64_t>(image.Bytes.size()));
    return image;
}

} // namespace spinnaroo::test
