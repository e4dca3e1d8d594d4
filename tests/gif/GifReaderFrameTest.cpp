// What the reader makes of the blocks around an image: graphic control,
// comment, plain text and application extensions, image descriptor fields.
#include "GifBytes.h"

#include "gif/GifImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace spinnaroo {
namespace {

using namespace gifbytes;

// Loads the bytes into `image` and returns its first frame; the reference stays valid only while
// `image` holds this load.
TGIFFrame& OnlyFrame(TGIFImage& image, const Bytes& bytes)
{
    LoadBytes(image, bytes);
    EXPECT_EQ(image.Count(), 1);
    return *image.Frames(0);
}

// Several graphic control blocks before one image are read in file order. The larger delay wins,
// the last disposal wins, a later block with the flag clear turns transparency off, and a later
// index outside the table keeps the earlier colour.
TEST(GifReaderFrame, GraphicControlExtensionsApplyInFileOrder)
{
    struct Case {
        const char* what;
        Bytes extensions;
        uint16_t interval;
        TDisposalMethod disposal;
        TColor transparent;
    };
    // The global table is black, white (2 entries); packed bit 0 = transparent, bits 2-4 = disposal.
    const Case cases[] = {
        {"none", {}, 0, dmUndefined, clNone},
        {"delay 7", Gce(0x00, 7, 0), 70, dmUndefined, clNone},
        {"delays 3 then 9", Gce(0x04, 3, 0) + Gce(0x08, 9, 0), 90, dmRestoreBackground, clNone},
        {"delays 9 then 3 keep the larger", Gce(0x04, 9, 0) + Gce(0x0C, 3, 0), 90, dmRestorePrevious, clNone},
        {"delay above 16 bits of milliseconds", Gce(0x00, 6554, 0), 65535, dmUndefined, clNone},
        {"transparent index 1", Gce(0x01, 0, 1), 0, dmUndefined, clWhite},
        {"transparent index outside the table", Gce(0x01, 0, 200), 0, dmUndefined, clNone},
        {"transparency switched off by a later block", Gce(0x01, 0, 1) + Gce(0x00, 0, 1), 0, dmUndefined, clNone},
        {"index outside leaves the earlier colour", Gce(0x01, 0, 1) + Gce(0x01, 0, 9), 0, dmUndefined, clWhite},
        {"reserved disposal 7", Gce(0x1C, 0, 0), 0, dmReserved7, clNone},
    };
    // Delay 6554 hundredths would be 65540 ms, so it is held at 65535. Disposal bits 2-4 map like
    // this: 0x04 is 1, 0x08 is 2, 0x0C is 3 and 0x1C is 7.
    for (const Case& c : cases) {
        TGIFImage image;
        TGIFFrame& frame = OnlyFrame(image, Start89() + c.extensions + kDot + kTrailer);
        EXPECT_EQ(frame.AnimateInterval(), c.interval) << c.what;
        EXPECT_EQ(frame.DisposalMethod(), c.disposal) << c.what;
        EXPECT_EQ(frame.TransparentColor(), c.transparent) << c.what;
        // Frame fields set from the blocks leave the version at 89a, as read from the signature.
        EXPECT_EQ(image.Version(), gv89a) << c.what << ": fields are set without the version rules";
    }
}

// Packed 0x83 gives a global table of 2^(3+1) = 16 entries, so index 200 is out of range and no
// transparent colour is set.
TEST(GifReaderFrame, TransparentIndexOutsideA16EntryTable)
{
    TGIFImage image;
    TGIFFrame& frame = OnlyFrame(image, kGif89a + Screen(1, 1, 0x83) + Table(16) + Gce(0x01, 0, 200) + kDot);
    EXPECT_EQ(frame.TransparentColor(), clNone);
}

// If the transparent entry's colour appears again in the table, it is changed in the frame's copy
// of the table only. The blue byte steps away from the duplicate until the colour is unique, and
// the global table keeps the bytes as read.
TEST(GifReaderFrame, TransparentEntryIsMadeUniqueInTheFrameTableOnly)
{
    struct Case {
        const char* what;
        Bytes bytes;
        TColor transparent;
        uint8_t blue; // entry 0's blue byte in the frame's table afterwards
    };
    // Entries 0 and 1 are both black, and entries 2 and 3 already hold blue 1 and blue 3.
    const Bytes blackBlack = Table(4, {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 3}});
    const Bytes whites = Table(4, {{9, 9, 255}, {9, 9, 255}, {9, 9, 254}, {1, 1, 1}});
    const Case cases[] = {
        // Blue 0 steps up: 1 is taken by entry 2, so the walk goes on to 2.
        {"global table, black twice", kGif89a + Screen(1, 1, 0x81) + blackBlack + Gce(0x01, 0, 0) + kDot,
         RGB(0, 0, 2), 2},
        {"local table, black twice", kGif89a + Screen(1, 1, 0x00) + Gce(0x01, 0, 0) +
                                         Descriptor(0, 0, 1, 1, 0x81) + blackBlack + kDotData,
         RGB(0, 0, 2), 2},
        // Blue 255 steps down past 254, taken by entry 2.
        {"blue 255 twice", kGif89a + Screen(1, 1, 0x81) + whites + Gce(0x01, 0, 0) + kDot, RGB(9, 9, 253),
         253},
        {"already unique", kGif89a + Screen(1, 1, 0x81) + Table(4) + Gce(0x01, 0, 0) + kDot, RGB(0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        TGIFFrame& frame = OnlyFrame(image, c.bytes);
        EXPECT_EQ(frame.TransparentColor(), c.transparent) << c.what;
        // Colors[0][2] is the blue byte of entry 0.
        EXPECT_EQ(frame.Item().FColorMap.Colors[0][2], c.blue) << c.what;
        if (image.GlobalColorCount() > 0) {
            // The 6-byte signature and the 7-byte screen descriptor take 13 bytes, so byte 15 is
            // the blue of global entry 0. The local-table case has no global table and skips this
            // check.
            EXPECT_EQ(image.Data().FColorMap.Colors[0][2], c.bytes[13 + 2]) << c.what << ": global table as read";
        }
    }
}

// Blue 1 is free in this 2-entry table, so black entry 0 steps only once, to blue 1.
TEST(GifReaderFrame, BlackBlackTableGetsBlueOne)
{
    TGIFImage image;
    TGIFFrame& frame = OnlyFrame(image, kGif89a + Screen(1, 1, 0x80) + Table(2, {{0, 0, 0}, {0, 0, 0}}) +
                                            Gce(0x01, 0, 0) + kDot + kTrailer);
    const uint8_t* entry = frame.Item().FColorMap.Colors[0];
    EXPECT_EQ((Bytes{entry[0], entry[1], entry[2]}), (Bytes{0, 0, 1}));
    EXPECT_EQ(frame.TransparentColor(), RGB(0, 0, 1));
    const uint8_t* global = image.Data().FColorMap.Colors[0];
    EXPECT_EQ((Bytes{global[0], global[1], global[2]}), (Bytes{0, 0, 0}));
}

// IsDuplicateEntry looks only at entries below Count.
TEST(GifReaderFrame, DuplicateEntriesAreFoundBelowCountOnly)
{
    TGIFColorTable table;
    table.Count = 3;
    const uint8_t colours[4][3] = {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {4, 5, 6}};
    std::memcpy(table.Colors, colours, sizeof(colours));
    EXPECT_TRUE(IsDuplicateEntry(0, table));
    EXPECT_TRUE(IsDuplicateEntry(2, table));
    // Entry 1's colour (4, 5, 6) appears again only at entry 3, which lies outside Count 3.
    EXPECT_FALSE(IsDuplicateEntry(1, table)) << "entry 3 lies outside Count";
    table.Count = 1;
    // A table of one entry has nothing to duplicate.
    EXPECT_FALSE(IsDuplicateEntry(0, table));
}

// The screen is 5 x 6, and frames without a local table report the 2-entry global table.
TEST(GifReaderFrame, ImageDescriptorFields)
{
    struct Case {
        const char* what;
        Bytes image;
        TPoint origin;
        TPoint size;
        bool interlaced;
        bool localColors;
        int colorCount;
    };
    const Case cases[] = {
        {"origin and size", Descriptor(3, 4, 2, 1, 0x00) + kDotData, {3, 4}, {2, 1}, false, false, 2},
        {"width 0 takes the screen width", Descriptor(0, 0, 0, 1, 0x00) + kDotData, {0, 0}, {5, 1}, false, false, 2},
        {"height 0 takes the screen height", Descriptor(0, 0, 1, 0, 0x00) + kDotData, {0, 0}, {1, 6}, false, false, 2},
        {"interlaced", Descriptor(0, 0, 1, 1, 0x40) + kDotData, {0, 0}, {1, 1}, true, false, 2},
        {"local table of 8", Descriptor(0, 0, 1, 1, 0x82) + Table(8) + kDotData, {0, 0}, {1, 1}, false, true, 8},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        TGIFFrame& frame = OnlyFrame(image, Start89(5, 6) + c.image + kTrailer);
        EXPECT_EQ(frame.Origin(), c.origin) << c.what;
        EXPECT_EQ(frame.Item().FSize, c.size) << c.what;
        // Index 9 is the descriptor's packed byte: the separator and four 16-bit fields come
        // before it. 0x40 marks interlacing, and 0x82 marks a local table of 2^(2+1) = 8 entries.
        EXPECT_EQ(frame.Item().FPackedFields, c.image[9]) << c.what;
        EXPECT_EQ(frame.Interlaced(), c.interlaced) << c.what;
        EXPECT_EQ(frame.LocalColors(), c.localColors) << c.what;
        EXPECT_EQ(frame.Item().FColorMap.Count, c.colorCount) << c.what;
        EXPECT_EQ(frame.Bitmap().Width(), c.size.X) << c.what;
        EXPECT_EQ(frame.Bitmap().Height(), c.size.Y) << c.what;
    }
}

// Packed 0x81 gives 4 global entries, which is 2 bits per pixel, and the frame's pixel 0 takes
// entry 0, RGB(10, 20, 30).
TEST(GifReaderFrame, FrameWithoutLocalTableCopiesTheGlobalOne)
{
    TGIFImage image;
    TGIFFrame& frame = OnlyFrame(image, kGif89a + Screen(1, 1, 0x81) + Table(4, {{10, 20, 30}}) + kDot);
    EXPECT_EQ(frame.Item().FColorMap.Count, 4);
    EXPECT_EQ(frame.Item().FBitsPerPixel, 2);
    EXPECT_EQ(frame.Item().FColorMap.Colors[0][1], 20);
    EXPECT_EQ(frame.Bitmap().Pixel(0, 0), RGB(10, 20, 30));
}

// Only NETSCAPE2.0 and ANIMEXTS1.0 blocks whose sub-block is at least 3 bytes and starts with 1
// set looping. The count is little-endian, so E8 03 is 1000, and 0xFFFF reads as 30000. Without a
// loop block the repeat count stays 1.
TEST(GifReaderFrame, LoopApplicationExtensions)
{
    struct Case {
        const char* what;
        Bytes block;
        bool looping;
        uint16_t repeatCount;
    };
    const Case cases[] = {
        {"no loop block", {}, false, 1},
        {"NETSCAPE2.0 01 00 00", Application("NETSCAPE2.0", {1, 0, 0}), true, 0},
        {"NETSCAPE2.0 01 FF FF", Application("NETSCAPE2.0", {1, 0xFF, 0xFF}), true, 30000},
        {"NETSCAPE2.0 01 E8 03", Application("NETSCAPE2.0", {1, 0xE8, 0x03}), true, 1000},
        {"ANIMEXTS1.0 01 FF FF", Application("ANIMEXTS1.0", {1, 0xFF, 0xFF}), true, 30000},
        {"ANIMEXTS1.0 01 05 00", Application("ANIMEXTS1.0", {1, 5, 0}), true, 5},
        {"another application", Application("XMP DataXMP", {1, 0, 0}), false, 1},
        {"sub-block shorter than 3", Application("NETSCAPE2.0", {1, 0}), false, 1},
        {"sub-block not starting with 1", Application("NETSCAPE2.0", {2, 0, 0}), false, 1},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        TGIFFrame& frame = OnlyFrame(image, Start89() + c.block + Gce(0x00, 2, 0) + kDot + kTrailer);
        EXPECT_EQ(image.Looping(), c.looping) << c.what;
        EXPECT_EQ(image.RepeatCount(), c.repeatCount) << c.what;
        // Only the graphic control block stays in the frame's list.
        ASSERT_NE(frame.Extensions(), nullptr) << c.what;
        EXPECT_EQ(frame.Extensions()->size(), 1u) << c.what << ": application blocks are dropped";
        EXPECT_EQ(LocateExtension(frame.Extensions(), etApplication), nullptr) << c.what;
    }
}

// A comment in front of an image goes to that frame and leaves the image comment empty.
TEST(GifReaderFrame, CommentsBeforeAnImageBelongToTheFrame)
{
    TGIFImage image;
    TGIFFrame& frame = OnlyFrame(image, Start89() + Comment({"one", "two"}) + Gce(0, 1, 0) + kDot + kTrailer);
    EXPECT_EQ(frame.Comment().Lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(image.Comment().Count(), 0);
}

// Comment blocks after the last image are joined into the image comment, with a "\r\n\r\n" line
// between blocks. Graphic control blocks and zero bytes do not break the run. An empty block adds
// a separator, except before the first line, and a plain text block drops the comments before it.
TEST(GifReaderFrame, CommentsAfterTheLastImageAreJoined)
{
    struct Case {
        const char* what;
        Bytes tail;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one block", Comment({"a", "b"}), {"a", "b"}},
        {"two blocks of one line", Comment({"first"}) + Comment({"second"}), {"first", "\r\n\r\n", "second"}},
        {"graphic control between", Comment({"x"}) + Gce(0, 1, 0) + Comment({"y"}), {"x", "\r\n\r\n", "y"}},
        {"zero bytes inside the run", Comment({"x"}) + Bytes{0, 0} + Comment({"y"}), {"x", "\r\n\r\n", "y"}},
        {"graphic control only", Gce(0, 1, 0), {}},
        {"empty block between", Comment({"x"}) + Comment({}) + Comment({"y"}), {"x", "\r\n\r\n", "\r\n\r\n", "y"}},
        {"empty block first", Comment({}) + Comment({}) + Comment({"y", "z"}), {"y", "z"}},
        {"plain text in the run", Comment({"x"}) + PlainText("hi") + Comment({"y"}), {"y"}},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        OnlyFrame(image, Start89() + kDot + c.tail + kTrailer);
        EXPECT_EQ(image.Comment().Lines(), c.lines) << c.what;
        // None of these trailing blocks are attached to the frame.
        EXPECT_EQ(image.Frames(0)->Extensions(), nullptr) << c.what;
    }
}

// Blocks between two images belong to the second image, in file order, including empty comments.
TEST(GifReaderFrame, EveryBlockInFrontOfAnImageIsKeptInFileOrder)
{
    // A comment of 300 one-letter sub-blocks among blocks of a few lines.
    Bytes longComment = {0x21, 0xFE};
    // Each 1-byte sub-block becomes a line of its own, so this comment reads as 300 lines.
    for (int line = 0; line < 300; ++line)
        longComment = longComment + Bytes{1, 'x'};
    // The zero-length sub-block ends the extension.
    longComment = longComment + Bytes{0x00};
    TGIFImage image;
    LoadBytes(image, Start89() + kDot + Comment({"one", "two"}) + Gce(0x00, 1, 0) + longComment + Comment({}) +
                         Comment({"three"}) + Gce(0x00, 2, 0) + kDot + kTrailer);
    const TExtensionList* list = image.Frames(1)->Extensions();
    ASSERT_NE(list, nullptr);
    const std::vector<std::pair<TExtensionType, std::vector<std::string>>> expected = {
        {etComment, {"one", "two"}}, {etGraphic, {}},  {etComment, std::vector<std::string>(300, "x")},
        {etComment, {}},             {etComment, {"three"}}, {etGraphic, {}}};
    ASSERT_EQ(list->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TExtension& block = *(*list)[i];
        EXPECT_EQ(block.FExtType, expected[i].first) << "block " << i;
        EXPECT_EQ(block.FData ? block.FData->Lines() : std::vector<std::string>{}, expected[i].second) << "block " << i;
    }
    // The packed fields are compared as copies: references to them would be unaligned.
    EXPECT_EQ(uint16_t{(*list)[1]->FExtRec.GCE.DelayTime}, 1);
    EXPECT_EQ(uint16_t{(*list)[5]->FExtRec.GCE.DelayTime}, 2);
    // The frame's comment is the last comment block in its list.
    EXPECT_EQ(image.Frames(1)->Comment().Lines(), std::vector<std::string>{"three"});
    EXPECT_EQ(image.Comment().Count(), 0);
}

// A plain text block takes the control and comment blocks in front of it, so the image gets no
// list, no delay and no transparency.
TEST(GifReaderFrame, PlainTextTakesTheBlocksInFrontOfIt)
{
    TGIFImage image;
    TGIFFrame& frame = OnlyFrame(image, Start89() + Gce(0x01, 5, 1) + Comment({"c"}) + PlainText("hi") + kDot);
    EXPECT_EQ(frame.Extensions(), nullptr) << "a control-comment-plain-text run leaves no list";
    EXPECT_EQ(frame.AnimateInterval(), 0);
    EXPECT_EQ(frame.TransparentColor(), clNone);

    // Blocks after the plain text are the image's again.
    TGIFFrame& second = OnlyFrame(image, Start89() + Gce(0x00, 5, 0) + PlainText("hi") + Gce(0x00, 8, 0) + kDot);
    ASSERT_NE(second.Extensions(), nullptr);
    EXPECT_EQ(second.Extensions()->size(), 1u);
    // The delay of 8 after the plain text reaches the image as 80 ms.
    EXPECT_EQ(second.AnimateInterval(), 80);
}

// Each image gets only the blocks between the previous image and itself, and the 0x04 disposal of
// the third frame is dmLeave.
TEST(GifReaderFrame, ExtensionsStayWithTheirOwnImage)
{
    TGIFImage image;
    LoadBytes(image, Start89() + Gce(0x00, 1, 0) + kDot + Comment({"second"}) + kDot + Gce(0x04, 3, 0) + kDot +
                         kTrailer);
    ASSERT_EQ(image.Count(), 3);
    EXPECT_EQ(image.Frames(0)->AnimateInterval(), 10);
    EXPECT_EQ(image.Frames(1)->AnimateInterval(), 0);
    EXPECT_EQ(image.Frames(1)->Comment().Lines(), std::vector<std::string>{"second"});
    EXPECT_EQ(image.Frames(2)->AnimateInterval(), 30);
    EXPECT_EQ(image.Frames(2)->DisposalMethod(), dmLeave);
    EXPECT_FALSE(image.Frames(1)->HasBitmap()) << "only the current frame is decoded";
}

// Size comes from the descriptor or the raster without decoding the image data.
TEST(GifReaderFrame, SizeIsAnsweredWithoutDecoding)
{
    TGIFImage image;
    // Neither later image's data fits its descriptor: a decode would mark it corrupted.
    LoadBytes(image, Start89(5, 4) + kDot + Descriptor(1, 1, 3, 2, 0x00) + kDotData +
                         Descriptor(0, 0, 0, 0, 0x00) + kDotData + kTrailer);
    ASSERT_EQ(image.Count(), 3);
    EXPECT_EQ(image.Frames(0)->Size(), (TPoint{1, 1})) << "the decoded first frame";
    EXPECT_EQ(image.Frames(1)->Size(), (TPoint{3, 2}));
    EXPECT_EQ(image.Frames(2)->Size(), (TPoint{5, 4})) << "an image of size 0 takes the screen's";
    EXPECT_FALSE(image.Frames(1)->HasBitmap());
    EXPECT_FALSE(image.Frames(2)->HasBitmap());

    // A frame added from a raster reports the raster's size before any encoding.
    TBitmap raster(6, 7);
    TGIFImage made;
    made.AddFrame(&raster);
    EXPECT_EQ(made.Frames(0)->Size(), (TPoint{6, 7})) << "a raster not yet encoded";
}

} // namespace
} // namespace spinnaroo
