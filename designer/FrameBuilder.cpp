// CreateGif: one revolution of the chosen pattern, one encoded frame per
// rotation step.
#include "designer/SmoothFrame.h"
#include "designer/SpinnerDesigner.h"

#include "gif/GifImage.h"
#include "gif/LayoutOptimizer.h"
#include "platform/Bitmap.h"

namespace spinnaroo {

namespace {

// Every pixel is set, so nothing of the previous frame survives.
void ClearRaster(TBitmap& raster, const TOrvoGifSettings& settings)
{
    TBrush& brush = raster.Canvas().Brush();
    if (settings.Tran) {
        raster.SetTransparent(true);
        raster.SetTransparentColor(settings.TranCol);
        brush.SetColor(settings.TranCol);
    } else {
        raster.SetTransparent(false);
        brush.SetColor(settings.Back);
    }
    brush.SetStyle(bsSolid);
    raster.Canvas().FillRect(Rect(0, 0, raster.Width(), raster.Height()));
}

} // namespace

std::unique_ptr<TGIFImage> TSpinnerDesigner::CreateGif(bool IsPreview)
{
    ReadSettings();
    if (IsPreview)
        gs.Size = 64;
    auto image = std::make_unique<TGIFImage>();
    TBitmap raster; // true colour: the encoder finds the key colour by exact comparison
    image->SetRepeatCount(0);
    image->SetLooping(true);
    raster.SetWidth(gs.Size);
    raster.SetHeight(gs.Size);
    const int elementCount = ElementCount(gs.Deg, gs.Pattern);
    const int frameCount = (360 + gs.Deg - 1) / gs.Deg;
    for (int angle = 0; angle < 360; angle += gs.Deg) {
        if (gs.Smooth) {
            PaintSmoothFrame(raster, gs, angle - 90, elementCount);
        } else {
            ClearRaster(raster, gs);
            PaintPattern(raster, gs, angle - 90, elementCount);
        }
        image->AddFrame(&raster);
        TGIFFrame& frame = *image->Frames(image->Count() - 1);
        if (gs.Tran)
            frame.SetTransparentColor(gs.TranCol);
        frame.SetDisposalMethod(dmRestoreBackground);
        frame.SetAnimateInterval(static_cast<uint16_t>(gs.MSec));
        // Only the frame just added is still unencoded.
        if (FKeepFrameRasters)
            image->EncodeAllFrames();
        else
            image->EncodeAllFramesWithoutRasters();
        FrameDone(image->Count(), frameCount);
    }
    if (gs.Tran)
        image->SetTransparent(true);
    // The preview composes the frames anyway: only what is saved is worth the work.
    if (gs.Optimize && !IsPreview)
        OptimizeLayout(*image);
    return image;
}

} // namespace spinnaroo
