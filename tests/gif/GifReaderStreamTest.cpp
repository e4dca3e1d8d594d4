// The stream reader on hand-built files: header, logical screen, the block
// loop and its failure table.
#include "GifBytes.h"

#include "gif/GifImage.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <unistd.h>

namespace spinnaroo {
namespace {

using namespace gifbytes;

// Loads `bytes` and returns the message of the error raised, or "" for none.
std::string LoadError(TGIFImage& image, const Bytes& bytes)
{
    // LoadBytes is the only call that can raise here; the message of any Exception comes back as a
    // string so table rows can compare errors directly, with "" meaning the load went through.
    try {
        LoadBytes(image, bytes);
        return "";
    } catch (const Exception& error) {
        return error.Message();
    }
}

TEST(GifReaderStream, EmptyInputGivesAnEmptyImageWithoutError)
{
    TGIFImage image;
    LoadBytes(image, Start89() + kDot + kTrailer);
    ASSERT_EQ(image.Count(), 1);
    // The same image object is reloaded with no bytes at all, so the one frame from the first load
    // must be dropped and the version reset, not kept.
    LoadBytes(image, {});
    EXPECT_EQ(image.Count(), 0);
    EXPECT_EQ(image.FrameIndex(), -1);
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.Version(), gvUnknown);
}

TEST(GifReaderStream, SignatureAndVersionMustMatchExactly)
{
    // Packed 0x80 sets the global table flag with size field 0, giving 2^(0+1) = 2 entries, which
    // is why Table(2) follows.
    const Bytes rest = Screen(1, 1, 0x80) + Table(2) + kDot + kTrailer;
    struct Case {
        std::string header;
        std::string error;
        TGIFVersion version;
    };
    // Only the two exact six-byte headers load. A case difference in either the signature or the
    // version letter counts as an unknown version, and a refused header leaves Version at
    // gvUnknown.
    const Case cases[] = {
        {"GIF89a", "", gv89a},
        {"GIF87a", "", gv87a},
        {"GIF89A", SGifUnknownVersion, gvUnknown}, // upper-case version letter
        {"gif89a", SGifUnknownVersion, gvUnknown}, // lower-case signature
        {"GIF88a", SGifUnknownVersion, gvUnknown},
        {"PNG89a", SGifUnknownVersion, gvUnknown},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        EXPECT_EQ(LoadError(image, Text(c.header) + rest), c.error) << c.header;
        EXPECT_EQ(image.Version(), c.version) << c.header;
    }
    TGIFImage image;
    // A header shorter than six bytes is reported as an unknown version, not as a read error.
    EXPECT_EQ(LoadError(image, Text("GIF")), SGifUnknownVersion) << "header cut short";
}

TEST(GifReaderStream, ZeroBytesBetweenBlocksAreSkipped)
{
    TGIFImage image;
    // Runs of zero bytes sit before, between and after the extensions and images. Both extensions
    // must still reach frame 0 and both kDot images must become frames.
    LoadBytes(image, Start89() + Bytes{0, 0} + Gce(0x00, 7, 0) + Bytes{0} + Comment({"c"}) +
                         Bytes{0, 0, 0} + kDot + Bytes{0, 0} + kDot + Bytes{0} + kTrailer);
    ASSERT_EQ(image.Count(), 2);
    // The graphic control's delay of 7 shows up as 70, ten times the stored value, so the zeros
    // did not cut the extension off from its image.
    EXPECT_EQ(image.Frames(0)->AnimateInterval(), 70);
    EXPECT_EQ(image.Frames(0)->Comment().Lines(), std::vector<std::string>{"c"});
}

TEST(GifReaderStream, ScreenDescriptorFillsTheImageData)
{
    struct Case {
        const char* what;
        Bytes screenAndTable;
        Bytes image;
        int globalCount;
        int bitsPerPixel;
        int colorResBits;
        TColor background;
    };
    // Each packed byte is traced by the GIF screen layout. 0xF7 is 1111 0111: table flag on,
    // resolution 111+1 = 8, size 111 gives 2^8 = 256 entries and 8 bits per pixel. 0x92 gives
    // resolution 2 and 2^3 = 8 entries. 0x81 gives 4 entries. A background index past the table's
    // end, or no table at all, yields clNone.
    const Case cases[] = {
        {"packed 0xF7: 256 entries, resolution 8", Screen(1, 1, 0xF7, 3) + Table(256), kDot, 256, 8, 8,
         RGB(3, 3, 3)},
        {"packed 0x00: no table", Screen(1, 1, 0x00, 3),
         Descriptor(0, 0, 1, 1, 0x80) + Table(2) + kDotData, 0, 1, 1, clNone},
        {"background 5 outside a 4-entry table", Screen(1, 1, 0x81, 5) + Table(4), kDot, 4, 2, 1, clNone},
        {"background 3 inside a 4-entry table", Screen(1, 1, 0x81, 3) + Table(4), kDot, 4, 2, 1,
         RGB(3, 3, 3)},
        {"packed 0x92: 8 entries, resolution 2", Screen(1, 1, 0x92) + Table(8), kDot, 8, 3, 2, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        LoadBytes(image, kGif89a + c.screenAndTable + c.image + kTrailer);
        EXPECT_EQ(image.Count(), 1) << c.what;
        EXPECT_EQ(image.GlobalColorCount(), c.globalCount) << c.what;
        EXPECT_EQ(image.Data().FBitsPerPixel, c.bitsPerPixel) << c.what;
        EXPECT_EQ(image.Data().FColorResBits, c.colorResBits) << c.what;
        EXPECT_EQ(image.BackgroundColor(), c.background) << c.what;
    }
}

TEST(GifReaderStream, ScreenSizeAndAspectRatioAreTaken)
{
    TGIFImage image;
    // A width of 300 needs both of its two bytes, so a reader that took only one would fail here.
    Bytes screen = Screen(300, 2, 0x80);
    // The screen descriptor is width, height, packed byte and background index, which puts the
    // aspect byte at offset 6.
    screen[6] = 49; // aspect ratio byte
    LoadBytes(image, kGif89a + screen + Table(2) + kDot + kTrailer);
    EXPECT_EQ(image.ScreenWidth(), 300);
    EXPECT_EQ(image.ScreenHeight(), 2);
    EXPECT_EQ(image.Data().FAspectRatio, 49);
}

// The failure table: what is raised and what stays in the image.
TEST(GifReaderStream, FailureTable)
{
    const Bytes frame2 = Descriptor(0, 0, 1, 1, 0x00) + kDotData;
    struct Case {
        const char* what;
        Bytes bytes;
        std::string error;
        int framesLeft;
    };
    // framesLeft counts the frames that were complete before the failure; those stay in the image.
    // An unknown extension label is named in two upper-case hex digits.
    const Case cases[] = {
        {"stray byte after the header", Start89() + Bytes{'X'} + kDot, SReadError, 0},
        {"stray byte after an extension run", Start89() + Gce(0, 1, 0) + Bytes{'X'} + kDot, SReadError, 0},
        {"stray byte after a second run", Start89() + kDot + Gce(0, 1, 0) + Bytes{'X'} + kDot, SReadError, 1},
        {"unknown extension label", Start89() + Bytes{0x21, 0x2C, 0x00}, "Unrecognized extension block: 2C", 0},
        {"global table cut short", kGif89a + Screen(1, 1, 0x81) + Table(3), SReadError, 0},
        {"image descriptor cut short", Start89() + kDot + Bytes{0x2C, 0, 0, 0, 0, 1}, SReadError, 1},
        {"local table cut short", Start89() + kDot + Descriptor(0, 0, 1, 1, 0x81) + Table(3), SReadError, 1},
        {"minimum code size missing", Start89() + kDot + Descriptor(0, 0, 1, 1, 0x00), SReadError, 1},
    };
    // On every failure the frame index stays -1 and OnChange never fires, even when earlier frames
    // were kept.
    for (const Case& c : cases) {
        TGIFImage image;
        bool notified = false;
        image.OnChange = [&](TGraphic*) { notified = true; };
        EXPECT_EQ(LoadError(image, c.bytes), c.error) << c.what;
        EXPECT_EQ(image.Count(), c.framesLeft) << c.what;
        EXPECT_EQ(image.FrameIndex(), -1) << c.what;
        EXPECT_FALSE(notified) << c.what;
    }
}

TEST(GifReaderStream, ToleratedEndings)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int frames;
        bool corrupted;
    };
    // Here loading succeeds. Text after a finished image ends the read quietly, whereas a stray
    // byte after the header or after an extension run is a read error in the failure table.
    // Corrupted is set only when image data ends inside a sub-block or right after the minimum
    // code size. For example, 02 05 44 01 claims 5 data bytes but only 2 follow, while 02 02 44 01
    // is complete and lacks only its terminator.
    const Case cases[] = {
        {"trailer", Start89() + kDot + kTrailer, 1, false},
        {"no trailer", Start89() + kDot, 1, false},
        {"garbage after an image", Start89() + kDot + Text("garbage") + kDot, 1, false},
        {"last sub-block runs past the end", Start89() + kDot + Descriptor(0, 0, 1, 1, 0) + Bytes{0x02, 0x05, 0x44, 0x01}, 2,
         true},
        {"data ends after the minimum code size", Start89() + Descriptor(0, 0, 1, 1, 0) + Bytes{0x02}, 1, true},
        {"last sub-block complete, terminator missing", Start89() + Descriptor(0, 0, 1, 1, 0) + Bytes{0x02, 0x02, 0x44, 0x01}, 1,
         false},
        {"extension run without image at the end", Start89() + kDot + Gce(0, 5, 0), 1, false},
        {"extension cut short", Start89() + kDot + Bytes{0x21, 0xF9, 0x04}, 1, false},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        bool notified = false;
        image.OnChange = [&](TGraphic*) { notified = true; };
        EXPECT_EQ(LoadError(image, c.bytes), "") << c.what;
        // A successful load selects frame 0, fires OnChange once or more, and marks the palette
        // modified.
        ASSERT_EQ(image.Count(), c.frames) << c.what;
        EXPECT_EQ(image.FrameIndex(), 0) << c.what;
        // The image's corrupted flag follows its last frame's.
        EXPECT_EQ(image.Frames(c.frames - 1)->Corrupted(), c.corrupted) << c.what;
        EXPECT_EQ(image.Corrupted(), c.corrupted) << c.what;
        EXPECT_TRUE(notified) << c.what;
        EXPECT_TRUE(image.PaletteModified()) << c.what;
    }
}

TEST(GifReaderStream, CorruptedFrameKeepsItsDataAsRead)
{
    TGIFImage image;
    // After minimum code size 2 and a full 2-byte sub-block, the next sub-block claims 9 bytes but
    // only 1 is there.
    LoadBytes(image, Start89() + Descriptor(0, 0, 1, 1, 0) + Bytes{0x02, 0x02, 0x44, 0x01, 0x09, 0x01});
    ASSERT_EQ(image.Count(), 1);
    const TGIFItem& item = image.Frames(0)->Item();
    // Minimum code size and the whole first sub-block; the cut second one is not copied.
    EXPECT_EQ(item.FImageData->Bytes(), (Bytes{0x02, 0x02, 0x44, 0x01}));
    EXPECT_TRUE(image.Frames(0)->Corrupted());
}

TEST(GifReaderStream, FirstFrameIsDecodedAndRemovedWhenThatFails)
{
    TGIFImage image;
    // Frame 0 is decoded during the load itself, so its bitmap already exists and the image takes
    // its width.
    LoadBytes(image, Start89() + kDot + kTrailer);
    EXPECT_TRUE(image.Frames(0)->HasBitmap());
    EXPECT_EQ(image.Width(), 1);

    // No global and no local table: the frame has no colours to decode with.
    const Bytes noColours = kGif89a + Screen(1, 1, 0x00) + kDot + kDot + kTrailer;
    // The second frame is kept although it has no colours either. Only frame 0 is decoded at load,
    // and that happens after the block loop has read both frames.
    EXPECT_EQ(LoadError(image, noColours), SGifWrongColorCount);
    EXPECT_EQ(image.Count(), 1) << "frame 0 removed, frame 1 kept";
}

TEST(GifReaderStream, HugeFrameIsRefusedBeforeAnythingIsAllocated)
{
    // 40 bytes that claim a 65535 x 65535 frame.
    const Bytes bytes = kGif89a + Screen(0xFFFF, 0xFFFF, 0x80) + Table(2) +
                        Descriptor(0, 0, 0xFFFF, 0xFFFF, 0x00) + kDotData + kTrailer;
    ASSERT_LE(bytes.size(), 40u);
    TGIFImage image;
    // The size is refused from the descriptor alone, with both dimensions in decimal, and no frame
    // is kept.
    EXPECT_EQ(LoadError(image, bytes), "GIF frame too large: 65535 x 65535 pixels");
    EXPECT_EQ(image.Count(), 0);
}

TEST(GifReaderStream, StoredDataLengthLargerThanTheSourceIsAReadError)
{
    // The length prefix claims 2 GiB; only a few bytes follow.
    const Bytes bytes = Bytes{0xFF, 0xFF, 0xFF, 0x7F} + Start89() + kDot + kTrailer;
    // ReadData, unlike LoadFromStream, starts with a 4-byte length. A length larger than what is
    // left in the stream raises EReadError and loads nothing.
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    TGIFImage image;
    EXPECT_THROW(image.ReadData(stream), EReadError);
    EXPECT_EQ(image.Count(), 0);
}

// Concatenates `times` copies of `block`; times 0 gives an empty run. Reserving first avoids
// repeated regrowth on runs of a hundred thousand copies.
Bytes Repeated(const Bytes& block, int times)
{
    Bytes run;
    run.reserve(block.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        run.insert(run.end(), block.begin(), block.end());
    return run;
}

// Runs of a hundred thousand blocks, each kept, dropped or joined as a short run would be.
TEST(GifReaderStream, LongRunsOfBlocksAreReadInFull)
{
    constexpr int kBlocks = 100000;
    TGIFImage image;
    LoadBytes(image, Start89() + kDot + Repeated(Comment({"c"}), kBlocks) + kTrailer);
    ASSERT_EQ(image.Count(), 1);
    // Consecutive comments are joined with an empty line between them, so three comments give c,
    // "", c, "", c, which is 5 lines, and kBlocks comments give 2 * kBlocks - 1.
    EXPECT_EQ(image.Comment().Count(), 2 * kBlocks - 1) << "each comment and a separator between two";

    // A plain text block follows the graphic controls, so none of them reaches the image and the
    // frame keeps no delay.
    LoadBytes(image, Start89() + Repeated(Gce(0x01, 7, 1), kBlocks) + PlainText("x") + kDot + kTrailer);
    ASSERT_EQ(image.Count(), 1);
    EXPECT_EQ(image.Frames(0)->Extensions(), nullptr) << "the plain text takes its graphic controls along";
    EXPECT_EQ(image.Frames(0)->AnimateInterval(), 0);

    // Without the plain text, every one of the graphic controls stays on the frame, and the delay
    // of 7 becomes 70.
    LoadBytes(image, Start89() + Repeated(Gce(0x01, 7, 1), kBlocks) + kDot + kTrailer);
    ASSERT_EQ(image.Count(), 1);
    ASSERT_NE(image.Frames(0)->Extensions(), nullptr);
    EXPECT_EQ(image.Frames(0)->Extensions()->size(), size_t{kBlocks});
    EXPECT_EQ(image.Frames(0)->AnimateInterval(), 70);
}

TEST(GifReaderStream, PipeIsReadToItsEnd)
{
    // Longer than a pipe's buffer and than one read.
    constexpr int kFrames = 30000;
    const Bytes bytes = Start89() + Repeated(kDot, kFrames) + Comment({"end"}) + kTrailer;
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    // The writer runs on its own thread because the bytes exceed a pipe's buffer, so a write on
    // this thread would block before anything reads.
    std::thread writer([&] {
        TFileStream(ends[1], "pipe").WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        ::close(ends[1]);
    });
    TGIFImage image;
    TFileStream pipe(ends[0], "pipe");
    // Loading ends only when closing the write end gives the reader end-of-file.
    image.LoadFromStream(pipe);
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(image.Count(), kFrames);
    // The comment after the last frame proves the read went past the first buffer-full to the
    // trailer.
    EXPECT_EQ(image.Comment().Lines(), std::vector<std::string>{"end"});
}

TEST(GifReaderStream, LoadingStartsAtTheStreamPosition)
{
    const Bytes bytes = Text("prefix") + Start89() + kDot + kTrailer;
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Position 6 skips the six prefix bytes. After the load the stream sits at its end, so the
    // reader consumed everything through the trailer.
    stream.SetPosition(6);
    TGIFImage image;
    image.LoadFromStream(stream);
    EXPECT_EQ(image.Count(), 1);
    EXPECT_EQ(stream.Position(), stream.Size());
}

} // namespace
} // namespace spinnaroo
