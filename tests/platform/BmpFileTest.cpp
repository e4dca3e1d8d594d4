// TBitmap as a BMP file image: round trips at every bit count, an independent
// decoder as oracle, hand-made files, and hostile input.
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "support/DibImage.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>

namespace spinnaroo {
namespace {

using test::IndexedBitmap;
using test::MakeBitmap;
using test::ParseDib;

// Two entries fill a 1-bit table exactly, so no black padding follows them.
const TPaletteEntries kTwoColours{clRed, clNavy};
// Five entries leave most of a 4- or 8-bit table as black padding, and the repeated entry checks
// that loading keeps the table as written.
const TPaletteEntries kFiveColours{clRed, clLime, clBlue, clYellow, clRed}; // entry 4 repeats entry 0

// Channels wrap through the uint8_t casts: at x=7, y=3 this gives RGB(3, 177, 24), since 7*37=259
// becomes 3.
TColor Pattern(int x, int y) { return RGB(static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 59), static_cast<uint8_t>(x * y + 3)); }

// A bitmap of `format`; paletted ones get `palette` and indices running through it.
std::unique_ptr<TBitmap> Sample(TPixelFormat format, int width, int height, const TPaletteEntries& palette)
{
    // Paletted samples cycle their indices so that every entry, the repeated one included, appears
    // in a few rows.
    if (IsPalettedFormat(format))
        return IndexedBitmap(format, width, height, palette, [&](int x, int y) {
            // With five colours, x=3, y=2 gives (3+4)%5 = 2.
            return static_cast<uint32_t>((x + 2 * y) % palette.size());
        });
    // Truecolour samples are built from Pattern and then converted to the requested format.
    auto bitmap = MakeBitmap(width, height, Pattern);
    bitmap->SetPixelFormat(format);
    return bitmap;
}

// BitCount is what the file header must record, and LoadedFormat is what loading reports; for
// pfDevice these are 32 and pf32bit.
struct TRoundTrip {
    TPixelFormat Format;
    TPaletteEntries Palette;
    int BitCount;
    TPixelFormat LoadedFormat;
};

class BmpRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(BmpRoundTrip, KeepsPixelsPaletteAndFormat)
{
    const TRoundTrip& c = GetParam();
    // The widths exercise row padding: 7 pixels at 1 bit fill one byte padded to 4, and 33 pixels
    // at 4 bits fill 17 bytes padded to 20.
    for (const auto& [width, height] : {std::pair{1, 1}, {7, 3}, {33, 5}, {64, 2}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        auto original = Sample(c.Format, width, height, c.Palette);
        TMemoryStream stream;
        original->SaveToStream(stream);

        const test::TDibImage image = ParseDib(stream);
        EXPECT_EQ(image.Info.biBitCount, c.BitCount);
        // A positive biHeight marks the rows as stored bottom-up.
        EXPECT_EQ(image.Info.biHeight, height); // bottom row first
        EXPECT_EQ(image.Info.biSizeImage, image.Stride() * height);
        // Truecolour rows list no palette, so biClrUsed is 0 for them.
        EXPECT_EQ(image.Info.biClrUsed, c.Palette.size());
        // The whole 2^bits table is there, black past the palette.
        const size_t table = c.BitCount <= 8 ? size_t{1} << c.BitCount : 0;
        // 54 is the 14-byte file header plus the 40-byte info header, and each table entry takes 4
        // bytes; at 4 bits the rows start at 54 + 64 = 118.
        EXPECT_EQ(image.File.bfOffBits, 54 + 4 * table);
        // Only the blue, green and red bytes of each padding entry are checked; the fourth byte is
        // left out.
        for (size_t i = c.Palette.size(); i < table; ++i)
            ASSERT_EQ(image.Bytes[54 + 4 * i] | image.Bytes[55 + 4 * i] | image.Bytes[56 + 4 * i], 0) << i;

        TBitmap loaded;
        // The stream is rewound so that loading starts at the "BM" signature the save wrote.
        stream.SetPosition(0);
        loaded.LoadFromStream(stream);
        // Loading must consume exactly the file image, neither stopping early nor reading past it.
        EXPECT_EQ(stream.Position(), stream.Size());
        ASSERT_EQ(loaded.Width(), width);
        ASSERT_EQ(loaded.Height(), height);
        EXPECT_EQ(loaded.PixelFormat(), c.LoadedFormat);
        EXPECT_EQ(loaded.PaletteEntries(), c.Palette);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Both the stored index and the colour it resolves to must survive the round trip.
                ASSERT_EQ(loaded.RawPixel(x, y), original->RawPixel(x, y)) << x << "," << y;
                ASSERT_EQ(loaded.Pixel(x, y), original->Pixel(x, y)) << x << "," << y;
            }
    }
}

// The last row saves pfDevice as 32 bits and expects it to load back as pf32bit.
INSTANTIATE_TEST_SUITE_P(
    AllBitCounts, BmpRoundTrip,
    ::testing::Values(TRoundTrip{pf1bit, kTwoColours, 1, pf1bit}, TRoundTrip{pf4bit, kFiveColours, 4, pf4bit},
                      TRoundTrip{pf8bit, kFiveColours, 8, pf8bit}, TRoundTrip{pf24bit, {}, 24, pf24bit},
                      TRoundTrip{pf32bit, {}, 32, pf32bit}, TRoundTrip{pfDevice, {}, 32, pf32bit}));

// stb_image decodes the same bytes, so the writer is checked by a decoder that shares none of its
// code.
TEST(BmpFile, AnIndependentDecoderSeesTheSameColours)
{
    const std::pair<TPixelFormat, TPaletteEntries> cases[] = {
        {pf1bit, kTwoColours}, {pf4bit, kFiveColours}, {pf8bit, kFiveColours}, {pf24bit, {}}, {pf32bit, {}}};
    for (const auto& [format, palette] : cases) {
        SCOPED_TRACE(PixelFormatBits(format));
        auto bitmap = Sample(format, 13, 6, palette);
        TMemoryStream stream;
        bitmap->SaveToStream(stream);
        int width = 0, height = 0, channels = 0;
        // Three channels are requested, so every bit count comes back as RGB bytes.
        stbi_uc* pixels = stbi_load_from_memory(stream.Memory(), static_cast<int>(stream.Size()), &width,
                                                &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        ASSERT_EQ(width, 13);
        ASSERT_EQ(height, 6);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // stb_image returns the top row first, with 3 bytes per pixel.
                const stbi_uc* p = pixels + (y * width + x) * 3;
                EXPECT_EQ(RGB(p[0], p[1], p[2]), bitmap->Pixel(x, y)) << x << "," << y;
            }
        stbi_image_free(pixels);
    }
}

// 3 x 2 at 24 bits: file header, info header, then the bottom row first, each
// row 9 bytes of blue-green-red padded to 12.
const uint8_t kThreeByTwo24[] = {
    'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,             // bfSize 78, bfOffBits 54
    40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,            // biSize, 3 x 2, planes 1, 24 bits
    0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // BI_RGB, 24 bytes
    0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,                   // bottom: red, green, blue, padding
    255, 255, 255, 0, 0, 0, 10, 20, 30, 0, 0, 0,                // top: white, black, (30, 20, 10)
};

// 4 x 2 at 4 bits, top-down (negative height), two colours listed, a gap
// before the rows.
const uint8_t kFourByTwo4TopDown[] = {
    'B', 'M', 74, 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0,             // bfOffBits 66: 4 bytes of gap
    40, 0, 0, 0, 4, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 4, 0, // 4 x -2, 4 bits
    0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, // biClrUsed 2
    0, 0, 255, 0, 255, 0, 0, 0,                                 // red, blue
    0xEE, 0xEE, 0xEE, 0xEE,                                     // gap
    0x01, 0x10, 0, 0,                                           // top row: 0 1 1 0
    0x11, 0x00, 0, 0,                                           // bottom row: 1 1 0 0
};

TEST(BmpFile, ReadsHandMadeFiles)
{
    TMemoryStream stream;
    stream.WriteBuffer(kThreeByTwo24, sizeof(kThreeByTwo24));
    stream.SetPosition(0);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    // Row 0 is the top row, which is stored second in the file; its bytes 10, 20, 30 are blue,
    // green, red, so they read as RGB(30, 20, 10).
    const TColor expected[2][3] = {{clWhite, clBlack, RGB(30, 20, 10)}, {clRed, clLime, clBlue}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bitmap.Pixel(x, y), expected[y][x]) << x << "," << y;

    TMemoryStream topDown;
    topDown.WriteBuffer(kFourByTwo4TopDown, sizeof(kFourByTwo4TopDown));
    topDown.SetPosition(0);
    // Loading into the same bitmap replaces the 24-bit image completely, including its format.
    bitmap.LoadFromStream(topDown);
    ASSERT_EQ(bitmap.Width(), 4);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
    // biClrUsed of 2 limits the palette to the two listed colours, not a full 16-entry table.
    EXPECT_EQ(bitmap.PaletteEntries(), (TPaletteEntries{clRed, clBlue}));
    // The high nibble is the left pixel: 0x01 gives 0, 1. The negative height makes the first
    // stored row y=0.
    const uint32_t indices[2][4] = {{0, 1, 1, 0}, {1, 1, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bitmap.RawPixel(x, y), indices[y][x]) << x << "," << y;
}

// The vector is taken by value, so every patch works on its own copy of the unchanged good file.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t offset, std::initializer_list<uint8_t> values)
{
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// The byte offsets are the header fields: 10 bfOffBits, 14 biSize, 18 width, 22 height, 26 planes,
// 28 bit count, 30 compression and 46 biClrUsed; the last case sets both width and height to
// 65536.
TEST(BmpFile, RejectsBadHeadersWithAClearError)
{
    const std::vector<uint8_t> good(std::begin(kThreeByTwo24), std::end(kThreeByTwo24));
    const struct {
        const char* What;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"not BM", Patched(good, 0, {'P', 'K'})},
        {"core header", Patched(good, 14, {12})},
        {"header larger than any known", Patched(good, 14, {200})},
        {"zero width", Patched(good, 18, {0})},
        {"negative width", Patched(good, 18, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"zero height", Patched(good, 22, {0})},
        {"two planes", Patched(good, 26, {2})},
        {"16 bits", Patched(good, 28, {16})},
        {"0 bits", Patched(good, 28, {0})},
        {"run-length compressed", Patched(good, 30, {1})},
        {"bit fields at 24 bits", Patched(good, 30, {3})},
        {"rows inside the header", Patched(good, 10, {20})},
        {"1-bit table of three colours", Patched(Patched(good, 28, {1}), 46, {3})},
        {"a billion pixels", Patched(good, 18, {0, 0, 1, 0, 0, 0, 1, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TMemoryStream stream;
        stream.WriteBuffer(c.Bytes.data(), static_cast<int64_t>(c.Bytes.size()));
        stream.SetPosition(0);
        // A bitmap that already has content shows whether a rejected file leaves it unchanged.
        TBitmap bitmap(2, 2);
        try {
            bitmap.LoadFromStream(stream);
            ADD_FAILURE() << "loaded";
        } catch (const EInvalidGraphic& e) {
            // Every bad header yields the same SInvalidBitmap message, whichever field is wrong.
            EXPECT_STREQ(e.what(), SInvalidBitmap);
        }
        EXPECT_EQ(bitmap.Width(), 2); // untouched
    }
}

TEST(BmpFile, TruncatedInputRaisesAReadErrorAtEveryLength)
{
    // Nine pixels at 8 bits make 12-byte rows, so the file is 54 + 1024 + 48 = 1126 bytes and
    // every prefix from 1 to 1125 bytes is tried.
    auto bitmap = Sample(pf8bit, 9, 4, kFiveColours);
    TMemoryStream full;
    bitmap->SaveToStream(full);
    for (int64_t length = 1; length < full.Size(); ++length) {
        TMemoryStream cut;
        cut.WriteBuffer(full.Memory(), length);
        cut.SetPosition(0);
        TBitmap loaded(1, 1);
        // A short file raises EReadError rather than EInvalidGraphic, and the 1 x 1 bitmap keeps
        // its size.
        EXPECT_THROW(loaded.LoadFromStream(cut), EReadError) << length;
        EXPECT_EQ(loaded.Width(), 1);
    }
}

TEST(BmpFile, HugeDimensionsWithoutTheDataAreRefusedBeforeAllocating)
{
    // 16000 x 16000 at 32 bits would be 1 GB of rows; the file has 24 bytes.
    const auto bytes = Patched(std::vector<uint8_t>(std::begin(kThreeByTwo24), std::end(kThreeByTwo24)), 18,
                               {0x80, 0x3E, 0, 0, 0x80, 0x3E, 0, 0, 1, 0, 32});
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    TBitmap bitmap;
    // Loading must fail on the missing data with a read error rather than attempt the huge
    // allocation.
    EXPECT_THROW(bitmap.LoadFromStream(stream), EReadError);
}

TEST(BmpFile, AnEmptyBitmapSavesAsNothingAndLoadsBackEmpty)
{
    TBitmap empty;
    TMemoryStream stream;
    empty.SaveToStream(stream);
    EXPECT_EQ(stream.Size(), 0);
    TBitmap bitmap(3, 3);
    // Unlike a truncated file, an empty stream loads without error and clears the 3 x 3 bitmap.
    bitmap.LoadFromStream(stream);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(BmpFile, ClipboardCarriesTheFileImage)
{
    auto bitmap = Sample(pf4bit, 5, 3, kFiveColours);
    TClipboardFormat format = 0;
    HGLOBAL data;
    HPALETTE palette = nullptr;
    bitmap->SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, CF_BITMAP);
    ASSERT_NE(data, nullptr);
    TMemoryStream expected;
    bitmap->SaveToStream(expected);
    // The clipboard data holds exactly the bytes that SaveToStream writes.
    EXPECT_EQ(*data, expected.Bytes());

    TBitmap pasted;
    pasted.LoadFromClipboardFormat(format, data, palette);
    EXPECT_EQ(pasted.PixelFormat(), pf4bit);
    EXPECT_EQ(pasted.PaletteEntries(), kFiveColours);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pasted.RawPixel(x, y), bitmap->RawPixel(x, y));

    // Loading rejects both a format other than CF_BITMAP and a null data handle with
    // EInvalidGraphic.
    EXPECT_THROW(pasted.LoadFromClipboardFormat(CF_BITMAP + 1, data, palette), EInvalidGraphic);
    EXPECT_THROW(pasted.LoadFromClipboardFormat(CF_BITMAP, nullptr, palette), EInvalidGraphic);
}

} // namespace
} // namespace spinnaroo
