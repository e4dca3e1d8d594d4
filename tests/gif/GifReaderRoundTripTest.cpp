// Images made by our writer read back equal, through a plain stream, stored
// data, the clipboard and module resources.
#include "GifBytes.h"

#include "gif/GifImage.h"
#include "platform/Clipboard.h"
#include "platform/Resources.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace spinnaroo {
namespace {

using namespace gifbytes;

// The shape and settings of one frame that Build paints and adds.
struct FrameSpec {
    int width;
    int height;
    TPoint origin;
    uint16_t interval; // a multiple of 10: the file keeps hundredths
    TDisposalMethod disposal;
    bool transparent;
    std::vector<std::string> comment;
    // Used as the modulus in PaintFrame, so it must be at least 1. A frame with fewer pixels than
    // this holds fewer colours.
    int colours; // distinct colours painted into the frame
};

// One whole image for the round-trip tests: its frames, its loop settings and its image comment.
struct ImageSpec {
    const char* what;
    std::vector<FrameSpec> frames;
    bool looping;
    uint16_t repeatCount;
    std::vector<std::string> comment;
};

constexpr TColor kKey = RGB(1, 254, 3);

// A frame's raster: diagonal stripes of `colours` colours, the key colour in
// the corner when transparent.
std::unique_ptr<TBitmap> PaintFrame(const FrameSpec& shape, int seed)
{
    auto bitmap = test::MakeBitmap(shape.width, shape.height, [&](int x, int y) {
        // The stripe number repeats along x + 2y. For seed 0 and 2 colours, pixel (1, 0) is stripe
        // 1 and pixel (0, 1) is stripe 0. The seed shifts both the stripes and the red byte from
        // frame to frame.
        const int stripe = (x + 2 * y + seed) % shape.colours;
        return RGB(uint8_t(stripe * 37 + seed), uint8_t(255 - stripe * 11), uint8_t(stripe * 3));
    });
    if (shape.transparent) {
        // Only the corner pixel gets the key, so each transparent frame has exactly one
        // transparent pixel.
        bitmap->SetPixel(0, 0, kKey);
        bitmap->SetTransparentColor(kKey);
        bitmap->SetTransparent(true);
    }
    return bitmap;
}

std::unique_ptr<TGIFImage> Build(const ImageSpec& shape)
{
    auto image = std::make_unique<TGIFImage>();
    for (size_t i = 0; i < shape.frames.size(); ++i) {
        const FrameSpec& f = shape.frames[i];
        std::unique_ptr<TBitmap> bitmap = PaintFrame(f, static_cast<int>(i));
        // AddFrame returns the new frame's index, which is used to fetch the frame and set it up.
        TGIFFrame& frame = *image->Frames(image->AddFrame(bitmap.get()));
        frame.SetAnimateInterval(f.interval);
        frame.SetDisposalMethod(f.disposal);
        frame.SetOrigin(f.origin);
        if (!f.comment.empty()) {
            TStringList lines;
            for (const std::string& line : f.comment)
                lines.Add(line);
            frame.SetComment(lines);
        }
        // Encodes after each frame is set up, as the spinner fixtures do.
        image->EncodeAllFrames();
    }
    image->SetLooping(shape.looping);
    image->SetRepeatCount(shape.repeatCount);
    if (!shape.comment.empty()) {
        TStringList lines;
        for (const std::string& line : shape.comment)
            lines.Add(line);
        image->SetComment(lines);
    }
    return image;
}

// Colours in row-major order, so equal vectors mean equal rasters of the same size.
std::vector<TColor> Pixels(TBitmap& bitmap)
{
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Pixel(x, y));
    return pixels;
}

// Returns the lines of the first comment extension, or an empty list when there is none or it has
// no data.
std::vector<std::string> FrameComment(const TGIFFrame& frame)
{
    const TExtension* comment = LocateExtension(frame.Extensions(), etComment);
    return comment && comment->FData ? comment->FData->Lines() : std::vector<std::string>{};
}

void ExpectSameImage(TGIFImage& expected, TGIFImage& actual, const std::string& what)
{
    ASSERT_EQ(actual.Count(), expected.Count()) << what;
    EXPECT_EQ(actual.Version(), expected.Version()) << what;
    // A loop block is written for animations only.
    EXPECT_EQ(actual.Looping(), expected.Looping() && expected.Count() > 1) << what;
    EXPECT_EQ(actual.RepeatCount(), actual.Looping() ? expected.RepeatCount() : 1) << what;
    EXPECT_EQ(actual.Comment(), expected.Comment()) << what;
    EXPECT_EQ(actual.ScreenWidth(), expected.ScreenWidth()) << what;
    EXPECT_EQ(actual.ScreenHeight(), expected.ScreenHeight()) << what;
    // A freshly loaded image starts at frame 0.
    EXPECT_EQ(actual.FrameIndex(), 0) << what;
    for (int i = 0; i < expected.Count(); ++i) {
        TGIFFrame& e = *expected.Frames(i);
        TGIFFrame& a = *actual.Frames(i);
        const std::string at = what + ", frame " + std::to_string(i);
        EXPECT_EQ(a.AnimateInterval(), e.AnimateInterval()) << at;
        EXPECT_EQ(a.DisposalMethod(), e.DisposalMethod()) << at;
        EXPECT_EQ(a.TransparentColor(), e.TransparentColor()) << at;
        EXPECT_EQ(a.Origin(), e.Origin()) << at;
        EXPECT_EQ(FrameComment(a), FrameComment(e)) << at;
        EXPECT_EQ(a.LocalColors(), e.LocalColors()) << at;
        EXPECT_FALSE(a.Corrupted()) << at;
        // Decoded colours are compared, not indices, so a changed palette order would still pass.
        EXPECT_EQ(Pixels(a.Bitmap()), Pixels(e.Bitmap())) << at;
    }
}

// Built once and shared by every test. The intervals are multiples of 10 up to 65530, and together
// the specs cover every disposal method, offset origins and multi-line comments.
const std::vector<ImageSpec>& Specs()
{
    static const std::vector<ImageSpec> specs = {
        {"one plain frame", {{4, 3, {0, 0}, 0, dmUndefined, false, {}, 2}}, false, 1, {}},
        {"one frame, looping asked for", {{4, 3, {0, 0}, 0, dmUndefined, false, {}, 16}}, true, 0, {}},
        {"spinner-like: transparent, restore background, loop for ever",
         {{8, 8, {0, 0}, 70, dmRestoreBackground, true, {}, 5},
          {8, 8, {0, 0}, 70, dmRestoreBackground, true, {}, 5},
          {8, 8, {0, 0}, 70, dmRestoreBackground, true, {}, 5}},
         true, 0, {}},
        {"origins, sizes, every disposal, comments, repeat 1000",
         {{5, 4, {0, 0}, 100, dmLeave, false, {"first frame"}, 200},
          {3, 2, {2, 1}, 20, dmRestorePrevious, true, {"two", "lines"}, 3},
          {1, 1, {6, 7}, 0, dmUndefined, false, {}, 1},
          {2, 9, {1, 0}, 65530, dmRestoreBackground, false, {}, 2}},
         true, 1000, {"image comment", "second line"}},
        {"no loop, image comment only", {{2, 2, {0, 0}, 0, dmUndefined, false, {}, 4},
                                         {2, 2, {0, 0}, 0, dmUndefined, false, {}, 4}},
         false, 1, {"made here"}},
    };
    return specs;
}

TEST(GifReaderRoundTrip, WriterOutputReadsBackEqual)
{
    for (const ImageSpec& shape : Specs()) {
        std::unique_ptr<TGIFImage> source = Build(shape);
        TMemoryStream stream;
        source->SaveToStream(stream);
        stream.SetPosition(0);
        TGIFImage loaded;
        loaded.LoadFromStream(stream);
        ExpectSameImage(*source, loaded, shape.what);

        TMemoryStream again;
        loaded.SaveToStream(again);
        // Saving what was read must give the same bytes again, not just an equal model.
        EXPECT_EQ(again.Bytes(), stream.Bytes()) << shape.what << ": saving what was read gives the same file";
    }
}

// WriteData and ReadData must stop at the end of the stored image, so the extra byte after it
// stays unread.
TEST(GifReaderRoundTrip, StoredDataReadsBackEqual)
{
    for (const ImageSpec& shape : Specs()) {
        std::unique_ptr<TGIFImage> source = Build(shape);
        TMemoryStream stream;
        source->WriteData(stream);
        const uint8_t trailing[] = {0xAB};
        stream.WriteBuffer(trailing, 1); // whatever follows the stored data is not read
        stream.SetPosition(0);
        TGIFImage loaded;
        loaded.ReadData(stream);
        ExpectSameImage(*source, loaded, shape.what);
        EXPECT_EQ(stream.Remaining(), 1) << shape.what;
    }
}

TEST(GifReaderRoundTrip, ClipboardWithAndWithoutTheBitmapFormat)
{
    // The GIF format is always placed on the clipboard. The bitmap format is added only in the
    // first pass, and only then does the import produce a decoded first frame.
    for (const bool withBitmap : {true, false}) {
        for (const ImageSpec& shape : Specs()) {
            const std::string what = std::string(shape.what) + (withBitmap ? " (with bitmap)" : " (GIF only)");
            std::unique_ptr<TGIFImage> source = Build(shape);
            Clipboard().Clear();
            TClipboardFormat format = 0;
            HGLOBAL data;
            HPALETTE palette = nullptr;
            source->SaveToClipboardFormat(format, data, palette);
            ASSERT_TRUE(Clipboard().HasFormat(GifClipboardFormat)) << what;
            if (withBitmap)
                Clipboard().SetAsHandle(format, data);

            TGIFImage loaded;
            loaded.LoadFromClipboardFormat(format, data, palette);
            EXPECT_EQ(loaded.Frames(0)->HasBitmap(), withBitmap) << what << ": no decoding on import";
            ExpectSameImage(*source, loaded, what);
        }
    }
    Clipboard().Clear();
}

// A clipboard holding only a bitmap loads as one frame, with the unpainted pixels black.
TEST(GifReaderRoundTrip, ClipboardWithABitmapOnlyGivesAOneFrameImage)
{
    Clipboard().Clear();
    TBitmap bitmap(3, 2);
    bitmap.SetPixel(1, 1, clRed);
    TClipboardFormat format = 0;
    HGLOBAL data;
    HPALETTE palette = nullptr;
    bitmap.SaveToClipboardFormat(format, data, palette);
    Clipboard().SetAsHandle(format, data);

    TGIFImage loaded;
    loaded.LoadFromClipboardFormat(format, data, palette);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Frames(0)->Bitmap().Pixel(1, 1), clRed);
    EXPECT_EQ(loaded.Frames(0)->Bitmap().Pixel(0, 0), clBlack);
    Clipboard().Clear();
}

// A resource that the test registers itself while the program starts.
const Bytes kRegisteredGif = Start89(2, 1) + Gce(0x00, 5, 0) + Descriptor(0, 0, 2, 1, 0) + kDotData + kTrailer;
// The same bytes are registered under a name and under a number; the GIF's delay of 5 reads back
// as 50 ms.
const TResourceRegistrar registeredByName("TESTSPINNER", "GIF", kRegisteredGif);
const TResourceRegistrar registeredByNumber(4711, "GIF", kRegisteredGif);

TEST(GifReaderRoundTrip, ResourcesLoadByNameAndByNumber)
{
    TGIFImage byName;
    // The name is registered as "TESTSPINNER" and found as "TestSpinner", so name lookup ignores
    // case here.
    byName.LoadFromResourceName(HInstance(), "TestSpinner", "GIF");
    ASSERT_EQ(byName.Count(), 1);
    EXPECT_EQ(byName.Frames(0)->AnimateInterval(), 50);
    EXPECT_EQ(byName.Width(), 2);

    TGIFImage byNumber;
    byNumber.LoadFromResourceID(HInstance(), 4711, "GIF");
    EXPECT_EQ(byNumber.Count(), 1);

    // An unknown name or number throws EResNotFound rather than leaving an empty image.
    EXPECT_THROW(byName.LoadFromResourceName(HInstance(), "NoSuchSpinner", "GIF"), EResNotFound);
    EXPECT_THROW(byName.LoadFromResourceID(HInstance(), 4712, "GIF"), EResNotFound);
}

// Embedded by the build (tests/CMakeLists.txt) from the corpus: pygif's animation.gif.
TEST(GifReaderRoundTrip, ResourcesEmbeddedByTheBuildLoad)
{
    TGIFImage byName;
    // The embedded animation has 4 frames and a loop block.
    byName.LoadFromResourceName(HInstance(), "ANIMATION", "GIF");
    EXPECT_EQ(byName.Count(), 4);
    EXPECT_TRUE(byName.Looping());

    TGIFImage byNumber;
    byNumber.LoadFromResourceID(HInstance(), 101, "GIF");
    EXPECT_EQ(byNumber.Count(), 4);
}

} // namespace
} // namespace spinnaroo
