// The image and frame objects: defaults, versions, clamping, the frame list,
// sharing of the records, assignment and frame decoding.
#include "GifBytes.h"
#include "GifModelFixtures.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <cstring>

namespace spinnaroo::test {
namespace {

// A new image has repeat count 1, no current frame (index −1), device pixel format and an unknown
// version. Its data record has a single holder.
TEST(GifImageModel, NewImageIsEmpty)
{
    TGIFImage image;
    EXPECT_EQ(0, image.Count());
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(0, image.Width());
    EXPECT_EQ(0, image.Height());
    EXPECT_EQ(0, image.ScreenWidth());
    EXPECT_EQ(0, image.ScreenHeight());
    EXPECT_EQ(clNone, image.TransparentColor());
    EXPECT_EQ(gvUnknown, image.Version());
    EXPECT_EQ(1, image.RepeatCount());
    EXPECT_FALSE(image.Looping());
    EXPECT_EQ(-1, image.FrameIndex());
    EXPECT_EQ(pfDevice, image.PixelFormat());
    EXPECT_FALSE(image.Transparent()) << "no frame carries a transparent colour";
    EXPECT_EQ(nullptr, image.Palette());
    EXPECT_EQ(1, image.Data().RefCount());
}

// AddFrame returns the new frame's index, makes it current, and grows the screen to the raster's
// 64×64. A single frame is 87a; a second frame raises the version to 89a.
TEST(GifImageModel, AddFrameSetsIndexScreenAndVersions)
{
    TGIFImage image;
    auto raster = FilledBitmap(64, 64, clRed);
    EXPECT_EQ(0, image.AddFrame(raster.get()));
    EXPECT_EQ(1, image.Count());
    EXPECT_EQ(0, image.FrameIndex());
    EXPECT_EQ(gv87a, image.Version());
    EXPECT_EQ(64, image.ScreenWidth());
    EXPECT_EQ(64, image.ScreenHeight());
    EXPECT_EQ(64, image.Width());
    EXPECT_EQ(1, image.AddFrame(raster.get()));
    EXPECT_EQ(gv89a, image.Version());
}

// A setter raises the version to 89a only for a nonzero interval, a disposal other than undefined,
// or a colour other than clNone. OnChange then fires exactly once and otherwise not at all.
TEST(GifImageModel, FrameSettersRaiseTheVersionOnlyForMeaningfulValues)
{
    struct Case {
        const char* name;
        void (*change)(TGIFFrame&);
        TGIFVersion expected;
    };
    const Case cases[] = {
        {"interval 0", [](TGIFFrame& f) { f.SetAnimateInterval(0); }, gv87a},
        {"interval 10", [](TGIFFrame& f) { f.SetAnimateInterval(10); }, gv89a},
        {"disposal undefined", [](TGIFFrame& f) { f.SetDisposalMethod(dmUndefined); }, gv87a},
        {"disposal leave", [](TGIFFrame& f) { f.SetDisposalMethod(dmLeave); }, gv89a},
        {"transparent none", [](TGIFFrame& f) { f.SetTransparentColor(clNone); }, gv87a},
        {"transparent red", [](TGIFFrame& f) { f.SetTransparentColor(clRed); }, gv89a},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        auto raster = FilledBitmap(2, 2, clRed);
        image.AddFrame(raster.get());
        int changes = 0;
        // The handler is installed after AddFrame, so only the setter's change is counted.
        image.OnChange = [&](TGraphic*) { ++changes; };
        c.change(*image.Frames(0));
        EXPECT_EQ(c.expected, image.Version()) << c.name;
        EXPECT_EQ(c.expected == gv89a ? 1 : 0, changes) << c.name;
    }
}

TEST(GifImageModel, RepeatCountAndFrameIndexAreClamped)
{
    TGIFImage image;
    // The repeat count is capped at 30000, and 0 is accepted as it stands.
    image.SetRepeatCount(40000);
    EXPECT_EQ(30000, image.RepeatCount());
    image.SetRepeatCount(0);
    EXPECT_EQ(0, image.RepeatCount());

    auto raster = FilledBitmap(2, 2, clRed);
    for (int i = 0; i < 3; ++i)
        image.AddFrame(raster.get());
    // The frame index is clamped to the last frame, 2, from above and to −1 from below. At −1
    // there is no current frame, so the transparent colour is clNone and the width is 0.
    image.SetFrameIndex(99);
    EXPECT_EQ(2, image.FrameIndex());
    image.SetFrameIndex(-5);
    EXPECT_EQ(-1, image.FrameIndex());
    EXPECT_EQ(clNone, image.TransparentColor());
    EXPECT_EQ(0, image.Width()) << "no current frame";
}

TEST(GifImageModel, DeleteAndMoveFramesKeepTheIndexInRange)
{
    TGIFImage image;
    auto small = FilledBitmap(2, 3, clRed);
    auto large = FilledBitmap(5, 4, clBlue);
    image.AddFrame(small.get());
    image.AddFrame(large.get());
    image.AddFrame(small.get());
    // Deleting the current last frame moves the index to 1. The screen keeps the 5×4 frame's
    // width.
    image.DeleteFrame(2); // the current, last frame
    EXPECT_EQ(1, image.FrameIndex());
    EXPECT_EQ(5, image.ScreenWidth());
    // The index follows the moved frame, from 1 to 0.
    image.MoveFrame(1, 0);
    EXPECT_EQ(0, image.FrameIndex());
    EXPECT_EQ(5, image.Frames(0)->Width());
    image.DeleteFrame(0);
    // After the 5×4 frame is deleted, the screen shrinks to the remaining 2×3 frame.
    EXPECT_EQ(2, image.ScreenWidth());
    EXPECT_EQ(3, image.ScreenHeight());

    // Each out-of-range index raises EListError and leaves the single frame in place.
    EXPECT_THROW(image.GetFrame(1), EListError);
    EXPECT_THROW(image.DeleteFrame(-1), EListError);
    EXPECT_THROW(image.MoveFrame(0, 4), EListError);
    EXPECT_EQ(1, image.Count());
}

TEST(GifImageModel, SizeCannotBeChanged)
{
    TGIFImage image;
    try {
        image.SetWidth(3);
        FAIL();
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ("Cannot change the Size of a GIF image", error.what());
    }
    EXPECT_THROW(image.SetHeight(3), EInvalidGraphicOperation);
}

TEST(GifImageModel, CopiedImagesShareTheRecordsUntilTheCommentIsSet)
{
    auto original = MakeSpinnerImage(2, 8, 50, clNone);
    TGIFImage copy;
    // Assign shares the image record, so its count becomes 2, and the frame items, which have the
    // same address in both images.
    copy.Assign(original.get());
    EXPECT_TRUE(copy.Equals(original.get()));
    EXPECT_EQ(2, original->Data().RefCount());
    EXPECT_EQ(&original->Frames(1)->Item(), &copy.Frames(1)->Item());
    EXPECT_TRUE(copy.Frames(1)->LocalColors());
    EXPECT_EQ(original->Version(), copy.Version());
    EXPECT_EQ(SaveBytes(*original), SaveBytes(copy));

    // Writes through the Comment list are seen by both; setting Comment detaches.
    copy.Comment().Add("shared");
    EXPECT_EQ(1, original->Comment().Count());
    TStringList mine;
    mine.Add("mine");
    // SetComment detaches the copy, so the original's record drops back to a single holder.
    copy.SetComment(mine);
    EXPECT_FALSE(copy.Equals(original.get()));
    EXPECT_EQ("shared", original->Comment().Strings(0));
    EXPECT_EQ("mine", copy.Comment().Strings(0));
    EXPECT_EQ(1, original->Data().RefCount());
    EXPECT_EQ(original->GlobalColorCount(), copy.GlobalColorCount());
}

TEST(GifImageModel, SharedRecordsLiveUntilTheLastHolderDropsThem)
{
    // A counted record announces its release hook and its end.
    struct TProbe : TSharedImage {
        explicit TProbe(std::vector<std::string>& log) : Log(log) {}
        ~TProbe() override { Log.push_back("freed"); }
        void FreeHandle() override { Log.push_back("released"); }
        std::vector<std::string>& Log;
    };
    std::vector<std::string> log;
    {
        TSharedRef<TProbe> first(new TProbe(log));
        {
            TSharedRef<TProbe> second = first;
            EXPECT_EQ(2, first->RefCount());
        }
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(1, first->RefCount());
    }
    // Neither entry is logged while a second reference exists; the last release calls FreeHandle
    // before the destructor.
    EXPECT_EQ((std::vector<std::string>{"released", "freed"}), log);

    auto a = std::make_unique<TGIFImage>();
    auto raster = FilledBitmap(2, 2, clRed);
    a->AddFrame(raster.get());
    a->EncodeAllFrames();
    TGIFImage b;
    b.Assign(a.get());
    const TGIFItem* item = &b.Frames(0)->Item();
    EXPECT_EQ(2, item->RefCount());
    // After the source image is destroyed, the shared frame item still has one holder and keeps
    // its encoded data.
    a.reset();
    EXPECT_EQ(1, item->RefCount());
    EXPECT_EQ(1, b.Data().RefCount());
    EXPECT_TRUE(item->HasImageData());
}

TEST(GifImageModel, FrameAssignmentFromEachSourceKind)
{
    TGIFImage image;
    auto raster = FilledBitmap(3, 2, clLime);
    raster->SetTransparent(true);
    raster->SetTransparentColor(clLime);
    image.AddFrame(raster.get());
    TGIFFrame& frame = *image.Frames(0);
    // The raster's transparent colour becomes the frame's colour, and the image then counts as
    // transparent.
    EXPECT_EQ(clLime, frame.TransparentColor());
    EXPECT_TRUE(image.Transparent());

    // An empty bitmap resets the frame and leaves it without a raster.
    TBitmap empty;
    // An empty bitmap resets the frame: it has no raster, no transparent colour and width 0.
    frame.Assign(&empty);
    EXPECT_FALSE(frame.HasBitmap());
    EXPECT_EQ(clNone, frame.TransparentColor());
    EXPECT_EQ(0, frame.Width());

    // From an image: its current frame.
    auto other = MakeSpinnerImage(2, 8, 70, clNone);
    other->SetFrameIndex(1);
    frame.Assign(other.get());
    // The frame takes the source image's current frame item by sharing it, not by copying it.
    EXPECT_EQ(&other->Frames(1)->Item(), &frame.Item());
    EXPECT_TRUE(frame.LocalColors()) << "a frame of another image keeps its own table";
    EXPECT_EQ(70, frame.AnimateInterval());

    // Unrelated sources raise the conversion error and change nothing.
    TExtension unrelated;
    // Neither assignment accepts an extension, and both the frame's item and the frame count stay
    // as they were.
    EXPECT_THROW(frame.Assign(&unrelated), EConvertError);
    EXPECT_THROW(image.Assign(&unrelated), EConvertError);
    EXPECT_EQ(1, image.Count());
    EXPECT_EQ(&other->Frames(1)->Item(), &frame.Item());
}

TEST(GifImageModel, ImageAssignToABitmapGivesTheCurrentFrameWithItsTransparency)
{
    TGIFImage image;
    auto raster = FilledBitmap(4, 4, clBlue);
    image.AddFrame(raster.get());
    image.Frames(0)->SetTransparentColor(clBlue);
    TBitmap out;
    // The bitmap receives the current frame's pixels and its transparent colour; an empty image
    // gives an empty bitmap.
    out.Assign(&image);
    EXPECT_EQ(4, out.Width());
    EXPECT_EQ(clBlue, out.Pixel(3, 3));
    EXPECT_TRUE(out.Transparent());
    EXPECT_EQ(clBlue, out.TransparentColor());

    TGIFImage empty;
    out.Assign(&empty);
    EXPECT_TRUE(out.Empty());
}

TEST(GifImageModel, ImageFromAFrameTakesTheGlobalTableAndOneFrame)
{
    auto source = MakeSpinnerImage(2, 8, 50, clNone);
    TGIFImage image;
    // The image keeps one frame, made current, with the source's 256-entry global table. It
    // differs from the two-frame source.
    image.Assign(source->Frames(1));
    EXPECT_EQ(1, image.Count());
    EXPECT_EQ(0, image.FrameIndex());
    EXPECT_EQ(gv87a, image.Version()) << "the frame's delay was copied without the setter";
    EXPECT_EQ(256, image.GlobalColorCount());
    EXPECT_FALSE(image.Equals(source.get()));
    ExpectGiflibAgrees(SaveBytes(image));
}

TEST(GifImageModel, ImageFromItsOwnFrameOrRasterKeepsJustThatFrame)
{
    // The same frames, once in another image and once in the image itself.
    const auto reference = MakeSpinnerImage(3, 8, 50, clNone);
    TGIFImage fromFrame;
    fromFrame.Assign(reference->Frames(1));
    TGIFImage fromRaster;
    fromRaster.Assign(&reference->Frames(2)->Bitmap());

    auto image = MakeSpinnerImage(3, 8, 50, clNone);
    // Assigning the image's own frame or raster must give the same bytes as taking it from an
    // identical separate image.
    image->Assign(image->Frames(1));
    EXPECT_EQ(1, image->Count());
    EXPECT_EQ(256, image->GlobalColorCount());
    EXPECT_EQ(SaveBytes(fromFrame), SaveBytes(*image));

    image = MakeSpinnerImage(3, 8, 50, clNone);
    image->Assign(&image->Frames(2)->Bitmap());
    EXPECT_EQ(1, image->Count());
    EXPECT_EQ(SaveBytes(fromRaster), SaveBytes(*image));
}

TEST(GifImageModel, FrameDecodingGivesTheDepthOfTheTableOnce)
{
    using namespace gifbytes;
    struct Case {
        int bits;
        TPixelFormat format;
        size_t entries;
    };
    // The raster depth rounds up to 1, 4 or 8 bits, with palettes of 2, 16 or 256 entries,
    // whatever the table's depth.
    for (const Case c : {Case{1, pf1bit, 2}, Case{3, pf4bit, 16}, Case{8, pf8bit, 256}}) {
        SCOPED_TRACE(c.bits);
        const int count = 1 << c.bits;
        // The screen's packed byte 0x80 | (bits − 1) sets the global table flag and a table size
        // of 2^bits entries, the first of which is (9, 8, 7).
        const Bytes file = kGif89a + Screen(1, 1, static_cast<uint8_t>(0x80 | (c.bits - 1))) +
                           Table(count, {Bytes{9, 8, 7}}) + kDot + kTrailer;
        TMemoryStream input;
        input.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
        input.SetPosition(0);
        TGIFImage image;
        image.LoadFromStream(input);
        TGIFFrame& frame = *image.Frames(0);
        int decodes = 0;
        image.OnProgress = [&](TGraphic*, TProgressStage stage, int, bool, const TRect&, const std::string&) {
            decodes += stage == psStarting;
        };
        TBitmap* first = &frame.Bitmap();
        // Asking again returns the same raster without decoding twice, so at most one psStarting
        // is seen.
        EXPECT_EQ(first, &frame.Bitmap());
        EXPECT_LE(decodes, 1);
        EXPECT_EQ(c.format, first->PixelFormat());
        ASSERT_NE(nullptr, first->Palette());
        ASSERT_EQ(c.entries, first->Palette()->size());
        EXPECT_EQ(RGB(9, 8, 7), first->Pixel(0, 0));
        // Entries the table does not fill read 0x80 in every byte.
        if (static_cast<size_t>(count) < c.entries) {
            // A 3-bit table fills 8 of the 16 palette slots, and the last slot reads (0x80, 0x80,
            // 0x80).
            EXPECT_EQ(RGB(0x80, 0x80, 0x80), first->Palette()->back());
        }
        // ColorCount reports the table's own size, for example 8, not the raster's palette length.
        EXPECT_EQ(count, frame.ColorCount());
    }
}

TEST(GifImageModel, WrongBitsPerPixelRaisesOnDecodeAndLeavesAnEmptyRaster)
{
    using namespace gifbytes;
    // The file holds two frames, and the second stays undecoded after loading.
    const Bytes file = kGif89a + Screen(1, 1, 0x80) + Table(2) + kDot + kDot + kTrailer;
    TMemoryStream input;
    input.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    input.SetPosition(0);
    TGIFImage image;
    image.LoadFromStream(input);
    TGIFFrame& frame = *image.Frames(1); // loading decodes only the first frame
    ASSERT_FALSE(frame.HasBitmap());
    // The depth is forced to 9 through const_cast, so decoding must throw, yet a raster remains
    // afterwards.
    const_cast<TGIFItem&>(frame.Item()).FBitsPerPixel = 9;
    try {
        frame.Bitmap();
        FAIL() << "decoded";
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ("Wrong number of colors; must be a power of 2", error.what());
    }
    EXPECT_TRUE(frame.HasBitmap());
}

TEST(GifImageModel, CommentOfAFrameIsAnExtensionCreatedOnRead)
{
    TGIFImage image;
    auto raster = FilledBitmap(2, 2, clRed);
    image.AddFrame(raster.get());
    TGIFFrame& frame = *image.Frames(0);
    // A new frame has no extension list until Comment is read, which creates the comment
    // extension.
    EXPECT_EQ(nullptr, frame.Extensions());
    EXPECT_EQ(0, frame.Comment().Count());
    ASSERT_NE(nullptr, LocateExtension(frame.Extensions(), etComment));
    TStringList lines;
    lines.Add("one");
    frame.SetComment(lines);
    TGIFImage copy;
    // The comment set on the frame is carried over when the whole image is assigned.
    copy.Assign(&image);
    EXPECT_EQ("one", copy.Frames(0)->Comment().Strings(0));
}

} // namespace
} // namespace spinnaroo::test
