// The device-independent conversion: exact row layout, the palette chosen for
// each bit count, and what the platform says about a handle.
#include "platform/DibConversion.h"
#include "support/DibImage.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <vector>

namespace spinnaroo {
namespace {

// Colour table and pixel bytes that GetDIBits fills for one conversion.
struct TConverted {
    std::vector<RGBQUAD> Colors;
    std::vector<uint8_t> Bits;
};

// Builds a header for the bitmap's size at the requested bit count and gives the colour table
// 2^bitCount entries up to 8 bits, none above; the bits are prefilled with 0xCC so any byte the
// conversion does not write, padding included, stands out.
TConverted Convert(TBitmap& bitmap, int bitCount, HPALETTE palette)
{
    const BITMAPINFOHEADER header = test::InfoHeader(bitmap.Width(), bitmap.Height(), bitCount);
    // For example, 2 by 2 at 24 bits gives 6 bytes per row padded to 8, so 16 bytes.
    TConverted out{std::vector<RGBQUAD>(bitCount <= 8 ? 1u << bitCount : 0),
                   std::vector<uint8_t>(DibRowStride(header.biWidth, bitCount) * header.biHeight, 0xCC)};
    EXPECT_TRUE(GetDIBits(bitmap.Handle(), palette, header, out.Colors.data(), out.Bits.data()));
    return out;
}

TEST(DibConversion, TrueColourRowsAreBottomUpBlueGreenRedAndZeroPadded)
{
    auto bitmap = test::MakeBitmap(2, 2, [](int x, int y) {
        const TColor grid[2][2] = {{RGB(1, 2, 3), RGB(4, 5, 6)}, {RGB(7, 8, 9), RGB(10, 11, 12)}};
        return grid[y][x];
    });
    // The bottom row comes first and each pixel is blue, green, red; 24-bit rows of 6 bytes get 2
    // zero bytes of padding, while 32-bit pixels carry a zero fourth byte and need no padding.
    EXPECT_EQ(Convert(*bitmap, 24, nullptr).Bits,
              (std::vector<uint8_t>{9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0}));
    EXPECT_EQ(Convert(*bitmap, 32, nullptr).Bits,
              (std::vector<uint8_t>{9, 8, 7, 0, 12, 11, 10, 0, 3, 2, 1, 0, 6, 5, 4, 0}));
}

TEST(DibConversion, TrueColourAtOneAndFourBitsUsesTheStandardPalettes)
{
    // dark grey, light grey, pure red, dark green
    auto bitmap = test::MakeBitmap(4, 1, [](int x, int) {
        const TColor row[4] = {RGB(60, 60, 60), RGB(200, 200, 200), clRed, RGB(0, 120, 0)};
        return row[x];
    });
    // Only light grey is nearer white than black; there is one bit per pixel, most significant
    // first, then padding to 4 bytes.
    const TConverted mono = Convert(*bitmap, 1, nullptr);
    EXPECT_EQ(mono.Colors[0].rgbRed, 0);
    EXPECT_EQ(mono.Colors[1].rgbRed, 255);
    EXPECT_EQ(mono.Bits, (std::vector<uint8_t>{0b01000000, 0, 0, 0})); // red is nearer black

    // Two pixels per byte, high nibble first: 0x08 is black then silver, and 0x92 is red then
    // green.
    const TConverted vga = Convert(*bitmap, 4, nullptr);
    const RGBQUAD& silver = vga.Colors[8];
    EXPECT_EQ((std::vector<int>{silver.rgbRed, silver.rgbGreen, silver.rgbBlue}), (std::vector<int>{192, 192, 192}));
    // black 0 (dark grey), silver 8 (light grey), red 9, green 2
    EXPECT_EQ(vga.Bits, (std::vector<uint8_t>{0x08, 0x92, 0, 0}));
}

TEST(DibConversion, APalettedBitmapKeepsItsPaletteAndIndicesWhereTheyFit)
{
    const TPaletteEntries palette{clBlue, clWhite, clBlue}; // a repeated colour keeps its own index
    auto bitmap =
        test::IndexedBitmap(pf8bit, 3, 1, palette, [](int x, int) { return static_cast<uint32_t>(2 - x); });

    // A 3-entry palette fits 8 bits, so indices 2, 1, 0 are kept and the table entries past the
    // palette are black.
    const TConverted eight = Convert(*bitmap, 8, bitmap->Palette());
    EXPECT_EQ(eight.Bits, (std::vector<uint8_t>{2, 1, 0, 0}));
    EXPECT_EQ(eight.Colors[2].rgbBlue, 255);
    EXPECT_EQ(eight.Colors[3].rgbBlue, 0); // the rest of the table is black

    // Three entries also fit 4 bits, giving nibbles 2, 1, 0 and then a zero padding nibble.
    const TConverted four = Convert(*bitmap, 4, bitmap->Palette());
    EXPECT_EQ(four.Bits, (std::vector<uint8_t>{0x21, 0x00, 0, 0}));

    // 256 entries do not fit 4 bits: the standard palette, colours mapped to it.
    bitmap->SetPaletteEntries(TPaletteEntries(256, clLime));
    const TConverted standard = Convert(*bitmap, 4, bitmap->Palette());
    EXPECT_EQ(standard.Bits, (std::vector<uint8_t>{0xAA, 0xA0, 0, 0})); // lime is entry 10
}

TEST(DibConversion, DescribesHandles)
{
    BITMAP description;
    DIBSECTION section;
    EXPECT_FALSE(GetBitmapObject(nullptr, description));
    EXPECT_FALSE(GetDibSectionObject(nullptr, section));

    TBitmap bitmap(5, 3);
    bitmap.SetPixelFormat(pf15bit);
    // pf15bit reports 16 bits per pixel, and its DIB section header has size 40 and BI_RGB.
    ASSERT_TRUE(GetBitmapObject(bitmap.Handle(), description));
    EXPECT_EQ(description.bmWidth, 5);
    EXPECT_EQ(description.bmHeight, 3);
    EXPECT_EQ(description.bmPlanes, 1);
    EXPECT_EQ(description.bmBitsPixel, 16);
    ASSERT_TRUE(GetDibSectionObject(bitmap.Handle(), section));
    EXPECT_EQ(section.dsBmih.biSize, 40u);
    EXPECT_EQ(section.dsBmih.biCompression, BI_RGB);
    // Once the handle type is set to bmDDB, no DIB section is reported.
    bitmap.SetHandleType(bmDDB);
    EXPECT_FALSE(GetDibSectionObject(bitmap.Handle(), section));

    std::vector<uint8_t> bits(64);
    // This request, a 4 by 3 header on the 5 by 3 bitmap with no colour table, returns false.
    EXPECT_FALSE(GetDIBits(bitmap.Handle(), nullptr, test::InfoHeader(4, 3, 24), nullptr, bits.data()));
}

} // namespace
} // namespace spinnaroo
