// The optimised layout of images that show many colours: one global table
// while the colours fit in one, tables of their own per frame beyond that,
// and always the same composed frames as before.
#include "gif/GifImage.h"
#include "optimizer/LayoutOptimizer.h"
#include "support/GiflibComposer.h"
#include "support/RasterBuilders.h"
#include "support/ShownFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace spinnaroo {
namespace {

constexpr TColor kKey = RGB(1, 2, 3);

// An encoded image of `frames` frames of width x height, pixel i of frame k
// coloured by colour(k, i); kKey pixels are transparent. With `indexed`, the
// frames keep their indices awaiting compression instead.
std::unique_ptr<TGIFImage> BuildImage(int frames, int width, int height,
                                      const std::function<TColor(int, int)>& colour, bool indexed = false)
{
    auto image = std::make_unique<TGIFImage>();
    image->SetRepeatCount(0);
    image->SetLooping(true);
    for (int k = 0; k < frames; ++k) {
        bool transparent = false;
        const auto raster = test::MakeBitmap(width, height, [&](int x, int y) {
            const TColor pixel = colour(k, y * width + x);
            transparent = transparent || pixel == kKey;
            return pixel;
        });
        raster->SetTransparent(transparent);
        raster->SetTransparentColor(kKey);
        image->AddFrame(raster.get());
        TGIFFrame& frame = *image->Frames(k);
        frame.SetDisposalMethod(dmRestoreBackground);
        frame.SetAnimateInterval(static_cast<uint16_t>(50 + 10 * k));
        indexed ? image->IndexAllFrames() : image->EncodeAllFrames();
    }
    return image;
}

struct TManyColoursCase {
    std::string Name;
    int Frames;
    int Width;
    int Height;
    std::function<TColor(int, int)> Colour;
    bool LocalTables; // what the layout must use
};

std::vector<TManyColoursCase> Cases()
{
    return {
        {"256 colours in all, shuffled per frame, the last frame repeated", 4, 16, 16,
         [](int k, int i) { return RGB(((k < 3 ? k : 2) * 37 + i) % 256, 9, 200); }, false},
        {"256 colours per frame, different in every frame", 3, 16, 16,
         [](int k, int i) { return RGB(i, 50 * k, 255 - i); }, true},
        {"frames of their own with see-through pixels", 3, 16, 16,
         [](int k, int i) { return i % 7 == k ? kKey : RGB(i, 80 * k, 7); }, true},
        // Frame 1 changes little of frame 0 but keeps 256 colours beside its
        // see-through pixels: what it keeps has to become transparent.
        {"a frame of 256 colours and see-through pixels", 2, 32, 16,
         [](int k, int i) {
             if (i >= 256)
                 return i % 5 == 0 ? kKey : RGB(0, 0, 1);
             return k == 1 && i < 8 ? RGB(250, 250, i) : RGB(i, 255 - i, 100);
         },
         true},
    };
}

// The optimised file composes, in our reader and in giflib, to the frames the
// file before it showed, and is no larger.
void ExpectSameFrames(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, const std::string& name)
{
    const TShownFrames shownBefore = ShownByUs(before);
    const TShownFrames shownAfter = ShownByUs(after);
    EXPECT_EQ(shownAfter.Frames, shownBefore.Frames) << name;
    EXPECT_EQ(shownAfter.Delays, shownBefore.Delays) << name;
    EXPECT_EQ(ComposeGiflibFrames(GiflibDecode(after)), shownBefore.Frames) << name;
    EXPECT_LE(after.size(), before.size()) << name;
}

TEST(LayoutOptimizer, ShowsTheSameFramesWithGlobalOrOwnTables)
{
    for (const TManyColoursCase& c : Cases()) {
        const std::unique_ptr<TGIFImage> image = BuildImage(c.Frames, c.Width, c.Height, c.Colour);
        const std::vector<uint8_t> before = SavedBytes(*image);
        ASSERT_TRUE(OptimizeLayout(*image)) << c.Name;
        const std::vector<uint8_t> after = SavedBytes(*image);

        EXPECT_EQ(image->GlobalColorCount() == 0, c.LocalTables) << c.Name;
        for (int k = 0; k < image->Count(); ++k)
            EXPECT_EQ(image->Frames(k)->LocalColors(), c.LocalTables) << c.Name << ", frame " << k;
        ExpectSameFrames(before, after, c.Name);
    }
}

struct TTransparencyCase {
    std::string Name;
    std::function<TColor(int, int)> Colour; // two frames of 16 x 16
    int GlobalEntries;
    int SecondFrameCodeSize; // the LZW minimum code size of the second frame's data
};

TEST(LayoutOptimizer, WritesTransparencyAsAnEntryTheFrameDoesNotNeed)
{
    const TColor four[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(90, 90, 90)};
    const std::vector<TTransparencyCase> cases = {
        // The second frame shows see-through pixels but never the fourth colour:
        // that entry is its transparency, and four colours need four entries.
        {"four colours, one of them free in the frame that needs transparency",
         [&](int k, int i) { return k == 1 && i % 5 == 0 ? kKey : four[k == 0 ? i % 4 : i % 3]; }, 4, 2},
        {"four colours, all of them written beside see-through pixels",
         [&](int k, int i) { return k == 1 && i % 5 == 0 ? kKey : four[(i + k) % 4]; }, 8, 3},
        // Twenty colours, of which the second frame changes a few pixels to two:
        // its codes need two bits, not the five of the table.
        {"a frame writing two of twenty colours",
         [](int k, int i) { return k == 1 && i % 16 < 3 ? RGB(0, 0, 10 * (i % 2)) : RGB(12 * (i % 20), 7, 7); }, 32,
         2},
    };
    for (const TTransparencyCase& c : cases) {
        const std::unique_ptr<TGIFImage> image = BuildImage(2, 16, 16, c.Colour);
        const std::vector<uint8_t> before = SavedBytes(*image);
        ASSERT_TRUE(OptimizeLayout(*image)) << c.Name;
        const std::vector<uint8_t> after = SavedBytes(*image);

        EXPECT_EQ(image->GlobalColorCount(), c.GlobalEntries) << c.Name;
        const TGIFFrame& second = *image->Frames(1);
        EXPECT_FALSE(second.LocalColors()) << c.Name;
        EXPECT_EQ(second.Item().FImageData->Memory()[0], c.SecondFrameCodeSize) << c.Name;
        ExpectSameFrames(before, after, c.Name);
    }
}

TEST(LayoutOptimizer, ReadsFramesAwaitingCompressionAsTheirEncodedSelves)
{
    std::vector<TManyColoursCase> cases = Cases();
    // Many frames, so that some may be taken from the frames decoded ahead,
    // and see-through pixels where the frame before showed colour.
    cases.push_back({"twelve frames, see-through pixels turning", 12, 240, 200,
                     [](int k, int i) { return (i / 3 + k) % 4 == 0 ? kKey : RGB(20 * k, i % 240, 90); }, false});
    for (const TManyColoursCase& c : cases) {
        const std::unique_ptr<TGIFImage> encoded = BuildImage(c.Frames, c.Width, c.Height, c.Colour);
        const std::unique_ptr<TGIFImage> indexed = BuildImage(c.Frames, c.Width, c.Height, c.Colour, true);
        const std::vector<uint8_t> before = SavedBytes(*encoded);
        ASSERT_TRUE(OptimizeLayout(*encoded)) << c.Name;
        ASSERT_TRUE(OptimizeLayout(*indexed)) << c.Name;
        const std::vector<uint8_t> after = SavedBytes(*indexed);
        EXPECT_EQ(after, SavedBytes(*encoded)) << c.Name;
        ExpectSameFrames(before, after, c.Name);
    }
}

TEST(LayoutOptimizer, LeavesAnImageWithoutFramesAlone)
{
    TGIFImage image;
    EXPECT_FALSE(OptimizeLayout(image));
    EXPECT_EQ(image.Count(), 0);
}

} // namespace
} // namespace spinnaroo
