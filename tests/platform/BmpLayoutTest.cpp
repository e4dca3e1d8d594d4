// The layout of BMP file images: sizes and offsets as the format fixes them,
// and the headers written in front of the rows.
#include "platform/BmpLayout.h"
#include "platform/Exceptions.h"
#include "support/DibImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace spinnaroo {
namespace {

using test::InfoHeader;

TEST(BmpLayoutTest, SizesAndOffsetsFollowTheFormat)
{
    struct Case {
        int Width, Height, Bits;
        int64_t TableBytes;
        uint32_t OffBits, SizeImage, FileSize;
    };
    const Case cases[] = {
        {1, 1, 8, 1024, 1078, 4, 1082},   // one pixel, a row padded to 4 bytes
        {1, 1, 1, 8, 62, 4, 66},          // 2 entries
        {9, 2, 4, 64, 118, 16, 134},      // 9 nibbles: 5 bytes, padded to 8
        {3, 3, 24, 0, 54, 36, 90},        // 9 bytes a row, padded to 12
        {2, 1, 32, 12, 66, 8, 74},        // colour masks in front of the rows
    };
    // The headers' fields lie packed, unaligned: they are compared as copies.
    for (const Case& c : cases) {
        const TBmpLayout layout = LayOutBmp(InfoHeader(c.Width, c.Height, c.Bits), c.TableBytes);
        EXPECT_EQ(uint16_t{layout.File.bfType}, 0x4D42);
        EXPECT_EQ(uint32_t{layout.File.bfOffBits}, c.OffBits) << c.Width << "x" << c.Height << "x" << c.Bits;
        EXPECT_EQ(uint32_t{layout.Info.biSizeImage}, c.SizeImage) << c.Width << "x" << c.Height << "x" << c.Bits;
        EXPECT_EQ(uint32_t{layout.File.bfSize}, c.FileSize) << c.Width << "x" << c.Height << "x" << c.Bits;
    }
    EXPECT_THROW(LayOutBmp(InfoHeader(65536, 65536, 32), 0), EInvalidGraphicOperation);
}

TEST(BmpLayoutTest, AWrittenImageShowsItsPartsWhereTheyLie)
{
    TBmpImage image;
    image.Layout = LayOutBmp(InfoHeader(3, 2, 4), 64);
    std::vector<RGBQUAD> table(16);
    table[5] = RGBQUAD{1, 2, 3, 0};
    image.File = std::make_unique<TMemoryStream>();
    image.File->SetSize(image.Layout.File.bfSize);
    WriteBmpHeaders(image.Layout, table.data(), image.File->Memory());
    image.File->Memory()[image.Layout.RowsOffset()] = 0x12;

    const TBmpView view = image.View();
    EXPECT_EQ(int32_t{view.Info.biWidth}, 3);
    EXPECT_EQ(uint16_t{view.Info.biBitCount}, 4);
    EXPECT_EQ(view.Table[5].rgbRed, 3);
    EXPECT_EQ(view.Rows, image.File->Memory() + 118);
    EXPECT_EQ(view.Rows[0], 0x12);

    // The stream form writes the same bytes; without a table, zeros.
    TMemoryStream stream;
    WriteBmpHeaders(image.Layout, table.data(), stream);
    EXPECT_EQ(std::vector<uint8_t>(image.File->Memory(), image.File->Memory() + 118), stream.Bytes());
    TMemoryStream masks;
    WriteBmpHeaders(LayOutBmp(InfoHeader(1, 1, 32), 12), nullptr, masks);
    EXPECT_EQ(std::vector<uint8_t>(masks.Bytes().begin() + 54, masks.Bytes().end()), std::vector<uint8_t>(12, 0));
}

} // namespace
} // namespace spinnaroo
