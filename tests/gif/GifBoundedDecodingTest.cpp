// Frames decoded without a raster: checking the data, the indices held only as
// far as the data reaches, and the BMP bytes written from them, against the
// frame's own raster on the same files, tiny data in huge frames included.
#include "GifBytes.h"

#include "gif/FrameIndices.h"
#include "gif/GifImage.h"
#include "gif/GifLimits.h"

#include <gtest/gtest.h>

#include <random>

namespace spinnaroo {
namespace {

using namespace gifbytes;

// A one-frame GIF: the screen and frame `width` x `height`, a global table of
// 2^bits entries, the frame interlaced or not, then `data` (minimum code size,
// sub-blocks, terminator) as given.
Bytes OneFrameGif(uint16_t width, uint16_t height, int bits, bool interlaced, const Bytes& data)
{
    return kGif89a + Screen(width, height, static_cast<uint8_t>(0x80 | (bits - 1))) + Table(1 << bits) +
           Descriptor(0, 0, width, height, interlaced ? 0x40 : 0x00) + data + kTrailer;
}

// Minimum code size, then `count` random bytes in sub-blocks of up to 255, then the terminator.
Bytes RandomData(uint8_t minCodeSize, int count, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes data = {minCodeSize};
    while (count > 0) {
        const int length = std::min(count, 255);
        data.push_back(static_cast<uint8_t>(length));
        for (int i = 0; i < length; ++i)
            data.push_back(static_cast<uint8_t>(random()));
        count -= length;
    }
    data.push_back(0x00);
    return data;
}

void LoadUndecoded(TGIFImage& image, const Bytes& bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    image.LoadFromStreamWithoutDecoding(stream);
}

struct TCase {
    const char* Name;
    uint16_t Width;
    uint16_t Height;
    int Bits;
    bool Interlaced;
    Bytes Data;
};

class BoundedDecoding : public ::testing::TestWithParam<TCase> {};

// The BMP written from the held indices, and the damage flag found by checking,
// are those of the raster decoded in full.
TEST_P(BoundedDecoding, MatchesTheDecodedRaster)
{
    const TCase& c = GetParam();
    const Bytes file = OneFrameGif(c.Width, c.Height, c.Bits, c.Interlaced, c.Data);

    TGIFImage raster;
    LoadUndecoded(raster, file);
    TMemoryStream expected;
    raster.Frames(0)->Bitmap().SaveToStream(expected);

    TGIFImage written;
    LoadUndecoded(written, file);
    TMemoryStream actual;
    written.Frames(0)->SaveBitmapToStream(actual);
    EXPECT_FALSE(written.Frames(0)->HasBitmap());
    EXPECT_EQ(actual.Bytes(), expected.Bytes());
    EXPECT_EQ(written.Frames(0)->Corrupted(), raster.Frames(0)->Corrupted());

    TGIFImage checked;
    LoadUndecoded(checked, file);
    checked.Frames(0)->CheckImageData();
    EXPECT_FALSE(checked.Frames(0)->HasBitmap());
    EXPECT_EQ(checked.Frames(0)->Corrupted(), raster.Frames(0)->Corrupted());
    EXPECT_EQ(checked.Frames(0)->Width(), c.Width);
    EXPECT_EQ(checked.Frames(0)->Height(), c.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BoundedDecoding,
    ::testing::Values(
        TCase{"DotIn1x1", 1, 1, 1, false, kDotData},
        TCase{"DotInLargeFrame", 1500, 1200, 1, false, kDotData},
        TCase{"RandomFillsSmallFrame8Bit", 40, 30, 8, false, RandomData(8, 2000, 1)},
        TCase{"RandomFillsSmallFrameInterlaced", 37, 29, 8, true, RandomData(8, 2000, 2)},
        TCase{"RandomIn4BitFrame", 333, 17, 4, false, RandomData(4, 600, 3)},
        TCase{"RandomIn1BitInterlaced", 65, 70, 1, true, RandomData(2, 300, 4)},
        TCase{"FewBytesInLargeFrame", 1500, 1200, 8, false, RandomData(8, 12, 5)},
        TCase{"FewBytesInLargeInterlacedFrame", 1201, 1500, 8, true, RandomData(8, 40, 6)},
        TCase{"FewBytesInWideShortFrame", 65535, 3, 2, false, RandomData(2, 5, 7)},
        TCase{"CodeSizeOutOfRange", 900, 800, 8, false, RandomData(11, 30, 8)},
        TCase{"CutSubBlock", 700, 600, 8, true, Bytes{8, 200, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<TCase>& param) { return std::string(param.param.Name); });

// A 35-byte file declaring a 16384 x 16384 frame: two pixels of data. Decoding
// it holds a few rows, not 2^28 pixels.
TEST(BoundedDecodingLimits, TinyDataInHugeFrameHoldsOnlyTheRowsItReaches)
{
    const Bytes data = {0x02, 0x02, 0x4C, 0x00, 0x00}; // clear, 1, 1: then the data ends
    const Bytes file = OneFrameGif(16384, 16384, 1, false, data);
    ASSERT_EQ(file.size(), 35u);
    TGIFImage image;
    LoadUndecoded(image, file);
    TGIFFrame& frame = *image.Frames(0);

    frame.CheckImageData();
    EXPECT_FALSE(frame.Corrupted());
    EXPECT_EQ(frame.Width(), 16384);
    EXPECT_EQ(frame.Height(), 16384);

    const TFrameIndices indices = frame.DecodeIndices();
    EXPECT_EQ(indices.Width(), 16384);
    EXPECT_EQ(indices.Height(), 16384);
    EXPECT_LE(indices.HeldRows() * indices.Stride(), MaxPixelsFromData(5) + indices.Stride());
    // One bit a pixel: the first two pixels are index 1, all else index 0.
    ASSERT_NE(indices.ImageRow(0), nullptr);
    EXPECT_EQ(indices.ImageRow(0)[0], 0xC0);
    EXPECT_EQ(indices.ImageRow(0)[1], 0x00);
    EXPECT_EQ(indices.ImageRow(16383), nullptr);
    EXPECT_FALSE(frame.HasBitmap());
}

} // namespace
} // namespace spinnaroo
