// The encoder of pixels with two allowed indices: giflib and our decoder both
// read every pixel as one of its two indices, and as exactly its index where
// it has no choice, also past a full string table (cleared or kept).
#include "LzwTestKit.h"
#include "lzw/LzwChoiceEncoder.h"
#include "platform/Exceptions.h"
#include "support/GiflibOracle.h"

#include <gtest/gtest.h>

#include <string>

namespace spinnaroo {
namespace {

// Preferred and Other hold one index per pixel, row by row. Where the two are equal, the pixel has
// no choice.
struct TChoiceImage {
    std::string Name;
    int Width;
    int Height;
    int Bits;
    std::vector<uint8_t> Preferred;
    std::vector<uint8_t> Other;
};

// Noise from `colours` indices; where `choiceEvery` > 0, every such pixel may
// also be index 0.
TChoiceImage Noise(int width, int height, int bits, int colours, int choiceEvery, uint32_t seed)
{
    const TIndexImage image = RandomImage(width, height, bits, seed, colours);
    TChoiceImage choices{"noise " + std::to_string(width) + "x" + std::to_string(height) + " of " +
                             std::to_string(colours) + (choiceEvery ? " with choices" : ""),
                         width, height, bits, image.Pixels, image.Pixels};
    // Every choiceEvery-th pixel, starting at pixel 0, may also be 0; with 3 that is pixels 0, 3,
    // 6 and so on.
    if (choiceEvery > 0)
        for (size_t i = 0; i < choices.Other.size(); i += static_cast<size_t>(choiceEvery))
            choices.Other[i] = 0;
    return choices;
}

// Rows of noise repeating every `period` rows: strings learned early stay
// useful, so a full table is worth keeping.
TChoiceImage RepeatingRows(int width, int height, int bits, int period)
{
    // Only `period` rows of 3-colour noise are made, with a fixed seed, and output row y copies
    // row y % period.
    const TIndexImage rows = RandomImage(width, period, bits, 7, 3);
    TChoiceImage choices{"rows repeating every " + std::to_string(period), width, height, bits, {}, {}};
    for (int y = 0; y < height; ++y)
        choices.Preferred.insert(choices.Preferred.end(), rows.Pixels.begin() + (y % period) * width,
                                 rows.Pixels.begin() + (y % period + 1) * width);
    choices.Other = choices.Preferred;
    // Every fifth pixel may also be the top index (1 << bits) - 1, for example 3 with 2 bits,
    // which the 3 colours 0 to 2 never use.
    for (size_t i = 0; i < choices.Other.size(); i += 5)
        choices.Other[i] = static_cast<uint8_t>((1 << bits) - 1);
    return choices;
}

// Rows repeating every `period` rows for the first `repeated` rows, noise after.
TChoiceImage RowsThenNoise(int width, int height, int bits, int period, int repeated)
{
    TChoiceImage choices = RepeatingRows(width, repeated, bits, period);
    // The noise uses all 1 << bits colours and goes into both arrays alike, so its pixels have no
    // choice.
    const TIndexImage noise = RandomImage(width, height - repeated, bits, 11, 1 << bits);
    choices.Name = "rows repeating every " + std::to_string(period) + " then noise";
    choices.Height = height;
    choices.Preferred.insert(choices.Preferred.end(), noise.Pixels.begin(), noise.Pixels.end());
    choices.Other.insert(choices.Other.end(), noise.Pixels.begin(), noise.Pixels.end());
    return choices;
}

std::vector<TChoiceImage> Cases()
{
    // Code sizes run from 2 to 8, and sizes from one pixel up to tables that fill many times, with
    // and without repeating rows.
    return {
        Noise(1, 1, 2, 4, 0, 1),
        Noise(17, 3, 2, 4, 2, 2),
        Noise(97, 61, 3, 8, 3, 3),
        Noise(320, 200, 5, 20, 0, 4),
        Noise(640, 480, 2, 3, 4, 5),
        Noise(600, 500, 8, 256, 7, 6),
        RepeatingRows(512, 512, 2, 37),
        RepeatingRows(300, 900, 7, 11),
        RowsThenNoise(256, 400, 3, 60, 200),
    };
}

std::vector<uint8_t> Encode(const TChoiceImage& image)
{
    TMemoryStream data;
    CompressPixelChoices(data,
                         TPixelChoices{image.Preferred.data(), image.Other.data(),
                                       static_cast<int64_t>(image.Preferred.size())},
                         image.Bits);
    return data.Bytes();
}

void ExpectAllowed(const TChoiceImage& image, const std::vector<uint8_t>& decoded, const char* decoder)
{
    ASSERT_EQ(decoded.size(), image.Preferred.size()) << image.Name << " by " << decoder;
    for (size_t i = 0; i < decoded.size(); ++i)
        ASSERT_TRUE(decoded[i] == image.Preferred[i] || decoded[i] == image.Other[i])
            << image.Name << " by " << decoder << ": pixel " << i << " is " << int{decoded[i]};
}

TEST(LzwChoiceEncoder, EveryPixelDecodesToAnAllowedIndex)
{
    for (const TChoiceImage& image : Cases()) {
        const std::vector<uint8_t> data = Encode(image);
        // The encoder's output starts with the minimum code size, which must equal the bit depth.
        ASSERT_EQ(data[0], image.Bits);

        const TGiflibImage giflib = GiflibDecode(WrapImageData(image.Width, image.Height, image.Bits, false, data));
        ASSERT_EQ(giflib.Frames.size(), 1u) << image.Name;
        ExpectAllowed(image, giflib.Frames[0].Indices, "giflib");

        TMemoryStream source;
        source.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
        source.SetPosition(0);
        // Our decoder writes 8-bit rows padded to the row stride; FromDibRows strips the padding
        // again.
        std::vector<uint8_t> rows(static_cast<size_t>(DibRowStride(image.Width, 8) * image.Height));
        bool damaged = false;
        DecompressImageData(source, test::InfoHeader(image.Width, image.Height, 8), false, {}, damaged,
                            rows.data(), image.Bits, false);
        EXPECT_FALSE(damaged) << image.Name;
        const std::vector<uint8_t> ours = FromDibRows(rows, image.Width, image.Height, 8);
        ExpectAllowed(image, ours, "our decoder");
        // The two decoders must agree exactly, not merely pick allowed indices.
        EXPECT_EQ(ours, giflib.Frames[0].Indices) << image.Name;
    }
}

TEST(LzwChoiceEncoder, RejectsCodeSizesOutsideTwoToEightAndEmptyFrames)
{
    const uint8_t pixel = 0;
    TMemoryStream data;
    // Code sizes 1 and 9 are both refused, and so is a frame with zero pixels.
    for (int codeSize : {1, 9})
        EXPECT_THROW(CompressPixelChoices(data, TPixelChoices{&pixel, &pixel, 1}, codeSize),
                     EInvalidGraphicOperation);
    EXPECT_THROW(CompressPixelChoices(data, TPixelChoices{&pixel, &pixel, 0}, 2), EInvalidGraphicOperation);
    // No rejected call wrote any byte.
    EXPECT_EQ(data.Size(), 0);
}

} // namespace
} // namespace spinnaroo
