// Damaged image data: with tolerance the decoder marks it and keeps what it
// wrote; without, it raises. It never reads or writes outside its buffers.
#include "LzwTestKit.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace spinnaroo {
namespace {

std::string ErrorOf(const std::vector<uint8_t>& data, int width, int height, int bits)
{
    TDecodeOptions strict;
    strict.Tolerate = false;
    try {
        Decompress(data, width, height, bits, strict);
    } catch (const EInvalidGraphicOperation& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(LzwDamage, CodeSizeOutOfRange)
{
    for (int size : {0, 1, 10, 12, 255}) {
        const int clamped = size < 2 ? 2 : 9;
        // Clear codes are still followed; the first other code stops decoding.
        const auto data = PackCodes(size, {{1 << clamped, clamped + 1},
                                           {3, clamped + 1},
                                           {1 << clamped, clamped + 1},
                                           {2, clamped + 1},
                                           {1, clamped + 1},
                                           {(1 << clamped) + 1, clamped + 1}});
        TDecodeOptions options;
        options.Fill = 0xEE;
        const TDecodeResult result = Decompress(data, 4, 1, 8, options);
        EXPECT_TRUE(result.Damaged) << size;
        EXPECT_EQ(result.Pixels, (std::vector<uint8_t>{3, 2, 0xEE, 0xEE})) << size;
        EXPECT_EQ(ErrorOf(data, 4, 1, 8), "GIF code size not in range 2 to 9") << size;
    }
}

TEST(LzwDamage, SelfReferencingChain)
{
    // m = 2: after a clear, code 6 is taken as a pixel (6 & 3 = 2). Read again
    // it is the next free code, and the entry it adds is (prefix 6, suffix 0):
    // itself. The third 6 walks that loop until the stack is full.
    const auto data = PackCodes(2, {{4, 3}, {6, 3}, {6, 3}, {6, 3}, {5, 3}});
    TDecodeOptions options;
    options.Fill = 0xEE;
    options.BitsPerPixel = 2;
    const TDecodeResult result = Decompress(data, 8, 1, 8, options);
    EXPECT_TRUE(result.Damaged);
    // What was written before the damage stays.
    EXPECT_EQ(result.Pixels, (std::vector<uint8_t>{2, 0, 0, 2, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(ErrorOf(data, 8, 1, 8), "GIF encoded data is corrupt");
}

// What decoding reports besides the damaged flag: codes beyond the table,
// and how many pixels came from the data before it ended or ran out.
TEST(LzwDamage, FindingsSayWhatIsWrongAndHowFarTheDataReaches)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int width;
        bool codeOutOfRange;
        int64_t pixelsFromData;
    };
    const Case cases[] = {
        {"well formed", PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {5, 3}}), 2, false, 2},
        {"a code above the next free one", PackCodes(2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}), 3, true, 3},
        {"the next free code itself", PackCodes(2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}), 3, false, 3},
        {"a string code right after a clear code", PackCodes(2, {{4, 3}, {6, 3}, {5, 3}}), 1, true, 1},
        {"two clear codes in a row", PackCodes(2, {{4, 3}, {4, 3}, {1, 3}, {5, 3}}), 2, false, 2},
        {"the end code before the last pixel", PackCodes(2, {{4, 3}, {1, 3}, {5, 3}}), 4, false, 1},
        // The four zero bits that fill the last byte are data: one more pixel.
        {"data running out", PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {1, 3}}, false), 6, false, 4},
        {"data running out after the last pixel", PackCodes(2, {{4, 3}, {1, 3}, {2, 3}}, false), 2, false, 2},
    };
    // 8-bit rows take the fast path as far as the data allows, 4-bit rows the careful one.
    for (const int bits : {8, 4})
        for (const Case& c : cases) {
            const TDecodeResult result = Decompress(c.data, c.width, 1, bits);
            EXPECT_FALSE(result.Damaged) << c.what << ", " << bits << " bits";
            EXPECT_EQ(result.Report.CodeOutOfRange, c.codeOutOfRange) << c.what << ", " << bits << " bits";
            EXPECT_EQ(result.Report.PixelsFromData, c.pixelsFromData) << c.what << ", " << bits << " bits";
        }
    // Damage that stops decoding says which it is.
    const TDecodeResult codeSize = Decompress(PackCodes(12, {{1 << 9, 10}, {1, 10}}), 4, 1, 8);
    EXPECT_TRUE(codeSize.Report.CodeSizeOutOfRange);
    EXPECT_FALSE(codeSize.Report.ChainTooLong);
    const TDecodeResult chain = Decompress(PackCodes(2, {{4, 3}, {6, 3}, {6, 3}, {6, 3}, {5, 3}}), 8, 1, 8);
    EXPECT_TRUE(chain.Report.ChainTooLong);
    EXPECT_EQ(chain.Report.PixelsFromData, 4);
}

TEST(LzwDamage, TruncatedSubBlockRaisesTheReadErrorEvenWithTolerance)
{
    auto data = PackCodes(8, {{256, 9}, {1, 9}}, false);
    data.insert(data.end(), {100, 1, 2, 3});
    for (bool tolerate : {true, false}) {
        TDecodeOptions options;
        options.Tolerate = tolerate;
        try {
            Decompress(data, 50, 50, 8, options);
            ADD_FAILURE() << "no read error";
        } catch (const EReadError& error) {
            EXPECT_STREQ(error.what(), SReadError);
        }
    }
}

TEST(LzwDamage, MissingCodeSizeByteRaisesTheReadError)
{
    EXPECT_THROW(Decompress({}, 2, 2, 8), EReadError);
}

TEST(LzwDamage, GarbageNeverCrashesOrHangs)
{
    std::mt19937 random(2024);
    const TIndexImage image = RandomImage(37, 23, 8, 1, 5);
    const std::vector<uint8_t> valid = Compress(image, false);
    int damaged = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> data;
        if (round % 2 == 0) {
            // A valid stream with a few bytes changed and maybe cut short.
            data = valid;
            for (int i = 0; i < 1 + round % 5; ++i)
                data[random() % data.size()] = static_cast<uint8_t>(random());
            if (round % 3 == 0)
                data.resize(random() % data.size() + 1);
        } else {
            data.resize(random() % 600 + 1);
            for (uint8_t& byte : data)
                byte = static_cast<uint8_t>(random());
            data[0] = static_cast<uint8_t>(random() % 12);
        }
        for (int bits : {1, 4, 8}) {
            TDecodeOptions options;
            options.Interlaced = round % 4 == 1;
            options.BitsPerPixel = 1 + static_cast<int>(random() % 8);
            try {
                damaged += Decompress(data, 37, 23, bits, options).Damaged ? 1 : 0;
            } catch (const EReadError&) {
                // a sub-block cut short
            }
        }
    }
    EXPECT_GT(damaged, 0);
}

TEST(LzwDamage, EmptyBitmapsDecodeNothing)
{
    const auto data = PackCodes(8, {{256, 9}, {1, 9}, {257, 9}});
    for (auto [width, height] : {std::pair{0, 3}, {3, 0}, {-2, 2}, {2, -2}}) {
        TMemoryStream source;
        source.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
        source.SetPosition(0);
        bool damaged = true;
        DecompressImageData(source, test::InfoHeader(width, height, 8), false, {}, damaged, nullptr, 8, true);
        EXPECT_FALSE(damaged);
    }
}

} // namespace
} // namespace spinnaroo
