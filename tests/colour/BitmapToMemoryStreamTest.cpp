// The entry routine: file image layout and sizes, the formats it produces,
// the shortcut for a bitmap already in the target format, grey, and errors.
#include "ReducedImage.h"
#include "colour/ColorReduction.h"
#include "platform/Exceptions.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using test::Entry;
using test::MakeBitmap;
using test::ParseDib;
using test::Reduced;

// Three colours in a fixed pattern, so popularity keeps each one exactly: red where x + y is a
// multiple of 3, otherwise white on odd columns and navy on even ones. So (0, 0) is red, (1, 0)
// white and (2, 0) navy.
TColor Stripes(int x, int y) { return (x + y) % 3 == 0 ? clRed : (x % 2 ? clWhite : clNavy); }

TEST(BitmapToMemoryStream, EightBitImagesHaveTheFullTableAndExactSizes)
{
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 5}, {3, 2}, {4, 4}, {5, 3}, {17, 9}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        auto bitmap = MakeBitmap(width, height, Stripes);
        const test::TDibImage image = Reduced(*bitmap, crPopularity);
        // Each row is padded to a multiple of four bytes: width 5 gives (5 + 3) / 4 * 4 = 8 bytes,
        // and width 17 gives 20.
        const uint32_t stride = (width + 3) / 4 * 4;
        // 1078 is the 14-byte file header, plus the 40-byte info header, plus 256 table entries of
        // 4 bytes each.
        EXPECT_EQ(image.File.bfOffBits, 1078u);
        EXPECT_EQ(image.File.bfSize, 1078 + stride * height);
        EXPECT_EQ(image.Info.biSize, 40u);
        EXPECT_EQ(image.Info.biWidth, width);
        EXPECT_EQ(image.Info.biHeight, height);
        EXPECT_EQ(image.Info.biPlanes, 1);
        EXPECT_EQ(image.Info.biBitCount, 8);
        EXPECT_EQ(image.Info.biCompression, BI_RGB);
        EXPECT_EQ(image.Info.biSizeImage, stride * height);
        EXPECT_EQ(image.Info.biClrUsed, 0u);
        EXPECT_EQ(image.Colors.size(), 256u);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(image.Color(x, y), Stripes(x, y)) << x << "," << y;
    }
}

TEST(BitmapToMemoryStream, WidthOneStillTakesFourBytesPerRow)
{
    auto bitmap = MakeBitmap(1, 6, [](int, int y) { return y < 2 ? clRed : clBlue; });
    const test::TDibImage image = Reduced(*bitmap, crPopularity);
    EXPECT_EQ(image.Info.biSizeImage, 24u);
    // Blue covers more pixels and comes first; rows are bottom-up.
    EXPECT_EQ(Entry(image, 0), clBlue);
    EXPECT_EQ(Entry(image, 1), clRed);
    // The rows start after the 1078 header bytes, bottom row first. Memory rows for y = 5 down to
    // 2 are blue at index 0, which makes 16 zero bytes. Then y = 1 and y = 0 are red at index 1,
    // each followed by three padding bytes.
    const std::vector<uint8_t> rows(image.Bytes.begin() + 1078, image.Bytes.end());
    EXPECT_EQ(rows, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          1, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(BitmapToMemoryStream, OtherFormatsFollowTheFileLayout)
{
    // Only white and black appear, so even the 2-entry table at 1 bit holds every pixel exactly,
    // and the colour check below holds at each format.
    auto bitmap = MakeBitmap(9, 2, [](int x, int y) { return x == y ? clWhite : clBlack; });
    const struct {
        TPixelFormat Format;
        int BitCount;
        uint32_t OffBits;
        uint32_t ClrUsed;
    } cases[] = {{pf1bit, 1, 62, 2}, {pf4bit, 4, 118, 16}, {pf24bit, 24, 54, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.BitCount);
        auto stream = BitmapToMemoryStream(*bitmap, c.Format, crPopularity);
        const test::TDibImage image = ParseDib(*stream);
        EXPECT_EQ(image.Info.biBitCount, c.BitCount);
        EXPECT_EQ(image.File.bfOffBits, c.OffBits);
        EXPECT_EQ(image.Info.biClrUsed, c.ClrUsed);
        EXPECT_EQ(image.Info.biSizeImage, DibRowStride(9, c.BitCount) * 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(image.Color(x, y), bitmap->Pixel(x, y)) << x << "," << y;
    }
}

TEST(BitmapToMemoryStream, DeviceDependentBitmapsGiveTheSameImage)
{
    auto dib = MakeBitmap(6, 4, Stripes);
    auto ddb = MakeBitmap(6, 4, Stripes);
    // The same pixels held as a device-dependent bitmap must give the same stream, byte for byte.
    ddb->SetHandleType(bmDDB);
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf24bit})
        EXPECT_EQ(BitmapToMemoryStream(*dib, format, crPopularity)->Bytes(),
                  BitmapToMemoryStream(*ddb, format, crPopularity)->Bytes());
}

TEST(BitmapToMemoryStream, ABitmapInTheTargetFormatIsItsOwnBmpFile)
{
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(PixelFormatBits(format));
        auto bitmap = MakeBitmap(7, 3, Stripes);
        bitmap->SetPixelFormat(format);
        TMemoryStream own;
        bitmap->SaveToStream(own);
        // When the bitmap already has the target format, the stream must equal its own
        // SaveToStream output. This includes pf32bit, which is refused in every other case.
        EXPECT_EQ(BitmapToMemoryStream(*bitmap, format, crPopularity)->Bytes(), own.Bytes());
    }
}

TEST(BitmapToMemoryStream, GrayscaleConvertsEvenAnEightBitBitmap)
{
    const TColor colours[] = {clWhite, clRed, clLime, clBlue, RGB(10, 200, 30), clBlack};
    // These greys agree with (77 * R + 150 * G + 29 * B) / 256 rounded down. Red gives 255 * 77 /
    // 256 = 76.7, so 76, and RGB(10, 200, 30) gives 31640 / 256 = 123.6, so 123.
    const uint8_t greys[] = {255, 76, 149, 28, 123, 0};
    // An 8-bit source whose pixel x takes palette index x, so the target format is already the
    // bitmap's own format.
    auto bitmap = test::IndexedBitmap(pf8bit, 6, 1, TPaletteEntries(std::begin(colours), std::end(colours)),
                                      [](int x, int) { return static_cast<uint32_t>(x); });
    const test::TDibImage image = Reduced(*bitmap, crGrayscale);
    EXPECT_EQ(image.File.bfOffBits, 1078u);
    EXPECT_EQ(image.Info.biClrImportant, 0u);
    // The grey table is a ramp with entry i equal to (i, i, i), so each pixel's index is its grey
    // level.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(Entry(image, i), RGB(uint8_t(i), uint8_t(i), uint8_t(i)));
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(image.Index(x, 0), greys[x]) << x;
}

TEST(BitmapToMemoryStream, RaisesTheDocumentedErrors)
{
    TBitmap empty;
    try {
        BitmapToMemoryStream(empty, pf8bit, crPopularity);
        ADD_FAILURE() << "no error for an empty bitmap";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "ビットマップ画像が無効です");
    }
    auto bitmap = MakeBitmap(2, 2, Stripes);
    bitmap->SetPixelFormat(pf24bit);
    // The bitmap is 24-bit, so pf32bit gets no shortcut here and is refused along with the other
    // formats.
    for (const TPixelFormat format : {pfDevice, pf15bit, pf16bit, pf32bit, pfCustom}) {
        try {
            BitmapToMemoryStream(*bitmap, format, crPopularity);
            ADD_FAILURE() << "no error for format " << int(format);
        } catch (const EComponentError& e) {
            EXPECT_STREQ(e.what(), "BitmapToMemoryStream: pixel format not implemented");
        }
    }
    // Grey always converts, so even a bitmap's own 32-bit format is refused.
    bitmap->SetPixelFormat(pf32bit);
    EXPECT_NO_THROW(BitmapToMemoryStream(*bitmap, pf32bit, crPopularity));
    EXPECT_THROW(BitmapToMemoryStream(*bitmap, pf32bit, crGrayscale), EComponentError);
}

TEST(BitmapToMemoryStream, DefaultMethodIsPopularity)
{
    EXPECT_EQ(DefaultColorReduction, crPopularity);
}

} // namespace
} // namespace spinnaroo
