// Frame encoding: tables, global table, graphic control extension, pending
// frames, cancellation.
#include "GifModelFixtures.h"
#include "gif/FrameIndices.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spinnaroo::test {
namespace {

// The first frame is encoded alone, so its table becomes the image's global table and the frame
// has no local colours. The second frame is encoded later and keeps a local table, even though its
// raster, and so its table, is identical.
TEST(GifEncoding, FirstEncodedFrameSuppliesTheGlobalTableLaterFramesCarryTheirOwn)
{
    TGIFImage image;
    auto raster = CheckerBitmap(4, 3, clRed, clBlue);
    image.AddFrame(raster.get());
    image.EncodeAllFrames();
    image.AddFrame(raster.get());
    image.EncodeAllFrames();
    const TGIFFrame& first = *image.Frames(0);
    const TGIFFrame& second = *image.Frames(1);
    EXPECT_FALSE(first.LocalColors());
    EXPECT_TRUE(second.LocalColors()) << "even with an identical table";
    // A 4×3 checker of two colours still gives a full 256-entry, 8-bit table. The memcmp covers
    // 768 bytes, which is 256 entries of three bytes each, compared against the global table.
    EXPECT_EQ(256, first.Item().FColorMap.Count);
    EXPECT_EQ(8, first.Item().FBitsPerPixel);
    EXPECT_EQ(8, image.Data().FBitsPerPixel);
    EXPECT_EQ(0, std::memcmp(first.Item().FColorMap.Colors, image.Data().FColorMap.Colors, 768));
    EXPECT_EQ((TPoint{4, 3}), first.Item().FSize);
    EXPECT_FALSE(first.Interlaced());
    // The true-colour raster was replaced by its decoded 8-bit form.
    TGIFFrame& decoded = *image.Frames(0);
    // After encoding, the frame's raster is the decoded 8-bit form, and pixel (1, 0) reads back as
    // the checker's second colour.
    EXPECT_EQ(pf8bit, decoded.Bitmap().PixelFormat());
    EXPECT_EQ(clBlue, decoded.Bitmap().Pixel(1, 0));
}

TEST(GifEncoding, DelayIsTheIntervalInHundredthsTruncated)
{
    // Each pair is an animate interval and the delay expected in the graphic control block. The
    // delay is the interval divided by ten, with the remainder dropped: 75 gives 7, 125 gives 12,
    // and 9 gives 0.
    const std::pair<uint16_t, uint16_t> cases[] = {{75, 7}, {50, 5}, {9, 0}, {300, 30}, {125, 12}};
    for (const auto& [interval, delay] : cases) {
        TGIFImage image;
        auto raster = CheckerBitmap(4, 3, clRed, clBlue);
        image.AddFrame(raster.get());
        image.Frames(0)->SetAnimateInterval(interval);
        image.EncodeAllFrames();
        const TGraphicControlExtension* control = GraphicControl(*image.Frames(0));
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(delay, uint16_t{control->DelayTime}) << interval; // a copy: the field is unaligned
        // 4 is the fixed length of the graphic control block's data.
        EXPECT_EQ(4, control->BlockSize);
    }
}

// A frame with no interval, disposal or transparent colour is encoded with no extension list at
// all, so nothing requires version 89a.
TEST(GifEncoding, PlainFrameGetsNoGraphicControlAndKeepsVersion87a)
{
    TGIFImage image;
    auto raster = CheckerBitmap(4, 3, clRed, clBlue);
    image.AddFrame(raster.get());
    image.EncodeAllFrames();
    EXPECT_EQ(nullptr, image.Frames(0)->Extensions());
    EXPECT_EQ(gv87a, image.Version());
}

TEST(GifEncoding, TransparencyFlagOnlyWhenTheColourIsInTheTable)
{
    struct Case {
        TColor transparent;
        bool flag;
    };
    // clBlue is one of the checker's colours and lands in the table; clLime is not, so its
    // transparency flag must stay clear.
    for (const Case c : {Case{clBlue, true}, Case{clLime, false}}) {
        TGIFImage image;
        auto raster = CheckerBitmap(4, 3, clRed, clBlue);
        image.AddFrame(raster.get());
        TGIFFrame& frame = *image.Frames(0);
        frame.SetTransparentColor(c.transparent);
        frame.SetDisposalMethod(dmRestoreBackground);
        image.EncodeAllFrames();
        const TGraphicControlExtension* control = GraphicControl(frame);
        ASSERT_NE(nullptr, control);
        // Bit 0 of PackedFields is the transparency flag, and bits 2 to 4 hold the disposal
        // method, where dmRestoreBackground is 2.
        EXPECT_EQ(c.flag, (control->PackedFields & 1) != 0);
        EXPECT_EQ(2, (control->PackedFields >> 2) & 7);
        if (c.flag) {
            // The transparent index is wherever blue landed in the frame's own table, not a fixed
            // slot.
            EXPECT_EQ(IndexOfColor(frame.Item().FColorMap, clBlue), control->TransparentColorIndex);
        }
        // The disposal method alone is enough to raise the version, so it is 89a even when the
        // colour is not found.
        EXPECT_EQ(gv89a, image.Version());
        ExpectGiflibAgrees(SaveBytes(image));
    }
}

// A 4-bit raster is encoded from its own 16-entry palette at 4 bits per pixel, not requantised to
// 256 entries. Entries 3 and 15 differ from the black fill, so the check can see that they keep
// their indices.
TEST(GifEncoding, PalettedRasterIsEncodedFromItsOwnTable)
{
    TGIFImage image;
    TBitmap raster(5, 2);
    raster.SetPixelFormat(pf4bit);
    TPaletteEntries palette(16, clBlack);
    palette[3] = RGB(1, 2, 3);
    palette[15] = RGB(250, 251, 252);
    raster.SetPaletteEntries(palette);
    raster.SetRawPixel(4, 1, 3);
    raster.SetRawPixel(0, 0, 15);
    image.AddFrame(&raster);
    image.EncodeAllFrames();
    const TGIFFrame& frame = *image.Frames(0);
    EXPECT_EQ(16, frame.Item().FColorMap.Count);
    EXPECT_EQ(4, frame.Item().FBitsPerPixel);
    EXPECT_EQ(RGB(1, 2, 3), GifEntryToColor(frame.Item().FColorMap.Colors[3]));
    EXPECT_EQ(RGB(250, 251, 252), GifEntryToColor(frame.Item().FColorMap.Colors[15]));
    ExpectGiflibAgrees(SaveBytes(image));
}

TEST(GifEncoding, EmptyCommentsDisappearNonEmptyOnesStay)
{
    TGIFImage image;
    auto raster = CheckerBitmap(4, 3, clRed, clBlue);
    image.AddFrame(raster.get());
    image.AddFrame(raster.get());
    // Reading Comment creates an empty comment extension on frame 0. Encoding drops that empty one
    // and keeps frame 1's non-empty comment.
    image.Frames(0)->Comment();
    TStringList lines;
    lines.Add("kept");
    image.Frames(1)->SetComment(lines);
    image.EncodeAllFrames();
    EXPECT_EQ(nullptr, LocateExtension(image.Frames(0)->Extensions(), etComment));
    ASSERT_NE(nullptr, LocateExtension(image.Frames(1)->Extensions(), etComment));
    const auto bytes = SaveBytes(image);
    ExpectGiflibAgrees(bytes);
    // The saved bytes are reloaded into a fresh image to show that the kept comment really reached
    // the file.
    TMemoryStream input;
    input.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    input.SetPosition(0);
    TGIFImage back;
    back.LoadFromStream(input);
    EXPECT_EQ("kept", back.Frames(1)->Comment().Strings(0));
}

// Frame 1 is added without a raster, so encoding stops there with "No GIF Data to write". By then
// frame 0 is already encoded, and frame 2 is left untouched.
TEST(GifEncoding, PendingFrameWithoutRasterStopsEncodingThere)
{
    TGIFImage image;
    auto raster = CheckerBitmap(4, 3, clRed, clBlue);
    image.AddFrame(raster.get());
    image.AddFrame(nullptr);
    image.AddFrame(raster.get());
    image.Frames(2)->SetAnimateInterval(100);
    image.Frames(2)->SetDisposalMethod(dmRestoreBackground);
    try {
        image.EncodeAllFrames();
        FAIL() << "encoded";
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ("No GIF Data to write", error.what());
    }
    EXPECT_TRUE(image.Frames(0)->Item().HasImageData());
    // Frames after the failed one stay unencoded, with their settings, even
    // where they were compressed side by side with the others.
    const TGIFFrame& later = *image.Frames(2);
    EXPECT_FALSE(later.Item().HasImageData());
    EXPECT_EQ(100, later.AnimateInterval());
    EXPECT_EQ(dmRestoreBackground, later.DisposalMethod());
    // The logical screen size comes only from frames that were encoded, so frames 1 and 2 have not
    // added to it.
    EXPECT_EQ((TPoint{4, 3}), image.LogicalScreenSize()) << "only the first frame joined the screen";
    // Given a raster, the frame encodes on the next try.
    image.Frames(1)->Assign(raster.get());
    image.EncodeAllFrames();
    EXPECT_TRUE(image.Frames(2)->Item().HasImageData());
}

// Rasters of different sizes and colours, so that every frame encodes differently.
std::vector<std::unique_ptr<TBitmap>> VariedRasters()
{
    std::vector<std::unique_ptr<TBitmap>> rasters;
    // There are seven rasters, sized (5 + 3n) × (9 − n), from 5×9 up to 23×3. For n = 1 and n = 4,
    // the raster is made transparent, with pixel (0, 0) as its transparent colour.
    for (int n = 0; n < 7; ++n) {
        auto raster = MakeBitmap(5 + 3 * n, 9 - n, [n](int x, int y) {
            return RGB(17 * ((x * n + y) % 15), 40 * n, (x ^ y) % 3 * 100);
        });
        if (n % 3 == 1) {
            raster->SetTransparent(true);
            raster->SetTransparentColor(raster->Pixel(0, 0));
        }
        rasters.push_back(std::move(raster));
    }
    return rasters;
}

std::string SavedBytes(TGIFImage& image)
{
    TMemoryStream stream;
    image.SaveToStream(stream);
    // The whole stream content is copied into a string, so two images can be compared byte for
    // byte.
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Three images must save identical bytes, with and without keeping rasters: one encodes each frame
// as soon as it is added, one encodes borrowed rasters all at once, and one encodes adopted
// rasters all at once.
TEST(GifEncoding, FramesEncodedTogetherMatchFramesEncodedOneByOne)
{
    for (const bool keepRasters : {true, false}) {
        TGIFImage oneByOne;
        TGIFImage together;
        TGIFImage adopted;
        for (std::unique_ptr<TBitmap>& raster : VariedRasters()) {
            oneByOne.AddFrame(raster.get());
            keepRasters ? oneByOne.EncodeAllFrames() : oneByOne.EncodeAllFramesWithoutRasters();
            together.AddFrame(raster.get());
            // The borrowed AddFrame calls come before std::move, because after the move the
            // vector's pointer is null.
            adopted.AddFrame(std::move(raster));
        }
        for (TGIFImage* image : {&together, &adopted}) {
            keepRasters ? image->EncodeAllFrames() : image->EncodeAllFramesWithoutRasters();
            EXPECT_EQ(SavedBytes(oneByOne), SavedBytes(*image)) << keepRasters;
            // Frame 1 is one of the transparent rasters, so every path must give it the same
            // transparent colour.
            EXPECT_EQ(oneByOne.Frames(1)->TransparentColor(), image->Frames(1)->TransparentColor());
            EXPECT_EQ(keepRasters, image->Frames(6)->HasBitmap());
        }
    }
}

// The rows of `indices`, their padding left out.
std::vector<std::vector<uint8_t>> RowsOf(const TFrameIndices& indices)
{
    std::vector<std::vector<uint8_t>> rows;
    // A row holds width × bit count bits, rounded up to whole bytes; 5 pixels at 4 bits give (20 +
    // 7) / 8 = 3 bytes. Anything after that in the row is padding and is left out of the
    // comparison.
    const size_t bytes = (static_cast<size_t>(indices.Width()) * indices.BitCount() + 7) / 8;
    for (int y = 0; y < indices.Height(); ++y) {
        const uint8_t* row = indices.ImageRow(y);
        // A null row becomes an empty vector instead of being read.
        rows.emplace_back(row != nullptr ? std::vector<uint8_t>(row, row + bytes) : std::vector<uint8_t>());
    }
    return rows;
}

// Every frame's rows as DecodeIndices gives them.
std::vector<std::vector<std::vector<uint8_t>>> DecodedRows(TGIFImage& image)
{
    std::vector<std::vector<std::vector<uint8_t>>> frames;
    for (int k = 0; k < image.Count(); ++k)
        frames.push_back(RowsOf(image.Frames(k)->DecodeIndices()));
    return frames;
}

// IndexAllFrames leaves true-colour rasters as uncompressed pending indices, while a 4-bit raster
// with its own table is compressed at once. Either way, DecodeIndices must give the same rows as a
// full encode would.
TEST(GifEncoding, IndexedFramesAwaitCompressionWithWhatDecodingWouldGive)
{
    struct TCase {
        std::string Name;
        std::function<std::unique_ptr<TBitmap>()> Raster;
        bool Awaits; // whether the frame keeps its indices uncompressed
    };
    const std::vector<TCase> cases = {
        {"rows with padding", [] { return CheckerBitmap(5, 3, clRed, clBlue); }, true},
        {"every entry of the table",
         [] { return MakeBitmap(37, 9, [](int x, int y) { return RGB((x * 9 + y) % 256, x, 255 - y); }); }, true},
        {"a four-bit raster, encoded from its own table",
         [] {
             TPaletteEntries palette(16);
             for (int i = 0; i < 16; ++i)
                 palette[static_cast<size_t>(i)] = RGB(16 * i, 0, 255 - 16 * i);
             return IndexedBitmap(pf4bit, 7, 4, palette, [](int x, int y) { return static_cast<uint32_t>(x + y) % 16; });
         },
         false},
    };
    for (const TCase& c : cases) {
        TGIFImage indexed;
        TGIFImage saved;
        TGIFImage decoded;
        for (int k = 0; k < 3; ++k) {
            for (TGIFImage* image : {&indexed, &saved, &decoded})
                image->AddFrame(c.Raster().get());
        }
        indexed.IndexAllFrames();
        saved.IndexAllFrames();
        // The decoded image is the reference: a full encode that keeps no rasters.
        decoded.EncodeAllFramesWithoutRasters();
        EXPECT_EQ(indexed.ScreenWidth(), decoded.ScreenWidth()) << c.Name;
        EXPECT_EQ(indexed.ScreenHeight(), decoded.ScreenHeight()) << c.Name;
        for (int k = 0; k < indexed.Count(); ++k) {
            TGIFFrame& frame = *indexed.Frames(k);
            // Pending indices and compressed data exclude each other, so exactly one of the two
            // checks below holds for each case.
            EXPECT_EQ(frame.Item().FPendingIndices != nullptr, c.Awaits) << c.Name << ", frame " << k;
            EXPECT_EQ(frame.Item().HasImageData(), !c.Awaits) << c.Name << ", frame " << k;
            EXPECT_FALSE(frame.HasBitmap()) << c.Name;
            EXPECT_EQ(frame.Size(), decoded.Frames(k)->Size()) << c.Name;
            EXPECT_EQ(frame.Width(), decoded.Frames(k)->Width()) << c.Name;
            EXPECT_EQ(frame.LocalColors(), decoded.Frames(k)->LocalColors()) << c.Name;
        }
        const auto rows = DecodedRows(decoded);
        EXPECT_EQ(DecodedRows(indexed), rows) << c.Name;
        // Saving compresses the frames still waiting, as encoding them at once would have.
        EXPECT_EQ(SavedBytes(saved), SavedBytes(decoded)) << c.Name;
        EXPECT_EQ(saved.Frames(2)->Item().FPendingIndices, nullptr) << c.Name;

        // TakeIndices hands frame 1's indices to the caller, whether they were pending or decoded
        // from data.
        EXPECT_EQ(RowsOf(indexed.Frames(1)->TakeIndices()), rows[1]) << c.Name;
        if (c.Awaits) {
            // Handed over, the indices are gone: the frame keeps its size
            // while it awaits data, but has no pixels and nothing to write.
            EXPECT_EQ(indexed.Frames(1)->Size(), decoded.Frames(1)->Size()) << c.Name;
            EXPECT_EQ(indexed.Frames(1)->Width(), decoded.Frames(1)->Width()) << c.Name;
            EXPECT_EQ(indexed.Frames(1)->Height(), decoded.Frames(1)->Height()) << c.Name;
            EXPECT_THROW(indexed.Frames(1)->DecodeIndices(), EGifError) << c.Name;
            // With the pending indices taken, frame 1 has nothing to write, so saving the whole
            // image fails.
            EXPECT_THROW(SavedBytes(indexed), EGifError) << c.Name;
        }
    }
}

TEST(GifEncoding, CancellingTheCompressionResetsTheFrame)
{
    TGIFImage image;
    auto raster = CheckerBitmap(4, 3, clRed, clBlue);
    image.AddFrame(raster.get());
    image.Frames(0)->SetAnimateInterval(100);
    // The handler aborts on the first progress call, which comes from the compression.
    image.OnProgress = [](TGraphic*, TProgressStage, int, bool, const TRect&, const std::string&) {
        throw EAbort();
    };
    // The abort passes out of EncodeAllFrames, and the frame is reset: it has no image data, and
    // the interval set to 100 reads back as 0.
    EXPECT_THROW(image.EncodeAllFrames(), EAbort);
    const TGIFFrame& frame = *image.Frames(0);
    EXPECT_FALSE(frame.Item().HasImageData());
    EXPECT_EQ(0, frame.AnimateInterval());
}

TEST(GifEncoding, CancellingTheRedecodeIsSwallowedAndLeavesNoRaster)
{
    TGIFImage image;
    auto raster = CheckerBitmap(4, 3, clRed, clBlue);
    image.AddFrame(raster.get());
    int starts = 0;
    image.OnProgress = [&](TGraphic*, TProgressStage stage, int, bool, const TRect&, const std::string&) {
        // The second psStarting comes from decoding the raster back after compression. That abort
        // is swallowed, so encoding succeeds with data but leaves no raster.
        if (stage == psStarting && ++starts == 2) // the first start is the encoder's
            throw EAbort();
    };
    image.EncodeAllFrames();
    EXPECT_EQ(2, starts);
    EXPECT_TRUE(image.Frames(0)->Item().HasImageData());
    EXPECT_FALSE(image.Frames(0)->HasBitmap());
    image.OnProgress = nullptr;
    // With the handler removed, Bitmap() decodes the frame on demand from its stored data.
    EXPECT_EQ(clBlue, image.Frames(0)->Bitmap().Pixel(1, 0));
}

} // namespace
} // namespace spinnaroo::test
