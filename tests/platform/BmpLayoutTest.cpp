// The layout of BMP file images: sizes and offsets as the format fixes them,
// the headers written in front of the rows, and blocks read back in place,
// refused where they are too short for what their headers announce.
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
    for (const Case& c : cases) {
        const TBmpLayout layout = LayOutBmp(InfoHeader(c.Width, c.Height, c.Bits), c.TableBytes);
        EXPECT_EQ(layout.File.bfType, 0x4D42);
        EXPECT_EQ(layout.File.bfOffBits, c.OffBits) << c.Width << "x" << c.Height << "x" << c.Bits;
        EXPECT_EQ(layout.Info.biSizeImage, c.SizeImage) << c.Width << "x" << c.Height << "x" << c.Bits;
        EXPECT_EQ(layout.File.bfSize, c.FileSize) << c.Width << "x" << c.Height << "x" << c.Bits;
    }
    EXPECT_THROW(LayOutBmp(InfoHeader(65536, 65536, 32), 0), EInvalidGraphicOperation);
}

TEST(BmpLayoutTest, AWrittenImageReadsBackInPlace)
{
    const TBmpLayout layout = LayOutBmp(InfoHeader(3, 2, 4), 64);
    std::vector<RGBQUAD> table(16);
    table[5] = RGBQUAD{1, 2, 3, 0};
    std::vector<uint8_t> block(layout.File.bfSize, 0);
    WriteBmpHeaders(layout, table.data(), block.data());
    block[static_cast<size_t>(layout.RowsOffset())] = 0x12;

    const std::optional<TBmpView> view = ViewBmp(block.data(), static_cast<int64_t>(block.size()));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Info.biWidth, 3);
    EXPECT_EQ(view->Info.biHeight, 2);
    EXPECT_EQ(view->Info.biBitCount, 4);
    EXPECT_EQ(view->Table[5].rgbRed, 3);
    EXPECT_EQ(view->Rows, block.data() + layout.RowsOffset());
    EXPECT_EQ(view->Rows[0], 0x12);

    // The stream form writes the same bytes.
    TMemoryStream stream;
    WriteBmpHeaders(layout, table.data(), stream);
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + layout.RowsOffset()), stream.Bytes());

    // Cut inside the headers, the table or the rows, the block is refused.
    for (const int64_t size : {int64_t{0}, int64_t{53}, int64_t{54 + 63}, static_cast<int64_t>(block.size()) - 1})
        EXPECT_FALSE(ViewBmp(block.data(), size)) << size;
}

TEST(BmpLayoutTest, ImagesWithoutPixelsOrWithOddBitCountsAreRefused)
{
    for (const BITMAPINFOHEADER& info :
         {InfoHeader(0, 1, 8), InfoHeader(1, 0, 8), InfoHeader(1, -1, 8), InfoHeader(1, 1, 0), InfoHeader(1, 1, 33)}) {
        std::vector<uint8_t> block(2048, 0);
        TBmpLayout layout;
        layout.Info = info;
        WriteBmpHeaders(layout, nullptr, block.data());
        EXPECT_FALSE(ViewBmp(block.data(), static_cast<int64_t>(block.size())))
            << info.biWidth << "x" << info.biHeight << "x" << info.biBitCount;
    }
}

} // namespace
} // namespace spinnaroo
