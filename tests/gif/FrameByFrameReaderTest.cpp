// Reading a frame at a time gives the frames and the image facts that reading
// the whole file gives, while the image never holds more than one frame.
#include "GifBytes.h"

#include "gif/FrameByFrameReader.h"
#include "gif/GifImage.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using namespace gifbytes;

// The stream is rewound after writing, so the reader starts at byte 0 of the given bytes.
TMemoryStream StreamOf(const Bytes& bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    return stream;
}

// What a frame holds after reading, as one comparable record.
struct TFrameFacts {
    TPoint Origin, Size;
    uint16_t Delay;
    TDisposalMethod Disposal;
    TColor Transparent;
    bool LocalColors;
    TFrameDamage Damage;
    std::vector<uint8_t> Data;

    // The record copies the frame's raw image data, so frames read without decoding are compared
    // byte for byte as well as by their header fields.
    explicit TFrameFacts(const TGIFFrame& frame)
        : Origin(frame.Origin()), Size(frame.Size()), Delay(frame.AnimateInterval()),
          Disposal(frame.DisposalMethod()), Transparent(frame.TransparentColor()),
          LocalColors(frame.LocalColors()), Damage(frame.Damage()), Data(frame.Item().FImageData->Bytes())
    {
    }
    bool operator==(const TFrameFacts& other) const
    {
        return Origin.X == other.Origin.X && Origin.Y == other.Origin.Y && Size.X == other.Size.X &&
               Size.Y == other.Size.Y && Delay == other.Delay && Disposal == other.Disposal &&
               Transparent == other.Transparent && LocalColors == other.LocalColors &&
               Damage == other.Damage && Data == other.Data;
    }
};

// The size assertion comes first so the loop never indexes past the shorter damage list. Records
// are then matched in order by kind, offset and frame count.
void ExpectSameDamage(const TGIFImage& whole, const TGIFImage& oneByOne, const char* what)
{
    ASSERT_EQ(whole.StreamDamage().size(), oneByOne.StreamDamage().size()) << what;
    for (size_t i = 0; i < whole.StreamDamage().size(); ++i) {
        EXPECT_EQ(whole.StreamDamage()[i].Kind, oneByOne.StreamDamage()[i].Kind) << what;
        EXPECT_EQ(whole.StreamDamage()[i].Offset, oneByOne.StreamDamage()[i].Offset) << what;
        EXPECT_EQ(whole.StreamDamage()[i].FramesRead, oneByOne.StreamDamage()[i].FramesRead) << what;
    }
}

TEST(FrameByFrameReader, ReadsWhatReadingTheWholeFileReads)
{
    const Bytes start = Start89();
    const Bytes looping = Application("NETSCAPE2.0", {1, 3, 0});
    const Bytes localDot = Descriptor(1, 0, 1, 1, 0x80) + Table(2, {{9, 9, 9}, {9, 9, 9}}) + kDotData;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The cases cover a well-formed file, a loop block after the frames, and a missing trailer.
    // They also cover a header alone, a stray byte, an unknown extension label, three truncations,
    // an empty input, and long extension runs both before frames and after the last one.
    const Case cases[] = {
        {"frames, loop and comment",
         start + looping + Gce(0x09, 7, 1) + kDot + Gce(0x04, 3, 0) + localDot + Comment({"end"}) + kTrailer},
        {"a loop block after the last frame", start + kDot + kDot + looping + kTrailer},
        {"no trailer", start + kDot + kDot},
        {"header only", kGif87a},
        {"stray byte after an extension run", start + kDot + Gce(0, 1, 0) + Bytes{'X'} + kDot},
        {"unknown extension label", start + kDot + Bytes{0x21, 0x2C, 0x00} + kDot},
        {"image descriptor cut short", start + kDot + Bytes{0x2C, 0, 0, 0, 0, 1}},
        {"image data cut short", start + kDot + Descriptor(0, 0, 1, 1, 0) + Bytes{0x02, 0x05, 0x44}},
        {"global table cut short", kGif89a + Screen(1, 1, 0x81) + Table(3)},
        {"empty", {}},
        {"long runs in front of frames and after the last",
         start + Comment({"a"}) + Gce(0x05, 9, 1) + Comment({}) + Gce(0x08, 4, 0) + Comment({"b", "c"}) + kDot +
             Gce(0x01, 2, 0) + Comment({"d"}) + Gce(0x04, 7, 1) + kDot + Comment({"e"}) + Gce(0, 1, 0) +
             Comment({}) + Comment({"f", "g"}) + kTrailer},
    };
    for (const Case& c : cases) {
        TGIFImage whole;
        // Both loaders keep what was read, so damaged inputs yield partial results instead of
        // raising. With the default setting they raise, as the last test shows.
        whole.SetDamageHandling(dhKeepWhatIsRead);
        TMemoryStream wholeStream = StreamOf(c.bytes);
        whole.LoadFromStreamWithoutDecoding(wholeStream);

        TGIFImage image;
        image.SetDamageHandling(dhKeepWhatIsRead);
        TMemoryStream stream = StreamOf(c.bytes);
        TFrameByFrameReader reader(image, stream);
        int index = 0;
        // NextFrame returns null once no frame remains. During each iteration the image holds only
        // the current frame.
        while (TGIFFrame* frame = reader.NextFrame()) {
            EXPECT_EQ(image.Count(), 1) << c.what;
            // This guard stops the loop before whole.Frames(index) could be read out of range.
            ASSERT_LT(index, whole.Count()) << c.what;
            EXPECT_TRUE(TFrameFacts(*frame) == TFrameFacts(*whole.Frames(index))) << c.what << ", frame " << index;
            EXPECT_EQ(frame->Comment().Lines(), whole.Frames(index)->Comment().Lines()) << c.what << ", frame " << index;
            ++index;
        }
        EXPECT_EQ(index, whole.Count()) << c.what;
        // After the final null, the reader has removed the last frame from the image as well.
        EXPECT_EQ(image.Count(), 0) << c.what;
        // Equal positions show that both ways of reading stop at the same byte, including on
        // damaged input.
        EXPECT_EQ(stream.Position(), wholeStream.Position()) << c.what;
        EXPECT_EQ(image.Version(), whole.Version()) << c.what;
        EXPECT_EQ(image.Looping(), whole.Looping()) << c.what;
        EXPECT_EQ(image.RepeatCount(), whole.RepeatCount()) << c.what;
        EXPECT_EQ(image.Comment().Lines(), whole.Comment().Lines()) << c.what;
        EXPECT_EQ(image.LogicalScreenSize().X, whole.LogicalScreenSize().X) << c.what;
        ExpectSameDamage(whole, image, c.what);
    }
}

TEST(FrameByFrameReader, FramesKeepTheirLastGraphicControlAndLastCommentInFileOrder)
{
    // Each run precedes a single frame. The expected list holds one entry per extension type,
    // ordered by where that type last appears. For example, comment, control, comment, control
    // keeps comment then control.
    const std::pair<Bytes, std::vector<TExtensionType>> cases[] = {
        {Comment({"a"}) + Gce(0, 1, 0) + Comment({"b"}) + Gce(0, 2, 0), {etComment, etGraphic}},
        {Gce(0, 1, 0) + Comment({"a"}) + Gce(0, 2, 0) + Comment({"b"}), {etGraphic, etComment}},
        {Comment({"a"}) + Comment({"b"}), {etComment}},
        {Gce(0, 1, 0) + Gce(0, 2, 0), {etGraphic}},
    };
    for (const auto& [run, types] : cases) {
        TGIFImage image;
        TMemoryStream stream = StreamOf(Start89() + run + kDot + kTrailer);
        TFrameByFrameReader reader(image, stream);
        TGIFFrame* frame = reader.NextFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->Extensions(), nullptr);
        std::vector<TExtensionType> kept;
        for (const auto& block : *frame->Extensions())
            kept.push_back(block->FExtType);
        EXPECT_EQ(kept, types);
        // The packed field is compared as a copy: a reference to it would be unaligned.
        if (const TExtension* control = LocateExtension(frame->Extensions(), etGraphic)) {
            // A delay of 2 shows that the later of the two graphic controls was kept.
            EXPECT_EQ(uint16_t{control->FExtRec.GCE.DelayTime}, 2);
        }
        if (LocateExtension(frame->Extensions(), etComment)) {
            // Line "b" shows that the later comment replaced the earlier one.
            EXPECT_EQ(frame->Comment().Lines(), std::vector<std::string>{"b"});
        }
    }
}

TEST(FrameByFrameReader, RaisesAsLoadingDoesWhenDamageIsRefused)
{
    TGIFImage image;
    // With default damage handling, the stray 'X' after the control block is reached only on the
    // second frame. The first frame therefore still comes back before the raise.
    TMemoryStream stream = StreamOf(Start89() + kDot + Gce(0, 1, 0) + Bytes{'X'} + kDot);
    TFrameByFrameReader reader(image, stream);
    ASSERT_NE(reader.NextFrame(), nullptr);
    EXPECT_THROW(reader.NextFrame(), EGifError);

    TMemoryStream notGif = StreamOf(Text("GIF89b"));
    // The header is checked when the reader is constructed, so a wrong version raises before any
    // frame is requested.
    EXPECT_THROW(TFrameByFrameReader(image, notGif), EGifError);
}

} // namespace
} // namespace spinnaroo
