// CreateGif: one revolution of the chosen pattern, one encoded frame per
// rotation step.
#include "designer/ElementSizes.h"
#include "designer/FrameShapes.h"
#include "designer/SmoothFrame.h"
#include "designer/SpinnerDesigner.h"

#include "gif/GifImage.h"
#include "optimizer/LayoutOptimizer.h"
#include "platform/Bitmap.h"
#include "platform/SideBySide.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// One frame per core, as long as their rasters, 8-bit images and encodings
// together stay within a modest working set; one frame at a time beyond.
int FramesBuiltTogether(int size, int frameCount)
{
    constexpr int64_t kWorkingBytes = int64_t{48} << 20;
    constexpr int64_t kBytesPerPixel = 4 + 1 + 1;
    const int64_t frameBytes = std::max<int64_t>(int64_t{size} * size * kBytesPerPixel, 1);
    const int64_t fitting = std::max<int64_t>(kWorkingBytes / frameBytes, 1);
    return static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(fitting, CoresToUse()), 1, frameCount));
}

} // namespace

std::unique_ptr<TGIFImage> TSpinnerDesigner::CreateGif(bool IsPreview)
{
    ReadSettings();
    if (IsPreview)
        gs.Size = 64;
    // The preview composes the frames anyway: only what is saved is worth the work.
    if (gs.Optimize && !IsPreview) {
        // The optimiser writes each frame's data itself, so the frames keep
        // their indices uncompressed for it.
        std::unique_ptr<TGIFImage> image = BuildFrames(TFrameData::IndicesOnly);
        if (OptimizeLayout(*image))
            return image;
        // Where the optimised layout cannot hold the colours, the frames have
        // given their indices up: the plain layout is built afresh.
    }
    return BuildFrames(FKeepFrameRasters ? TFrameData::DecodedRaster : TFrameData::EncodedOnly);
}

std::unique_ptr<TGIFImage> TSpinnerDesigner::BuildFrames(TFrameData Data)
{
    auto image = std::make_unique<TGIFImage>();
    image->SetRepeatCount(0);
    image->SetLooping(true);
    const std::vector<TFramePlace> places = FrameSchedule(gs);
    const int frameCount = static_cast<int>(places.size());
    // Frames are painted and encoded side by side, a few at a time, and the
    // image takes them in order.
    const int together = FramesBuiltTogether(gs.Size, frameCount);
    std::vector<std::unique_ptr<TBitmap>> rasters(static_cast<size_t>(together));
    for (int first = 0; first < frameCount; first += together) {
        const int count = std::min(together, frameCount - first);
        ForEachSideBySide(count, [&](int i) {
            // True colour: the encoder finds the key colour by exact comparison.
            auto raster = std::make_unique<TBitmap>(gs.Size, gs.Size);
            PaintFrame(*raster, places[static_cast<size_t>(first + i)]);
            rasters[static_cast<size_t>(i)] = std::move(raster);
        });
        for (int i = 0; i < count; ++i) {
            image->AddFrame(std::move(rasters[static_cast<size_t>(i)]));
            TGIFFrame& frame = *image->Frames(image->Count() - 1);
            if (gs.Tran)
                frame.SetTransparentColor(gs.TranCol);
            frame.SetDisposalMethod(dmRestoreBackground);
            frame.SetAnimateInterval(static_cast<uint16_t>(gs.MSec));
        }
        // Only the frames just added are still unencoded.
        switch (Data) {
        case TFrameData::DecodedRaster: image->EncodeAllFrames(); break;
        case TFrameData::EncodedOnly: image->EncodeAllFramesWithoutRasters(); break;
        case TFrameData::IndicesOnly: image->IndexAllFrames(); break;
        }
        for (int i = 1; i <= count; ++i)
            FrameDone(first + i, frameCount);
    }
    if (gs.Tran)
        image->SetTransparent(true);
    return image;
}

void TSpinnerDesigner::PaintFrame(TBitmap& Raster, const TFramePlace& Place)
{
    if (gs.Smooth) {
        PaintSmoothFrame(Raster, gs, FrameShapes(gs, Place));
    } else if (PaintersDraw(gs)) {
        ClearRaster(Raster, gs);
        // The painters' rotations start at whole degrees.
        PaintPattern(Raster, gs, static_cast<int>(Place.StartDeg), Place.ElementCount);
    } else {
        PaintHardFrame(Raster, gs, FrameShapes(gs, Place));
    }
}

} // namespace spinnaroo
