// Hand-built code streams for the decoder's worked cases.
#include "LzwTestKit.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using TCodes = std::vector<std::pair<int, int>>;

// A clear code, then each pixel as a literal code at the width the decoder
// expects: every code after the first adds an entry, and the width grows when
// the next free code reaches 2^width, up to 12 bits. The end code follows
// when `withEnd` is set.
TCodes LiteralCodes(int m, const std::vector<uint8_t>& pixels, bool withEnd = false)
{
    int width = m + 1;
    int nextFree = (1 << m) + 2;
    TCodes codes = {{1 << m, width}};
    for (size_t i = 0; i < pixels.size(); ++i) {
        codes.push_back({pixels[i], width});
        if (i > 0 && nextFree < 4096 && ++nextFree >= (1 << width) && width < 12)
            ++width;
    }
    if (withEnd)
        codes.push_back({(1 << m) + 1, width});
    return codes;
}

TEST(LzwDecoder, CodeEqualToNextFreeIsThePreviousStringPlusItsFirstPixel)
{
    // m = 2: clear 4, end 5, first free 6. Code 6 is not in the table yet when read.
    const auto data = PackCodes(2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}});
    EXPECT_EQ(Decompress(data, 3, 1, 4).Pixels, (std::vector<uint8_t>{1, 1, 1}));
}

TEST(LzwDecoder, CodeAboveNextFreeIsTakenAsNextFree)
{
    const auto data = PackCodes(8, {{256, 9}, {7, 9}, {400, 9}, {257, 9}});
    const TDecodeResult result = Decompress(data, 3, 1, 8);
    EXPECT_EQ(result.Pixels, (std::vector<uint8_t>{7, 7, 7}));
    EXPECT_FALSE(result.Damaged);
}

TEST(LzwDecoder, FullTableStaysFullUntilAClearCode)
{
    // 3839 codes of pixel 0 fill entries 258 to 4095 (each "0 0"); the width
    // reaches 12 bits when entry 2047 is added and stays there.
    std::vector<uint8_t> expected(3839, 0);
    TCodes codes = LiteralCodes(8, expected);
    ASSERT_EQ(codes.back().second, 12);
    // With the table full, codes stay 12 bits and add nothing: 4095 still means "0 0".
    codes.insert(codes.end(), {{9, 12}, {4095, 12}, {3, 12}, {4095, 12}, {257, 12}});
    expected.insert(expected.end(), {9, 0, 0, 3, 0, 0});
    const TDecodeResult result =
        Decompress(PackCodes(8, codes), static_cast<int>(expected.size()), 1, 8);
    EXPECT_EQ(result.Pixels, expected);
    EXPECT_FALSE(result.Damaged);
}

TEST(LzwDecoder, InterlacedRowsAreFilledInPassOrder)
{
    const auto data = PackCodes(8, {{256, 9}, {10, 9}, {20, 9}, {30, 9}, {40, 9}, {50, 9}, {257, 9}});
    TDecodeOptions options;
    options.Interlaced = true;
    // Rows 0, 4, 2, 1, 3 get the values in the order they come.
    EXPECT_EQ(Decompress(data, 1, 5, 8, options).Pixels, (std::vector<uint8_t>{10, 40, 30, 50, 20}));
}

TEST(LzwDecoder, EndCodeBeforeTheLastRowLeavesTheRestUntouched)
{
    const auto data = PackCodes(8, {{256, 9}, {1, 9}, {2, 9}, {3, 9}, {257, 9}});
    TDecodeOptions options;
    options.Fill = 0xEE;
    const TDecodeResult result = Decompress(data, 2, 3, 8, options);
    EXPECT_EQ(result.Pixels, (std::vector<uint8_t>{1, 2, 3, 0xEE, 0xEE, 0xEE}));
    EXPECT_FALSE(result.Damaged);
}

TEST(LzwDecoder, AtMostOneCodeIsReadAfterTheLastRow)
{
    // Four pixels fill the 2 x 2 image; one more code follows in the same
    // sub-block, then a sub-block that the stream cuts short. Reading a second
    // code after the last row would hit it.
    auto data = PackCodes(8, {{256, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}}, false);
    data.insert(data.end(), {200, 0xAB, 0xCD});
    EXPECT_EQ(Decompress(data, 2, 2, 8).Pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(LzwDecoder, DataEndingEarlyReadsAsZeroBitsUntilEveryRowIsWritten)
{
    const auto data = PackCodes(8, {{256, 9}, {7, 9}, {9, 9}}, false);
    TDecodeOptions options;
    options.Fill = 0xEE;
    const TDecodeResult result = Decompress(data, 5, 3, 8, options);
    std::vector<uint8_t> expected(15, 0);
    expected[0] = 7;
    expected[1] = 9;
    EXPECT_EQ(result.Pixels, expected);
}

TEST(LzwDecoder, StoresEveryBitDepthIntoItsRowLayout)
{
    struct TCase {
        int Bits;
        std::vector<uint8_t> Pixels;
    };
    for (const TCase& c : {TCase{1, {1, 0, 1, 1, 0, 0, 1, 0, 1, 1}}, TCase{4, {15, 0, 9, 3, 12}},
                           TCase{8, {255, 0, 128}}}) {
        const int m = c.Bits == 1 ? 2 : c.Bits;
        const TCodes codes = LiteralCodes(m, c.Pixels, true);
        const int width = static_cast<int>(c.Pixels.size());
        EXPECT_EQ(Decompress(PackCodes(m, codes), width, 1, c.Bits).Pixels, c.Pixels) << c.Bits;
    }
}

TEST(LzwDecoder, MinimumCodeSizeBelowTheBitsPerPixelStillDecodes)
{
    // Two-bit codes in an image with an 8-bit palette: codes 6 and up are
    // strings, not pixels.
    const auto data = PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 4}});
    TDecodeOptions options;
    options.BitsPerPixel = 8;
    EXPECT_EQ(Decompress(data, 4, 1, 8, options).Pixels, (std::vector<uint8_t>{1, 2, 1, 2}));
}

} // namespace
} // namespace spinnaroo
