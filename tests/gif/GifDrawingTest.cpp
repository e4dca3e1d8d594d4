// Drawing frames onto a canvas, decoding all frames, grey conversion.
#include "GifModelFixtures.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {
namespace {

// A 2 x 1 image: a red pixel and a blue one.
std::unique_ptr<TGIFImage> RedBlue(TColor transparent)
{
    // The bitmap becomes the only frame and its transparent colour is set, then encoding gives the
    // frame image data and a colour table. Passing clNone sets no transparency.
    auto image = std::make_unique<TGIFImage>();
    image->AddFrame(RowBitmap({clRed, clBlue}).get());
    image->Frames(0)->SetTransparentColor(transparent);
    image->EncodeAllFrames();
    return image;
}

TEST(GifDrawing, DrawStretchesTheCurrentFrameLeavingOutTheTransparentColour)
{
    struct Case {
        TColor transparent;
        TColor right; // what the right half shows
    };
    // With blue transparent the white target shows on the right; with clNone the blue is drawn.
    // The 2 x 1 frame stretches over 4 x 2, so each source pixel fills a 2 x 2 block, e.g. source
    // column 1 covers target columns 2 and 3.
    for (const Case c : {Case{clBlue, clWhite}, Case{clNone, clBlue}}) {
        auto image = RedBlue(c.transparent);
        auto target = FilledBitmap(4, 2, clWhite);
        image->Draw(target->Canvas(), Rect(0, 0, 4, 2));
        EXPECT_EQ(clRed, target->Pixel(0, 0));
        EXPECT_EQ(clRed, target->Pixel(1, 1));
        EXPECT_EQ(c.right, target->Pixel(2, 0));
        EXPECT_EQ(c.right, target->Pixel(3, 1));
    }
}

TEST(GifDrawing, FrameWithoutTransparentColourIsOpaqueAndNoCurrentFrameDrawsNothing)
{
    auto image = RedBlue(clNone);
    auto target = FilledBitmap(4, 2, clWhite);
    image->Frames(0)->Draw(target->Canvas(), Rect(0, 0, 4, 2), true);
    EXPECT_EQ(clBlue, target->Pixel(3, 0));

    // An index of -1 leaves no current frame, so drawing the image must leave every target pixel
    // white.
    image->SetFrameIndex(-1);
    auto untouched = FilledBitmap(4, 2, clWhite);
    image->Draw(untouched->Canvas(), Rect(0, 0, 4, 2));
    EXPECT_EQ(clWhite, untouched->Pixel(0, 0));
}

TEST(GifDrawing, GrayscaleKeepsTransparencyThroughTheTableEntry)
{
    auto image = RedBlue(clBlue);
    image->SetBackgroundColor(clRed);
    // Greying must carry the transparent blue over as grey 28 and turn the red background into
    // grey 76, besides the pixels.
    image->Grayscale(false);
    const TGIFFrame& frame = *image->Frames(0);
    EXPECT_TRUE(frame.IsGrayscale());
    EXPECT_EQ(RGB(28, 28, 28), frame.TransparentColor());
    EXPECT_EQ(RGB(76, 76, 76), image->BackgroundColor());
    EXPECT_EQ(RGB(76, 76, 76), image->Frames(0)->Bitmap().Pixel(0, 0));
    // The index where the frame's table holds grey 76 must hold the same grey in the image's own
    // colour map.
    EXPECT_EQ(RGB(76, 76, 76), GifEntryToColor(image->Data().FColorMap.Colors[IndexOfColor(
                                   image->Frames(0)->Item().FColorMap, RGB(76, 76, 76))]));
    // The saved greyed file is handed to ExpectGiflibAgrees, the giflib cross-check.
    ExpectGiflibAgrees(SaveBytes(*image));

    // Lime is not among the frame's red and blue pixels, so after greying the frame reports no
    // transparent colour.
    auto missing = RedBlue(clLime);
    missing->Grayscale(false);
    EXPECT_EQ(clNone, missing->Frames(0)->TransparentColor());
}

TEST(GifDrawing, GrayscaleOfARasterOnlyFrameEncodesGreyLater)
{
    TGIFImage image;
    const auto raster = RowBitmap({clRed, clLime});
    image.AddFrame(raster.get());
    image.Frames(0)->SetTransparentColor(clLime);
    image.Grayscale(false);
    TGIFFrame& frame = *image.Frames(0);
    // With false, a frame that is only a raster stays unencoded. Its transparent colour is greyed
    // at once (lime gives 149), while its pixels turn grey only when encoded afterwards.
    EXPECT_FALSE(frame.Item().HasImageData());
    EXPECT_EQ(RGB(149, 149, 149), frame.TransparentColor());
    image.EncodeAllFrames();
    EXPECT_TRUE(frame.IsGrayscale());
    EXPECT_EQ(RGB(76, 76, 76), frame.Bitmap().Pixel(0, 0));
    EXPECT_EQ(RGB(149, 149, 149), frame.Bitmap().Pixel(1, 0));

    TGIFImage forced;
    forced.AddFrame(raster.get());
    // With true, the raster-only frame is encoded right away.
    forced.Grayscale(true);
    EXPECT_TRUE(forced.Frames(0)->Item().HasImageData());
}

TEST(GifDrawing, GrayscaleOfAnEmptyImageRaises)
{
    TGIFImage image;
    // Greying an image without frames throws rather than doing nothing.
    EXPECT_THROW(image.Grayscale(false), EInvalidGraphicOperation);
}

TEST(GifDrawing, DecodeAllFramesDropsFramesFromACancelledOne)
{
    auto built = MakeSpinnerImage(4, 8, 50, clNone);
    const auto bytes = SaveBytes(*built);
    TMemoryStream input;
    input.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    input.SetPosition(0);
    TGIFImage image;
    image.LoadFromStream(input);
    // The current frame is set to the last of the four before decoding, so the test can see where
    // it lands after frames are dropped.
    image.SetFrameIndex(3);
    int starts = 0;
    image.OnProgress = [&](TGraphic*, TProgressStage stage, int, bool, const TRect&, const std::string&) {
        if (stage == psStarting && ++starts == 2) // frame 0 was decoded on loading, frame 2 is cancelled
            throw EAbort();
    };
    // Cancelling frame 2 drops frames 2 and 3 and marks the image corrupted. Index 3 no longer
    // exists, so the current frame falls back to 1, the last one left.
    image.DecodeAllFrames();
    EXPECT_EQ(2, image.Count());
    EXPECT_TRUE(image.Corrupted());
    EXPECT_EQ(1, image.FrameIndex());
}

} // namespace
} // namespace spinnaroo::test
