// Composed frames as indices into the colours shown, in the order first shown,
// whether frames are painted from their rasters or from their encoded data.
#include "optimizer/ScreenSequence.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace spinnaroo {
namespace {

// Pixel letters: R red, G green, B blue, Y yellow, K the transparent key.
const std::map<char, TColor> kColours = {
    {'R', clRed}, {'G', clLime}, {'B', clBlue}, {'Y', clYellow}, {'K', clFuchsia}};

// One frame, one pixel high, written as letters: Left is its x origin and Disposal is what happens
// to it afterwards.
struct TFrameRow {
    std::string Pixels; // one row
    int Left;
    TDisposalMethod Disposal;
};

// Builds one frame per row, and any 'K' in a row makes fuchsia that frame's transparent colour.
// keepRasters picks EncodeAllFrames or EncodeAllFramesWithoutRasters, so the same frames can be
// composed from rasters or only from encoded data. An unknown letter throws from kColours.at.
std::unique_ptr<TGIFImage> MakeImage(const std::vector<TFrameRow>& frames, bool keepRasters)
{
    auto image = std::make_unique<TGIFImage>();
    for (const TFrameRow& row : frames) {
        const auto raster = test::MakeBitmap(static_cast<int>(row.Pixels.size()), 1,
                                             [&](int x, int) { return kColours.at(row.Pixels[x]); });
        image->AddFrame(raster.get());
        TGIFFrame& frame = *image->Frames(image->Count() - 1);
        frame.SetOrigin(TPoint{row.Left, 0});
        frame.SetDisposalMethod(row.Disposal);
        if (row.Pixels.find('K') != std::string::npos)
            frame.SetTransparentColor(clFuchsia);
    }
    if (keepRasters)
        image->EncodeAllFrames();
    else
        image->EncodeAllFramesWithoutRasters();
    return image;
}

// A composed frame in letters: the colour's letter, '.' for see-through.
std::string Letters(const TScreenSequence& composed, const std::vector<uint16_t>& frame)
{
    std::string letters;
    for (const uint16_t index : frame) {
        if (index == TScreenSequence::SeeThrough) {
            letters += '.';
            continue;
        }
        char letter = '?';
        // The map's colours are all distinct, so at most one letter matches.
        for (const auto& [name, colour] : kColours)
            if (index < composed.Colors.size() && composed.Colors[index] == colour)
                letter = name;
        letters += letter;
    }
    return letters;
}

TEST(ScreenSequence, IndexesColoursInTheOrderFirstShown)
{
    struct TCase {
        std::string Name;
        std::vector<TFrameRow> Frames;
        std::string Colours;              // in index order
        std::vector<std::string> Shown;   // per frame
    };
    // In the first case, B and R are new in frame 0, G in frame 1 and Y in frame 2, which gives
    // BRGY. Frame 1 restores the background, so frame 2, placed at x = 2, shows see-through pixels
    // outside its own Y, and its K shows the cleared screen too.
    const std::vector<TCase> cases = {
        {"colours added frame by frame, left to right",
         {{"BRRK", 0, dmLeave}, {"GGRB", 0, dmRestoreBackground}, {"YK", 2, dmLeave}},
         "BRGY",
         {"BRR.", "GGRB", "..Y."}},
        // Pixels painted in the first frame stay on the screen for later ones.
        {"colours kept on the screen by later frames",
         {{"RBK", 0, dmLeave}, {"KG", 1, dmLeave}, {"Y", 0, dmLeave}},
         "RBGY",
         {"RB.", "RBG", "YBG"}},
        {"a frame painted over a cleared screen",
         {{"GGG", 0, dmRestoreBackground}, {"KRK", 0, dmLeave}},
         "GR",
         {"GGG", ".R."}},
    };
    for (const TCase& c : cases) {
        for (const bool keepRasters : {true, false}) {
            SCOPED_TRACE(c.Name + (keepRasters ? ", from rasters" : ", from encoded data"));
            const auto image = MakeImage(c.Frames, keepRasters);
            TScreenSequence composed;
            ASSERT_TRUE(ComposeAllFrames(*image, composed));
            ASSERT_EQ(composed.Frames.size(), c.Shown.size());
            std::string colours;
            // Each colour index is passed to Letters on its own, to spell the palette in index
            // order.
            for (size_t index = 0; index < composed.Colors.size(); ++index)
                colours += Letters(composed, {static_cast<uint16_t>(index)});
            EXPECT_EQ(colours, c.Colours);
            for (size_t k = 0; k < c.Shown.size(); ++k)
                EXPECT_EQ(Letters(composed, composed.Frames[k]), c.Shown[k]) << "frame " << k;
        }
    }
}

TEST(ScreenSequence, ComposesFramesThatShareTheirEncodedData)
{
    const auto image =
        MakeImage({{"RBR", 0, dmRestoreBackground}, {"GGY", 0, dmRestoreBackground}, {"K", 0, dmLeave}}, false);
    // Frame 2 takes frame 0's data, and a fourth 1x1 frame takes frame 1's, so composing must read
    // data that two frames share.
    image->Frames(2)->Assign(image->Frames(0));
    image->AddFrame(std::make_unique<TBitmap>(1, 1));
    image->Frames(3)->Assign(image->Frames(1));
    TScreenSequence composed;
    ASSERT_TRUE(ComposeAllFrames(*image, composed));
    ASSERT_EQ(composed.Frames.size(), 4u);
    for (size_t k = 0; k < composed.Frames.size(); ++k)
        EXPECT_EQ(Letters(composed, composed.Frames[k]), k % 2 == 0 ? "RBR" : "GGY") << "frame " << k;
}

// 256 frames of 256 colours each, every colour new, but where `repeatLast`
// the very last pixel repeats the one before it.
std::unique_ptr<TGIFImage> ManyColours(bool repeatLast)
{
    // 256 frames of RGB(k, i, 9) give 65536 distinct colours. With repeatLast, the last pixel of
    // frame 255 repeats RGB(255, 254, 9), which leaves 65535.
    auto image = std::make_unique<TGIFImage>();
    for (int k = 0; k < 256; ++k) {
        const auto raster = test::MakeBitmap(16, 16, [&](int x, int y) {
            const int i = y * 16 + x;
            return RGB(k, repeatLast && k == 255 && i == 255 ? 254 : i, 9);
        });
        image->AddFrame(raster.get());
        image->Frames(k)->SetDisposalMethod(dmRestoreBackground);
    }
    image->EncodeAllFramesWithoutRasters();
    return image;
}

// Work beside composing that copies each frame as soon as it may read it.
class TFrameCopier {
public:
    explicit TFrameCopier(const TScreenSequence& composed) : FComposed(composed) {}

    // `composed` is how many frames are ready. Each call copies at most one frame. It answers
    // NeedsFrames once it has caught up, and Finished once it holds as many copies as there are
    // frames.
    TBesideStep Step(size_t composed)
    {
        if (FCopies.size() == FComposed.Frames.size())
            return TBesideStep::Finished;
        if (FCopies.size() == composed)
            return TBesideStep::NeedsFrames;
        FCopies.push_back(FComposed.Frames[FCopies.size()]);
        return TBesideStep::Stepped;
    }
    const std::vector<std::vector<uint16_t>>& Copies() const { return FCopies; }

private:
    const TScreenSequence& FComposed;
    std::vector<std::vector<uint16_t>> FCopies;
};

TEST(ScreenSequence, WorkBesideComposingReadsEachFrameOnceComposed)
{
    // 24 frames of different widths and places.
    std::vector<TFrameRow> frames;
    // Widths run from 1 to 4 pixels, cut from "RGBY" when k is a multiple of 3 and from "YKKR"
    // otherwise, at x offsets 0 to 2.
    for (int k = 0; k < 24; ++k)
        frames.push_back({std::string(k % 3 == 0 ? "RGBY" : "YKKR").substr(0, 1 + k % 4), k % 3, dmRestoreBackground});
    const auto image = MakeImage(frames, false);
    TScreenSequence composed;
    TFrameCopier copier(composed);
    // The callback gets the count of frames composed so far, so the copies match only if no frame
    // is read before it is done.
    ASSERT_TRUE(ComposeAllFrames(*image, composed, [&copier](size_t done) { return copier.Step(done); }));
    EXPECT_EQ(copier.Copies(), composed.Frames);
}

TEST(ScreenSequence, RefusesMoreColoursThanTheIndicesTellApart)
{
    TScreenSequence composed;
    // Work beside composing that waits for frames that never come gives up.
    TFrameCopier copier(composed);
    // Composing gives up on the colour that does not fit, so the copier, still waiting, ends with
    // fewer than 256 frames.
    EXPECT_FALSE(ComposeAllFrames(*ManyColours(false), composed, [&copier](size_t done) { return copier.Step(done); }))
        << "65536 colours";
    EXPECT_LT(copier.Copies().size(), 256u);
    // The same sequence object is reused here, so the second call has to replace what the refused
    // call left behind.
    ASSERT_TRUE(ComposeAllFrames(*ManyColours(true), composed)) << "65535 colours";
    EXPECT_EQ(composed.Colors.size(), TScreenSequence::MaxColors);
    // The repeated last pixel takes the last index, the one that RGB(255, 254, 9) got one pixel
    // earlier.
    EXPECT_EQ(composed.Frames.back().back(), TScreenSequence::MaxColors - 1);
    EXPECT_EQ(composed.Colors.back(), RGB(255, 254, 9));
}

} // namespace
} // namespace spinnaroo
