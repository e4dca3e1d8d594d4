// giflib as an independent oracle: it decodes what we encode, and we decode
// what it encodes, for every bit depth and both row orders.
#include "LzwTestKit.h"
#include "support/GiflibOracle.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

struct TCase {
    int Bits;
    int Width;
    int Height;
    int Colours; // 0: all 2^Bits
};

const TCase kCases[] = {
    {1, 1, 1, 0},  {1, 67, 33, 0},  {1, 301, 97, 0},  {4, 5, 9, 0},    {4, 120, 77, 0},
    {4, 333, 211, 3}, {8, 1, 1, 0}, {8, 64, 64, 0},   {8, 257, 129, 0}, {8, 640, 480, 6},
};

TEST(LzwGiflib, GiflibDecodesOurData)
{
    for (const TCase& c : kCases)
        for (bool interlaced : {false, true}) {
            const TIndexImage image = RandomImage(c.Width, c.Height, c.Bits,
                                                  static_cast<uint32_t>(c.Width + c.Bits), c.Colours);
            const TGiflibImage decoded = GiflibDecode(
                WrapImageData(c.Width, c.Height, c.Bits, interlaced, Compress(image, interlaced)));
            ASSERT_EQ(decoded.Frames.size(), 1u);
            EXPECT_EQ(decoded.Frames[0].Indices, image.Pixels)
                << c.Width << "x" << c.Height << " at " << c.Bits << (interlaced ? " interlaced" : "");
        }
}

TEST(LzwGiflib, WeDecodeGiflibData)
{
    for (const TCase& c : kCases)
        for (bool interlaced : {false, true}) {
            const TIndexImage image = RandomImage(c.Width, c.Height, c.Bits,
                                                  static_cast<uint32_t>(c.Height + c.Bits), c.Colours);
            TDecodeOptions options;
            options.Interlaced = interlaced;
            const TDecodeResult result =
                Decompress(GiflibImageData(c.Width, c.Height, c.Bits, interlaced, image.Pixels),
                           c.Width, c.Height, c.Bits, options);
            EXPECT_EQ(result.Pixels, image.Pixels)
                << c.Width << "x" << c.Height << " at " << c.Bits << (interlaced ? " interlaced" : "");
            EXPECT_FALSE(result.Damaged);
        }
}

TEST(LzwGiflib, SmallerCodeSizeThanThePalette)
{
    // giflib codes a 4-colour table with minimum code size 2; the frame's
    // palette may still be 8 bits wide.
    const TIndexImage image = RandomImage(90, 70, 8, 17, 4);
    TDecodeOptions options;
    options.BitsPerPixel = 8;
    EXPECT_EQ(Decompress(GiflibImageData(90, 70, 2, false, image.Pixels), 90, 70, 8, options).Pixels,
              image.Pixels);
}

} // namespace
} // namespace spinnaroo
