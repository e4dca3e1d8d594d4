// The bytes the encoder writes: worked examples, the code width schedule, the
// clear after code 4094, sub-block splitting, and byte-for-byte agreement with
// a literal transcription of the 17777-slot hash encoder.
#include "LzwTestKit.h"
#include "platform/Exceptions.h"
#include "support/GiflibOracle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace spinnaroo {
namespace {

// The encoder as first written: the string hash built pixel by pixel with
// linear probing in 17777 slots, and EmitCode's 260-byte buffer.
struct TReferenceOutput {
    std::vector<uint8_t> Data;
    int64_t TotalBits = 0;
};

TReferenceOutput ReferenceCompress(const TIndexImage& image, bool interlaced)
{
    TReferenceOutput out;
    const int m = image.Bits == 1 ? 2 : image.Bits;
    out.Data.push_back(static_cast<uint8_t>(m));
    const int w0 = m + 1, clear = 1 << m, end = clear + 1;
    struct TNode { int Prefix, Suffix; };
    std::vector<TNode> nodes(4096);
    std::vector<int> slots(17777, -1);
    uint8_t buffer[260] = {};
    int position = 0, width = w0, limit = 1 << w0, lastCode = end, n = 0, prefix = 0, hash = 0;
    auto emit = [&](int code) {
        for (int i = 0; i < 3; ++i)
            buffer[position / 8 + i] |= static_cast<uint8_t>((code << (position % 8)) >> (8 * i));
        position += width;
        out.TotalBits += width;
        if (position >= 2040) {
            out.Data.push_back(255);
            out.Data.insert(out.Data.end(), buffer, buffer + 255);
            buffer[0] = buffer[255];
            buffer[1] = buffer[256];
            std::fill(buffer + 2, buffer + 257, 0);
            position -= 2040;
        }
    };
    emit(clear);
    for (int y : GifRowOrder(image.Height, interlaced))
        for (int x = 0; x < image.Width; ++x) {
            const int k = image.Pixels[static_cast<size_t>(y * image.Width + x)];
            if (++n == 1) {
                prefix = k;
                hash = (k + 3) * 301;
                continue;
            }
            hash = ((k + n + 4) * hash) % 17777;
            int slot = hash;
            while (slots[slot] >= 0 &&
                   !(nodes[slots[slot]].Prefix == prefix && nodes[slots[slot]].Suffix == k))
                slot = (slot + 1) % 17777;
            if (slots[slot] >= 0) {
                prefix = slots[slot];
                continue;
            }
            emit(prefix);
            nodes[++lastCode] = {prefix, k};
            slots[slot] = lastCode;
            prefix = k;
            hash = (k + 3) * 301;
            n = 1;
            if (lastCode >= limit) {
                limit *= 2;
                ++width;
            } else if (lastCode >= 4094) {
                emit(prefix);
                emit(clear);
                n = 0;
                lastCode = end;
                width = w0;
                limit = 1 << w0;
                std::fill(slots.begin(), slots.end(), -1);
            }
        }
    if (n > 0)
        emit(prefix);
    emit(end);
    const int count = (position + 7) / 8;
    if (count > 0) {
        out.Data.push_back(static_cast<uint8_t>(count));
        out.Data.insert(out.Data.end(), buffer, buffer + count);
    }
    out.Data.push_back(0);
    return out;
}

struct TCode {
    int Code;
    int Width;
};

// Reads the codes back with the widths the format prescribes: code i after a
// clear code (the clear being code 0) is as wide as the string code E + i - 1
// given out before it needs, at most 12 bits.
std::vector<TCode> ReadCodes(const std::vector<uint8_t>& data)
{
    const int m = data[0], clear = 1 << m, end = clear + 1;
    std::vector<uint8_t> bytes;
    for (size_t i = 1; data[i] != 0; i += 1 + data[i])
        bytes.insert(bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(i + 1),
                     data.begin() + static_cast<std::ptrdiff_t>(i + 1 + data[i]));
    std::vector<TCode> codes;
    int64_t position = 0;
    int index = 0;
    for (;;) {
        int width = m + 1;
        while (width < 12 && (1 << width) <= end + index - 1)
            ++width;
        int code = 0;
        for (int b = 0; b < width; ++b, ++position)
            if (position / 8 < static_cast<int64_t>(bytes.size()) &&
                ((bytes[static_cast<size_t>(position / 8)] >> (position % 8)) & 1))
                code |= 1 << b;
        codes.push_back({code, width});
        if (code == end || position > static_cast<int64_t>(bytes.size()) * 8)
            return codes;
        index = code == clear ? 1 : index + 1;
    }
}

// A textbook LZW decoder over a list of codes.
std::vector<uint8_t> DecodeCodes(const std::vector<TCode>& codes, int m)
{
    const int clear = 1 << m, end = clear + 1;
    std::vector<std::vector<uint8_t>> table;
    std::vector<uint8_t> out, previous;
    for (const TCode& c : codes) {
        if (c.Code == clear) {
            table.assign(static_cast<size_t>(end + 1), {});
            for (int i = 0; i < clear; ++i)
                table[static_cast<size_t>(i)] = {static_cast<uint8_t>(i)};
            previous.clear();
            continue;
        }
        if (c.Code == end)
            break;
        std::vector<uint8_t> entry = c.Code < static_cast<int>(table.size())
                                         ? table[static_cast<size_t>(c.Code)]
                                         : previous;
        if (c.Code >= static_cast<int>(table.size()))
            entry.push_back(previous.at(0));
        if (!previous.empty()) {
            table.push_back(previous);
            table.back().push_back(entry.at(0));
        }
        out.insert(out.end(), entry.begin(), entry.end());
        previous = entry;
    }
    return out;
}

TEST(LzwEncoder, WorkedExamples)
{
    struct TCase {
        std::string Name;
        TIndexImage Image;
        std::vector<uint8_t> Expected;
    };
    const TCase cases[] = {
        // Codes 256, 0x5A, 257 at 9 bits each: 27 bits in one 4-byte sub-block.
        {"one 8-bit pixel", {1, 1, 8, {0x5A}}, {0x08, 0x04, 0x00, 0xB5, 0x04, 0x04, 0x00}},
        // Minimum code size 2: codes 4, 1, 5 at 3 bits each.
        {"one 1-bit pixel", {1, 1, 1, {1}}, {0x02, 0x02, 0x4C, 0x01, 0x00}},
        // 4-bit: codes 16, 3, 3, 17 at 5 bits (the first 3 gives out code 18, still 5 bits).
        {"two 4-bit pixels", {2, 1, 4, {3, 3}}, {0x04, 0x03, 0x70, 0x8C, 0x08, 0x00}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Compress(c.Image, false), c.Expected) << c.Name;
}

TEST(LzwEncoder, CodeWidthsGrowAndTheTableClearsAfterCode4094)
{
    for (int bits : {1, 4, 8}) {
        // Noise, long enough for several clear codes (binary noise makes longer strings).
        const int side = bits == 1 ? 500 : 160;
        const TIndexImage image = RandomImage(side, side, bits, 7u + bits);
        const std::vector<uint8_t> data = Compress(image, false);
        const int m = data[0], clear = 1 << m, end = clear + 1;
        ASSERT_EQ(m, bits == 1 ? 2 : bits);
        const std::vector<TCode> codes = ReadCodes(data);
        ASSERT_EQ(codes.back().Code, end) << bits;
        EXPECT_EQ(DecodeCodes(codes, m), image.Pixels) << bits;

        // Every clear code but the first comes right after code 4094 was given out:
        // that is code 4094 - E + 2 after the previous clear, at 12 bits.
        const int clearIndex = 4094 - end + 2;
        size_t segmentStart = 0;
        int clears = 0;
        for (size_t i = 1; i < codes.size(); ++i) {
            if (codes[i].Code != clear)
                continue;
            EXPECT_EQ(static_cast<int>(i - segmentStart), clearIndex) << bits;
            EXPECT_EQ(codes[i].Width, 12);
            EXPECT_EQ(codes[i - 1].Width, 12);
            EXPECT_EQ(codes[i + 1].Width, m + 1) << "the code after a clear is narrow again";
            segmentStart = i;
            ++clears;
        }
        EXPECT_GE(clears, 2) << bits;
    }
}

TEST(LzwEncoder, FirstCodeOfEachWidthFor8BitData)
{
    const TIndexImage image = RandomImage(80, 80, 8, 99);
    const std::vector<TCode> codes = ReadCodes(Compress(image, false));
    // Code 512 is given out by code 255, so code 256 is the first 10-bit one;
    // code 2048 by code 1791, so code 1792 is the first 12-bit one.
    const std::map<size_t, int> widths = {{0, 9},     {255, 9},   {256, 10}, {767, 10},
                                          {768, 11},  {1791, 11}, {1792, 12}, {3838, 12},
                                          {3839, 12}, {3840, 9}};
    for (const auto& [index, width] : widths)
        EXPECT_EQ(codes.at(index).Width, width) << index;
    // The two codes after 4094 was given out: a single pixel, then the clear code.
    EXPECT_LT(codes.at(3838).Code, 256);
    EXPECT_EQ(codes.at(3839).Code, 256);
}

TEST(LzwEncoder, Exactly2040BitsMakeOneFullSubBlockAndTheTerminator)
{
    // A 1-bit row whose codes take exactly 2040 bits: found by growing the row.
    std::mt19937 random(5);
    TIndexImage image{0, 1, 1, {}};
    while (ReferenceCompress(image, false).TotalBits != 2040) {
        ASSERT_LT(image.Width, 5000);
        image.Pixels.push_back(static_cast<uint8_t>(random() & 1));
        ++image.Width;
    }
    const std::vector<uint8_t> data = Compress(image, false);
    ASSERT_EQ(data.size(), 1u + 256u + 1u);
    EXPECT_EQ(data[1], 255);
    EXPECT_EQ(data.back(), 0);
}

TEST(LzwEncoder, MatchesTheLiteralHashEncoderByteForByte)
{
    std::vector<TIndexImage> images;
    for (int bits : {1, 4, 8})
        for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {67, 33}, {300, 200}})
            images.push_back(RandomImage(w, h, bits, static_cast<uint32_t>(w * 31 + h + bits)));
    // Few colours: long strings and a full table that clears.
    images.push_back(RandomImage(512, 300, 8, 3, 3));
    images.push_back(RandomImage(400, 100, 4, 4, 2));
    TIndexImage flat{640, 480, 8, std::vector<uint8_t>(640 * 480, 7)};
    images.push_back(flat);
    TIndexImage ramp{256, 256, 8, {}};
    for (int i = 0; i < 256 * 256; ++i)
        ramp.Pixels.push_back(static_cast<uint8_t>((i % 256 + i / 256) / 2));
    images.push_back(ramp);
    for (const TIndexImage& image : images)
        for (bool interlaced : {false, true})
            ASSERT_EQ(Compress(image, interlaced), ReferenceCompress(image, interlaced).Data)
                << image.Width << "x" << image.Height << " at " << image.Bits
                << (interlaced ? " interlaced" : "");
}

TEST(LzwEncoder, UnsupportedBitCountIsRefused)
{
    const std::vector<uint8_t> rows(64);
    TMemoryStream data;
    EXPECT_THROW(CompressImageData(data, test::InfoHeader(4, 4, 24), false, {}, rows.data()),
                 EInvalidGraphicOperation);
    EXPECT_EQ(data.Size(), 0);
}

} // namespace
} // namespace spinnaroo
