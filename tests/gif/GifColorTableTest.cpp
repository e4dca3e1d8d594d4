// Colour table routines and the GIF error.
#include "gif/GifColorTable.h"
#include "gif/GifErrors.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

// TableOf appends each colour as the red, green and blue bytes at index Count and then raises
// Count. It relies on a default table starting at Count 0.
TGIFColorTable TableOf(std::initializer_list<TColor> colours)
{
    TGIFColorTable table;
    for (const TColor colour : colours) {
        table.Colors[table.Count][0] = GetRValue(colour);
        table.Colors[table.Count][1] = GetGValue(colour);
        table.Colors[table.Count][2] = GetBValue(colour);
        ++table.Count;
    }
    return table;
}

TEST(GifColorTable, ColorCountBitsAcceptsPowersOfTwoFrom2To256)
{
    // Each pair is a count and its bits. The last pair expects 0x10010 to give 4 bits, the same as
    // 16.
    const std::pair<int32_t, int> good[] = {{2, 1}, {4, 2}, {8, 3}, {16, 4}, {32, 5}, {64, 6},
                                            {128, 7}, {256, 8}, {0x10000 + 16, 4}};
    for (const auto& [count, bits] : good)
        EXPECT_EQ(bits, ColorCountBits(count)) << count;
    // Each count here must throw EInvalidGraphicOperation with this message. These include 0, 1,
    // non-powers, and powers above 256. ADD_FAILURE is reached only if no exception is thrown.
    for (const int32_t count : {0, 1, 3, 255, 257, 512}) {
        try {
            ColorCountBits(count);
            ADD_FAILURE() << count << " accepted";
        } catch (const EInvalidGraphicOperation& error) {
            EXPECT_STREQ("Wrong number of colors; must be a power of 2", error.what());
        }
    }
}

TEST(GifColorTable, ColorCountPixelFormatByCount)
{
    // The cases mark the bands: up to 2 colours (0 included) is 1-bit, 3 to 16 is 4-bit, 17 to 256
    // is 8-bit, and more is 24-bit.
    const std::pair<int32_t, TPixelFormat> cases[] = {{0, pf1bit},   {1, pf1bit},   {2, pf1bit},
                                                      {3, pf4bit},   {16, pf4bit},  {17, pf8bit},
                                                      {256, pf8bit}, {300, pf24bit}};
    for (const auto& [count, format] : cases)
        EXPECT_EQ(format, ColorCountPixelFormat(count)) << count;
}

TEST(GifColorTable, GreyConversionsUseTheWeightedSum)
{
    // The expected values show the weights: full red gives grey 76, full green 149, full blue 28
    // (below), and white stays white.
    EXPECT_EQ(RGB(76, 76, 76), GrayOfColor(clRed));
    EXPECT_EQ(clWhite, GrayOfColor(clWhite));
    EXPECT_EQ(RGB(149, 149, 149), GrayOfColor(clLime));
    // A system colour is taken by its own bytes (here red 5), not resolved.
    EXPECT_EQ(RGB(1, 1, 1), GrayOfColor(clWindow));

    TGIFColorTable table = TableOf({clRed, clBlue, clWhite});
    // Index 3 is at Count, so GrayColorTable must leave it alone; only entries below Count are
    // converted.
    table.Colors[3][0] = 200; // beyond Count: untouched
    GrayColorTable(table);
    EXPECT_EQ(RGB(76, 76, 76), GifEntryToColor(table.Colors[0]));
    EXPECT_EQ(RGB(28, 28, 28), GifEntryToColor(table.Colors[1]));
    EXPECT_EQ(clWhite, GifEntryToColor(table.Colors[2]));
    EXPECT_EQ(200, table.Colors[3][0]);
}

TEST(GifColorTable, IndexOfColorFindsTheFirstExactMatchBelowCount)
{
    // Red appears at indices 1 and 2, and the search must return the first one.
    const TGIFColorTable table = TableOf({clBlack, clRed, clRed, clWhite});
    EXPECT_EQ(1, IndexOfColor(table, clRed));
    EXPECT_EQ(0, IndexOfColor(table, clBlack));
    // Matching is exact, so red 1 does not match black. clNone never matches.
    EXPECT_EQ(-1, IndexOfColor(table, RGB(1, 0, 0)));
    EXPECT_EQ(-1, IndexOfColor(table, clNone));
    EXPECT_EQ(-1, IndexOfColor(TGIFColorTable{}, clBlack)) << "an empty table holds nothing";
    EXPECT_EQ(3, IndexOfColor(table, clWindow)) << "system colours are resolved (window = white)";
}

TEST(GifColorTable, PaletteConversionsBothWays)
{
    const TGIFColorTable table = TableOf({RGB(1, 2, 3), RGB(4, 5, 6)});
    RGBQUAD palette[256];
    // Entries below Count come out in RGBQUAD order (blue, green, red) with reserved 0. The
    // palette is never filled by the test, so entries 2 to 255 show what the function writes past
    // Count: 0x80 in blue and reserved.
    ColorTableToPalette(table, palette);
    EXPECT_EQ(3, palette[0].rgbBlue);
    EXPECT_EQ(2, palette[0].rgbGreen);
    EXPECT_EQ(1, palette[0].rgbRed);
    EXPECT_EQ(0, palette[0].rgbReserved);
    EXPECT_EQ(4, palette[1].rgbRed);
    for (int i = 2; i < 256; ++i) {
        ASSERT_EQ(0x80, palette[i].rgbBlue);
        ASSERT_EQ(0x80, palette[i].rgbReserved);
    }
    // Count 0 copies all 256 (cleared) entries.
    ColorTableToPalette(TGIFColorTable{}, palette);
    EXPECT_EQ(0, palette[255].rgbRed);
    EXPECT_EQ(0, palette[255].rgbReserved);

    // Entry i is RGBQUAD{blue i, green 7, red 9}. Copying 300 entries caps Count at 256, and entry
    // 255 becomes RGB(9, 7, 255).
    RGBQUAD many[300];
    for (int i = 0; i < 300; ++i)
        many[i] = RGBQUAD{static_cast<uint8_t>(i), 7, 9, 0};
    TGIFColorTable back = TableOf({clWhite, clWhite, clWhite});
    PaletteToColorTable(back, many, 300);
    EXPECT_EQ(256, back.Count);
    EXPECT_EQ(RGB(9, 7, 255), GifEntryToColor(back.Colors[255]));
    // Copying a single entry into the 256-entry table must both set Count to 1 and zero what the
    // earlier copy left above it.
    PaletteToColorTable(back, many, 1);
    EXPECT_EQ(1, back.Count);
    EXPECT_EQ(0, back.Colors[1][0]) << "the rest of the table is cleared";
}

TEST(GifColorTable, RaiseGifErrorIsAnInvalidGraphicOperationThatSaysWhichError)
{
    // RaiseGifError throws an EGifError, which can be caught as EInvalidGraphicOperation.
    EXPECT_THROW(RaiseGifError(geEncodeError), EInvalidGraphicOperation);
    try {
        // The extra argument is appended as upper-case hex, so 0x2A reads "2A".
        RaiseGifError(geUnknownExtension, 0x2A);
    } catch (const EGifError& error) {
        EXPECT_EQ(error.Id(), geUnknownExtension);
        EXPECT_EQ(error.Message(), "Unrecognized extension block: 2A");
    }
}

} // namespace
} // namespace spinnaroo
