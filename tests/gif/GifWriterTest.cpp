// The GIF stream writer: byte layout of header, screen, tables, loop block,
// frames and comment; what writing changes; failures leaving the destination alone.
#include "GifBytes.h"
#include "GifModelFixtures.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace spinnaroo::test {
namespace {

using Bytes = std::vector<uint8_t>;

// When the range runs past the end, the failure is recorded and an empty vector comes back, so
// later comparisons fail instead of reading out of bounds.
Bytes Slice(const Bytes& bytes, size_t offset, size_t count)
{
    EXPECT_LE(offset + count, bytes.size());
    if (offset + count > bytes.size())
        return {};
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

// The colours are RGB triples stored one after another, so 3 * Count bytes from the first entry
// are exactly the table as it appears in the file.
Bytes TableBytes(const TGIFColorTable& table)
{
    return Bytes(&table.Colors[0][0], &table.Colors[0][0] + 3 * table.Count);
}

// The frame's stored LZW data: its minimum code size and sub-blocks, which the writer is expected
// to copy verbatim.
Bytes DataBytes(const TGIFFrame& frame) { return frame.Item().FImageData->Bytes(); }

// A one-frame image of a 2 x 2 raster with two colours (a 2-entry table).
std::unique_ptr<TGIFImage> TwoColourImage()
{
    auto image = std::make_unique<TGIFImage>();
    // (x + y) % 2 makes a checkerboard of indices 0 1 / 1 0.
    const auto raster = IndexedBitmap(pf1bit, 2, 2, {clBlack, clWhite},
                                      [](int x, int y) { return static_cast<uint32_t>((x + y) % 2); });
    image->AddFrame(raster.get());
    return image;
}

TEST(GifWriter, WorkedExampleOfATransparentSpinnerHoldsByteForByte)
{
    const TColor key = RGB(0x12, 0x34, 0x56);
    auto image = MakeSpinnerImage(12, 32, 75, key);
    const Bytes bytes = SaveBytes(*image);

    // The six signature bytes and the screen size come first, then packed 0xF7, which means a
    // 256-entry global table; the background index and aspect byte are both zero.
    const Bytes header = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x20, 0x00, 0x20, 0x00, 0xF7, 0x00, 0x00};
    ASSERT_EQ(header, Slice(bytes, 0, 13));
    const TGIFColorTable& global = image->Data().FColorMap;
    ASSERT_EQ(256, global.Count);
    EXPECT_EQ(TableBytes(image->Frames(0)->Item().FColorMap), TableBytes(global));
    EXPECT_EQ(TableBytes(global), Slice(bytes, 13, 768));
    // `at` walks the file in write order: the 13-byte header and screen, then 256 * 3 = 768 table
    // bytes, then the 19-byte loop block, then each frame.
    size_t at = 13 + 768;
    const Bytes loop = {0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50,
                        0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(loop, Slice(bytes, at, 19));
    at += 19;

    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const TGIFFrame& frame = *image->Frames(i);
        // The transparent index is wherever the key colour landed in this frame's own table.
        const int t = IndexOfColor(frame.Item().FColorMap, key);
        ASSERT_GE(t, 0) << "the key colour survives the reduction";
        // Packed 0x09 is disposal 2 shifted left by 2 (0x08) plus the transparency flag (0x01).
        const Bytes control = {0x21, 0xF9, 0x04, 0x09, 0x07, 0x00, static_cast<uint8_t>(t), 0x00};
        EXPECT_EQ(control, Slice(bytes, at, 8));
        at += 8;
        // Frame 0's table equals the global one, so it writes none. Later frames carry 0x87: the
        // local table flag with size field 7, giving 256 entries and 768 more bytes.
        const uint8_t packed = i == 0 ? 0x00 : 0x87;
        const Bytes descriptor = {0x2C, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x20, 0x00, packed};
        EXPECT_EQ(descriptor, Slice(bytes, at, 10));
        at += 10;
        if (i > 0) {
            EXPECT_EQ(TableBytes(frame.Item().FColorMap), Slice(bytes, at, 768));
            at += 768;
        }
        const Bytes data = DataBytes(frame);
        EXPECT_EQ(data, Slice(bytes, at, data.size()));
        at += data.size();
    }
    // After the last frame's data only the trailer may remain.
    EXPECT_EQ(Bytes{0x3B}, Slice(bytes, at, bytes.size() - at));
    ExpectGiflibAgrees(bytes);
}

TEST(GifWriter, TwoWritesGiveIdenticalBytesAndTheLengthPrefixCountsThem)
{
    auto image = MakeSpinnerImage(3, 16, 100, clNone);
    const Bytes first = SaveBytes(*image);
    EXPECT_EQ(first, SaveBytes(*image));

    TMemoryStream stored;
    image->WriteData(stored);
    const Bytes& withLength = stored.Bytes();
    // WriteData writes the same bytes as SaveToStream behind a 4-byte length that counts exactly
    // those bytes.
    ASSERT_EQ(first.size() + 4, withLength.size());
    uint32_t length = 0;
    std::memcpy(&length, withLength.data(), 4);
    EXPECT_EQ(first.size(), length);
    EXPECT_EQ(first, Slice(withLength, 4, first.size()));
    ExpectGiflibAgrees(first);
}

TEST(GifWriter, LoopBlockOnlyForTwoOrMoreFramesWithItsRepeatCount)
{
    struct Case {
        int frames;
        uint16_t repeat;
        bool hasLoop;
        uint8_t low, high;
    };
    // A repeat count of 1000 is 0x03E8, stored low byte first as E8 03. A single frame gets no
    // loop block at all.
    for (const Case c : {Case{1, 0, false, 0, 0}, Case{2, 0, true, 0x00, 0x00}, Case{2, 1000, true, 0xE8, 0x03}}) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, repeat " + std::to_string(c.repeat));
        auto image = MakeSpinnerImage(c.frames, 8, 50, clNone);
        image->SetRepeatCount(c.repeat);
        const Bytes bytes = SaveBytes(*image);
        // The spinner's global table has 256 entries, so the loop block would start at 13 + 768 =
        // 781.
        const size_t afterTable = 13 + 3 * 256;
        const bool found = bytes.size() > afterTable + 1 && bytes[afterTable] == 0x21 && bytes[afterTable + 1] == 0xFF;
        EXPECT_EQ(c.hasLoop, found);
        if (found) {
            // Offset 14 inside the block is the 3-byte sub-block holding 1, the count's two bytes,
            // and then the terminator.
            EXPECT_EQ((Bytes{0x03, 0x01, c.low, c.high, 0x00}), Slice(bytes, afterTable + 14, 5));
        }
        ExpectGiflibAgrees(bytes);
    }
}

TEST(GifWriter, PlainFrameIsGif87aWithoutGraphicControlAndSmallTableGivesPacked80)
{
    auto image = TwoColourImage();
    const Bytes bytes = SaveBytes(*image);
    // With one frame and no graphic control, the header is 87a. The 2 x 2 screen has packed 0x80,
    // a 2-entry global table, and background index 0.
    EXPECT_EQ((Bytes{'G', 'I', 'F', '8', '7', 'a', 2, 0, 2, 0, 0x80, 0, 0}), Slice(bytes, 0, 13));
    EXPECT_EQ((Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF}), Slice(bytes, 13, 6));
    // The table takes bytes 13 to 18, so the image descriptor comes right at 13 + 6 = 19.
    EXPECT_EQ(0x2C, bytes[19]) << "the image follows the table directly";
    EXPECT_EQ(nullptr, GraphicControl(*image->Frames(0)));
    ExpectGiflibAgrees(bytes);
}

TEST(GifWriter, CommentRaisesTheVersionAndIsWrittenInSubBlocksOfAtMost255Bytes)
{
    auto image = TwoColourImage();
    TStringList comment;
    comment.Add(std::string(300, 'c'));
    comment.Add("");
    comment.Add("ok");
    image->SetComment(comment);
    const Bytes bytes = SaveBytes(*image);
    // A comment needs 89a, so byte 4 of the header changes from '7' to '9'.
    EXPECT_EQ('9', bytes[4]);
    Bytes expected = {0x21, 0xFE, 0xFF};
    expected.insert(expected.end(), 255, 'c');
    expected.insert(expected.end(), {0x02, 'o', 'k', 0x00, 0x3B});
    // The tail must be a comment extension ending with a full 255-byte sub-block, then "ok" as a
    // 2-byte sub-block, the zero terminator and the trailer.
    EXPECT_EQ(expected, Slice(bytes, bytes.size() - expected.size(), expected.size()));
    ExpectGiflibAgrees(bytes);
}

TEST(GifWriter, BackgroundIndexIsTheFirstMatchingGlobalEntryElseZero)
{
    struct Case {
        TColor background;
        uint8_t index;
    };
    // The table is black then white. clWhite matches entry 1, clBlack entry 0, and clNone or an
    // absent colour such as clRed falls back to 0. Packed stays 0x80 in every case.
    for (const Case c : {Case{clNone, 0}, Case{clWhite, 1}, Case{clRed, 0}, Case{clBlack, 0}}) {
        auto image = TwoColourImage();
        image->SetBackgroundColor(c.background);
        const Bytes bytes = SaveBytes(*image);
        EXPECT_EQ(0x80, bytes[10]);
        EXPECT_EQ(c.index, bytes[11]) << std::hex << c.background;
    }
}

TEST(GifWriter, ImageWithoutGlobalTableWritesPackedZeroAndItsLocalTable)
{
    using namespace gifbytes;
    const Bytes file = kGif89a + Screen(1, 1, 0x00) + Descriptor(0, 0, 1, 1, 0x80) +
                       Bytes{0x10, 0x20, 0x30, 0x40, 0x50, 0x60} + kDotData + kTrailer;
    TMemoryStream input;
    input.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    input.SetPosition(0);
    TGIFImage image;
    image.LoadFromStream(input);
    // The background is the first local colour, but with no global table there is nothing to match
    // against, so index 0 is written and the output equals the input byte for byte.
    image.SetBackgroundColor(RGB(0x10, 0x20, 0x30));
    const Bytes bytes = SaveBytes(image);
    EXPECT_EQ(file, bytes);
    EXPECT_EQ(0x00, bytes[10]);
    EXPECT_EQ(0x00, bytes[11]);
    ExpectGiflibAgrees(bytes);
}

TEST(GifWriter, EmptyImageRaisesAndLeavesTheDestinationUntouched)
{
    TGIFImage image;
    TMemoryStream destination;
    destination.WriteBuffer("keep", 4);
    // Both paths, with the length prefix and without it, refuse an image with no frames before
    // writing anything.
    for (const bool stored : {false, true}) {
        try {
            if (stored)
                image.WriteData(destination);
            else
                image.SaveToStream(destination);
            FAIL() << "no error";
        } catch (const EInvalidGraphicOperation& error) {
            EXPECT_STREQ("No GIF Data to write", error.what());
        }
        EXPECT_EQ((Bytes{'k', 'e', 'e', 'p'}), destination.Bytes());
    }
}

TEST(GifWriter, FailedEncodingLeavesTheDestinationUntouched)
{
    auto image = TwoColourImage();
    // The frame without a raster makes encoding fail after the first frame is ready. The
    // destination still stays empty, so nothing reaches it until the whole file is encoded.
    image->AddFrame(nullptr); // a pending frame without a raster
    TMemoryStream destination;
    EXPECT_THROW(image->SaveToStream(destination), EInvalidGraphicOperation);
    EXPECT_EQ(0, destination.Size());
}

TEST(GifWriter, WritingRefreshesGraphicControlAndDropsEmptyComments)
{
    auto image = TwoColourImage();
    TGIFFrame& frame = *image->Frames(0);
    frame.Comment(); // creates an empty comment extension
    ASSERT_NE(nullptr, LocateExtension(frame.Extensions(), etComment));
    frame.SetAnimateInterval(125);
    frame.SetDisposalMethod(dmRestorePrevious);
    frame.SetTransparentColor(clWhite);
    const Bytes bytes = SaveBytes(*image);
    // Writing removed the empty comment extension from the frame itself, not only from the output.
    EXPECT_EQ(nullptr, LocateExtension(frame.Extensions(), etComment));
    EXPECT_EQ('9', bytes[4]);
    // Packed 0x0D is restore-previous (3) shifted left by 2 (0x0C) plus the transparency flag. 125
    // ms is written as 12 hundredths, white is index 1, and the image descriptor follows directly.
    EXPECT_EQ((Bytes{0x21, 0xF9, 0x04, 0x0D, 12, 0, 1, 0, 0x2C}), Slice(bytes, 19, 9));
    ExpectGiflibAgrees(bytes);
}

TEST(GifWriter, LocalTableAndOffsetFramesDecodeAlikeInGiflib)
{
    // A second frame with its own 16-entry table at an offset.
    auto image = TwoColourImage();
    TBitmap raster(3, 5);
    raster.SetPixelFormat(pf4bit);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            raster.SetRawPixel(x, y, static_cast<uint32_t>((x + 3 * y) % 16));
    image->AddFrame(&raster);
    image->Frames(1)->SetOrigin(TPoint{4, 1});
    image->SetLooping(true);
    image->SetRepeatCount(7);
    const Bytes bytes = SaveBytes(*image);
    EXPECT_TRUE(image->Frames(1)->LocalColors());
    EXPECT_EQ(16, image->Frames(1)->Item().FColorMap.Count);
    // The screen grows to cover the offset frame: 4 + 3 = 7 wide and 1 + 5 = 6 high.
    EXPECT_EQ(7, image->ScreenWidth());
    EXPECT_EQ(6, image->ScreenHeight());
    ExpectGiflibAgrees(bytes);
}

TEST(GifWriter, SavedFileLoadsBackAndReadsInGiflib)
{
    auto image = MakeSpinnerImage(4, 16, 80, RGB(9, 9, 9));
    // The process id keeps parallel test runs from sharing the file. It is removed before the
    // checks, so a failing check does not leave it behind.
    const auto file = std::filesystem::temp_directory_path() / ("spinnaroo-" + std::to_string(::getpid()) + ".gif");
    image->SaveToFile(file.string());
    TGIFImage loaded;
    loaded.LoadFromFile(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(SaveBytes(*image), SaveBytes(loaded));
    ExpectGiflibAgrees(SaveBytes(loaded));
}

} // namespace
} // namespace spinnaroo::test
