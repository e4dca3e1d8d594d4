/*
 * Builds animated GIF test images in which one coloured square moves over a background, saves them
 * to bytes, and checks those bytes against giflib. MakeSpinnerImage calls MakeSpinnerRaster once
 * per step, adds each raster as a frame, sets that frame's transparency, disposal and delay, and
 * then encodes. SaveBytes turns an image into the bytes its stream writer produces.
 * ExpectGiflibAgrees loads such bytes with our reader and compares them frame by frame with
 * giflib's decode, using GraphicControl to read each frame's transparent index.
 */
#include "GifModelFixtures.h"

#include "support/GiflibOracle.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {

std::unique_ptr<TBitmap> MakeSpinnerRaster(int size, int step, TColor background, TColor colour)
{
    // The square's side is a quarter of the raster and at least 1 pixel. For size 8, block is 2
    // and places is 4, so step 5 gives left (5 % 4) * 2 = 2 and top (5 / 4 % 4) * 2 = 2.
    const int block = std::max(size / 4, 1);
    const int places = std::max(size / block, 1);
    const int left = (step % places) * block;
    // The step picks the row after the column, so the square returns to the top-left corner after
    // places * places steps.
    const int top = (step / places % places) * block;
    return MakeBitmap(size, size, [=](int x, int y) {
        const bool inside = x >= left && x < left + block && y >= top && y < top + block;
        return inside ? colour : background;
    });
}

std::unique_ptr<TGIFImage> MakeSpinnerImage(int frames, int size, uint16_t interval, TColor key)
{
    auto image = std::make_unique<TGIFImage>();
    image->SetRepeatCount(0);
    image->SetLooping(true);
    const bool transparent = key != clNone;
    for (int step = 0; step < frames; ++step) {
        // The red and blue bytes change with the step, so neighbouring frames get different
        // colours: step 0 is RGB(40, 90, 200) and step 1 is RGB(55, 90, 190).
        const TColor colour = RGB(static_cast<uint8_t>(40 + step * 15), 90, static_cast<uint8_t>(200 - step * 10));
        // When transparent, the background is filled with the key itself, so every pixel outside
        // the square is a transparent pixel.
        auto raster = MakeSpinnerRaster(size, step, transparent ? key : clWhite, colour);
        raster->SetTransparent(transparent);
        if (transparent)
            raster->SetTransparentColor(key);
        image->AddFrame(raster.get());
        // The frame just added is the last one, and it is found through Count after AddFrame.
        TGIFFrame& frame = *image->Frames(image->Count() - 1);
        if (transparent)
            frame.SetTransparentColor(key);
        frame.SetDisposalMethod(dmRestoreBackground);
        frame.SetAnimateInterval(interval);
        image->EncodeAllFrames();
    }
    // Transparency is set on the whole image once, after all frames are in.
    if (transparent)
        image->SetTransparent(true);
    return image;
}

std::vector<uint8_t> SaveBytes(TGIFImage& image)
{
    TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

const TGraphicControlExtension* GraphicControl(const TGIFFrame& frame)
{
    const TExtension* extension = LocateExtension(frame.Extensions(), etGraphic);
    // The pointer points into the frame's own extension record, so it lives only as long as that
    // frame's extension list.
    return extension != nullptr ? &extension->FExtRec.GCE : nullptr;
}

void ExpectGiflibAgrees(const std::vector<uint8_t>& bytes)
{
    const TGiflibImage theirs = GiflibDecode(bytes);
    TGIFImage ours;
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // The stream is rewound after writing; otherwise loading would start at the end of the bytes.
    stream.SetPosition(0);
    ours.LoadFromStream(stream);

    // This is an ASSERT so that the frame loop below never indexes past giflib's frame list.
    ASSERT_EQ(theirs.Frames.size(), static_cast<size_t>(ours.Count()));
    // giflib reports -1 when there is no loop block, so a non-looping image is mapped to -1 before
    // comparing.
    EXPECT_EQ(theirs.LoopCount, ours.Looping() ? ours.RepeatCount() : -1);
    for (int i = 0; i < ours.Count(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const TGiflibFrame& expected = theirs.Frames[i];
        TGIFFrame& frame = *ours.Frames(i);
        TBitmap& raster = frame.Bitmap();
        ASSERT_EQ(expected.Width, raster.Width());
        ASSERT_EQ(expected.Height, raster.Height());
        EXPECT_EQ(expected.Left, frame.Origin().X);
        EXPECT_EQ(expected.Top, frame.Origin().Y);
        // giflib keeps the delay in hundredths of a second and our model keeps milliseconds: a
        // delay of 7 compares with 70.
        EXPECT_EQ(expected.DelayTime * 10, frame.AnimateInterval());
        EXPECT_EQ(expected.Disposal, frame.DisposalMethod());
        const TGraphicControlExtension* control = GraphicControl(frame);
        EXPECT_EQ(expected.HasGraphicControl, control != nullptr);
        // Bit 0 of the packed fields is the transparency flag; without a control block, or with
        // the flag clear, the index counts as -1.
        const int transparentIndex =
            control != nullptr && (control->PackedFields & 1) ? control->TransparentColorIndex : -1;
        EXPECT_EQ(expected.TransparentIndex, transparentIndex);
        // Raw palette indices are compared, not colours, in giflib's row-major order of y * Width
        // + x; the first mismatch stops the frame.
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x)
                ASSERT_EQ(expected.Indices[static_cast<size_t>(y) * expected.Width + x], raster.RawPixel(x, y))
                    << "pixel " << x << ", " << y;
    }
}

} // namespace spinnaroo::test
