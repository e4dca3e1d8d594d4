// Damaged files read as far as they go: what is noted about the stream and
// about each frame's image data, and the pixels a cut frame keeps.
#include "GifBytes.h"

#include "gif/FrameIndices.h"
#include "gif/GifImage.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using namespace gifbytes;

void LoadKeeping(TGIFImage& image, const Bytes& bytes)
{
    image.SetDamageHandling(dhKeepWhatIsRead);
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    image.LoadFromStreamWithoutDecoding(stream);
    for (int index = 0; index < image.Count(); ++index)
        image.Frames(index)->CheckImageData();
}

TEST(GifDamage, StreamDamageIsNotedWhereReadingStops)
{
    const Bytes start = Start89(); // 19 bytes
    struct Case {
        const char* what;
        Bytes bytes;
        int frames;
        std::vector<TStreamDamage> damage;
    };
    const Case cases[] = {
        {"whole", start + kDot + kTrailer, 1, {}},
        {"no trailer", start + kDot, 1, {{sdNoTrailer, 34, 1}}},
        {"zero bytes and no trailer", start + kDot + Bytes{0, 0}, 1, {{sdNoTrailer, 36, 1}}},
        {"header only", kGif87a, 0, {{sdCutShort, 6, 0}}},
        {"screen and table only", start, 0, {{sdNoTrailer, 19, 0}}},
        {"extension run without image at the end", start + kDot + Gce(0, 5, 0), 1, {{sdNoTrailer, 42, 1}}},
        {"stray byte after an image", start + kDot + Text("garbage") + kDot, 1, {{sdStrayByte, 34, 1}}},
        {"stray byte after the header", start + Bytes{'X'} + kDot, 0, {{sdStrayByte, 19, 0}}},
        {"stray byte after an extension run", start + kDot + Gce(0, 1, 0) + Bytes{'X'} + kDot, 1,
         {{sdStrayByte, 42, 1}}},
        {"unknown extension label", start + kDot + Bytes{0x21, 0x2C, 0x00} + kDot, 1,
         {{sdUnknownExtension, 35, 1}}},
        {"image descriptor cut short", start + kDot + Bytes{0x2C, 0, 0, 0, 0, 1}, 1, {{sdCutShort, 40, 1}}},
        {"local table cut short", start + kDot + Descriptor(0, 0, 1, 1, 0x81) + Table(3), 1,
         {{sdCutShort, 53, 1}}},
        {"global table cut short", kGif89a + Screen(1, 1, 0x81) + Table(3), 0, {{sdCutShort, 22, 0}}},
        // The frame says that the file ends inside it.
        {"image data cut short", start + Descriptor(0, 0, 1, 1, 0) + Bytes{0x02, 0x05, 0x44}, 1, {}},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        LoadKeeping(image, c.bytes);
        EXPECT_EQ(image.Count(), c.frames) << c.what;
        ASSERT_EQ(image.StreamDamage().size(), c.damage.size()) << c.what;
        for (size_t i = 0; i < c.damage.size(); ++i) {
            EXPECT_EQ(image.StreamDamage()[i].Kind, c.damage[i].Kind) << c.what;
            EXPECT_EQ(image.StreamDamage()[i].Offset, c.damage[i].Offset) << c.what;
            EXPECT_EQ(image.StreamDamage()[i].FramesRead, c.damage[i].FramesRead) << c.what;
        }
    }
}

TEST(GifDamage, FrameDamageIsFoundByReadingAndDecoding)
{
    // Each frame of two pixels or more uses the global black and white table.
    struct Case {
        const char* what;
        Bytes frame;
        TFrameDamage damage;
        bool corrupted; // what the frame's Corrupted says, which leaves some damage out
    };
    const Case cases[] = {
        {"whole", kDot + kTrailer, fdNone, false},
        // clear, 1, 7 (the next free code is 6), end
        {"a code beyond the table", Descriptor(0, 0, 3, 1, 0) + Bytes{0x02, 0x02, 0xCC, 0x0B, 0x00} + kTrailer,
         fdCodeOutOfRange, false},
        // clear, 1, end: one pixel of four
        {"the end code before the last pixel", Descriptor(0, 0, 4, 1, 0) + Bytes{0x02, 0x02, 0x4C, 0x01, 0x00} + kTrailer,
         fdPixelsMissing, false},
        {"image data cut short", Descriptor(0, 0, 2, 1, 0) + Bytes{0x02, 0x05, 0x44}, fdDataCutShort | fdPixelsMissing,
         true},
        {"a code size of 12", Descriptor(0, 0, 1, 1, 0) + Bytes{0x0C, 0x02, 0x00, 0x02, 0x00} + kTrailer,
         fdCodeSize | fdPixelsMissing, true},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        LoadKeeping(image, Start89() + c.frame);
        ASSERT_EQ(image.Count(), 1) << c.what;
        EXPECT_EQ(image.Frames(0)->Damage(), c.damage) << c.what;
        EXPECT_EQ(image.Frames(0)->Corrupted(), c.corrupted) << c.what;
        // Decoding the indices finds the same.
        TGIFImage again;
        LoadKeeping(again, Start89() + c.frame);
        again.Frames(0)->DecodeIndices();
        EXPECT_EQ(again.Frames(0)->Damage(), c.damage) << c.what;
    }
}

TEST(GifDamage, ACutFrameKeepsThePixelsItsDataGives)
{
    // A 3 x 2 frame whose only sub-block announces 9 bytes and holds 2: clear,
    // then four pixels of 1 (the last a 4-bit code, as the table grows), then
    // the file ends.
    const Bytes cut = Start89(3, 2) + Descriptor(0, 0, 3, 2, 0) + Bytes{0x02, 0x09, 0x4C, 0x12};
    TGIFImage keeping;
    LoadKeeping(keeping, cut);
    ASSERT_EQ(keeping.Count(), 1);
    const TFrameIndices indices = keeping.Frames(0)->DecodeIndices();
    EXPECT_EQ(indices.PixelsFromData(), 4);
    EXPECT_EQ(indices.ColumnsFromData(0), 3);
    EXPECT_EQ(indices.ColumnsFromData(1), 1);
    EXPECT_EQ(indices.ImageRow(1)[0], 0x80) << "the fourth pixel, 1, in the top bit of the 1-bit row";

    // Refusing damage, a reader keeps whole sub-blocks only, so nothing of the frame.
    TGIFImage image;
    LoadBytes(image, cut);
    ASSERT_EQ(image.Count(), 1);
    EXPECT_EQ(image.Frames(0)->DecodeIndices().PixelsFromData(), 0);
}

} // namespace
} // namespace spinnaroo
