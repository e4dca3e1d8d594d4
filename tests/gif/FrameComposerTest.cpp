// Composing frames for playback: disposal 1, 2 and 3 and transparency.
#include "gif/FrameComposer.h"
#include "GifBytes.h"
#include "platform/Exceptions.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace spinnaroo {
namespace {

// Pixel letters: R red, G green, B blue, K the transparent key; '.' nothing.
const std::map<char, TColor> kColours = {{'R', clRed}, {'G', clLime}, {'B', clBlue}, {'K', clFuchsia}};

// Each frame is one pixel row tall, placed at column `left` of row 0.
struct TFrameSpec {
    std::string pixels; // one row
    int left;
    TDisposalMethod disposal;
};

// Each frame's origin and disposal are set right after it is added. Any frame containing 'K' gets
// fuchsia as its transparent colour. Encoding runs after each addition, inside the loop.
std::unique_ptr<TGIFImage> MakeImage(const std::vector<TFrameSpec>& frames)
{
    auto image = std::make_unique<TGIFImage>();
    for (const TFrameSpec& shape : frames) {
        const auto raster = test::MakeBitmap(static_cast<int>(shape.pixels.size()), 1,
                                             [&](int x, int) { return kColours.at(shape.pixels[x]); });
        image->AddFrame(raster.get());
        TGIFFrame& frame = *image->Frames(image->Count() - 1);
        frame.SetOrigin(TPoint{shape.left, 0});
        frame.SetDisposalMethod(shape.disposal);
        if (shape.pixels.find('K') != std::string::npos)
            frame.SetTransparentColor(clFuchsia);
        image->EncodeAllFrames();
    }
    return image;
}

// Pixels with alpha 0 become '.'. Any other pixel must be fully opaque, and one matching no listed
// colour becomes '?'.
std::string Row(const TFrameComposer& composer)
{
    std::string row;
    for (const uint32_t pixel : composer.Pixels()) {
        if ((pixel >> 24) == 0) {
            row += '.';
            continue;
        }
        EXPECT_EQ(0xFFu, pixel >> 24);
        char letter = '?';
        for (const auto& [name, colour] : kColours) {
            // Each TColor is rebuilt as opaque 0xAARRGGBB so it can be compared with a composed
            // pixel.
            const uint32_t argb = 0xFF000000 | (uint32_t{GetRValue(colour)} << 16) |
                                  (uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
            if (argb == pixel)
                letter = name;
        }
        row += letter;
    }
    return row;
}

// RRRR sits at x 0, BB at x 1, and GK at x 2, with K transparent. Leaving keeps RBBR, so G lands
// on x 2 to give RBGR. Restoring the background clears x 1 and 2 to give R.GR. Restoring the
// previous screen brings back RRRR, giving RRGR.
TEST(FrameComposer, DisposalOfTheMiddleFrameDecidesWhatTheLastOneIsDrawnOver)
{
    struct Case {
        TDisposalMethod disposal;
        std::string afterLast;
    };
    const Case cases[] = {
        {dmUndefined, "RBGR"},
        {dmLeave, "RBGR"},
        {dmRestoreBackground, "R.GR"},
        {dmRestorePrevious, "RRGR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.disposal});
        auto image = MakeImage({{"RRRR", 0, dmLeave}, {"BB", 1, c.disposal}, {"GK", 2, dmLeave}});
        TFrameComposer composer(*image);
        ASSERT_EQ(4, composer.Width());
        ASSERT_EQ(1, composer.Height());
        // Before any frame is composed, every pixel has alpha 0.
        EXPECT_EQ("....", Row(composer));
        composer.ComposeFrame(1);
        EXPECT_EQ("RBBR", Row(composer));
        composer.ComposeFrame(2);
        EXPECT_EQ(c.afterLast, Row(composer));
        EXPECT_EQ(2, composer.CurrentIndex());
        composer.ComposeFrame(0); // going back replays from the start
        EXPECT_EQ("RRRR", Row(composer));
    }
}

TEST(FrameComposer, TransparentPixelsLeaveTheScreenAsItWas)
{
    // Frame 0 disposes to background, so its whole four-pixel area is cleared before frame 1 is
    // drawn. Frame 1's transparent pixels then show that cleared screen.
    auto image = MakeImage({{"KRKK", 0, dmRestoreBackground}, {"BKKG", 0, dmLeave}});
    TFrameComposer composer(*image);
    composer.ComposeFrame(0);
    EXPECT_EQ(".R..", Row(composer));
    composer.ComposeFrame(1);
    EXPECT_EQ("B..G", Row(composer)) << "the first frame's area was cleared";
    composer.Rewind();
    EXPECT_EQ(-1, composer.CurrentIndex());
    EXPECT_EQ("....", Row(composer));
    // With only two frames, index 2 is out of range and raises.
    EXPECT_THROW(composer.ComposeFrame(2), EListError);
}

TEST(FrameComposer, RefusesAScreenLargerThanADecodedFrameMayBe)
{
    using namespace gifbytes;
    // 43 bytes claiming a 65535 x 65535 screen around a 1 x 1 frame.
    TGIFImage image;
    // Only the logical screen is huge; the single frame inside it is 1 x 1.
    LoadBytes(image, kGif89a + Screen(0xFFFF, 0xFFFF, 0x80) + Table(2) + kDot + kTrailer);
    try {
        // The composer raises in its constructor, naming the screen size, before holding any
        // pixels for it.
        TFrameComposer composer(image);
        FAIL() << "composed a 65535 x 65535 screen";
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ("GIF frame too large: 65535 x 65535 pixels", error.what());
    }
}

} // namespace
} // namespace spinnaroo
