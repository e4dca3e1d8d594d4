/*
 * Draws the current frame and turns frames grey. DecodeAllFrames forces every raster and, on an
 * abort, drops the failing frame and all after it. Grayscale greys each frame, then the global
 * table, keeping the background and transparent colours on their greyed entries.
 */
#include "gif/GifImage.h"

#include "colour/ColorReduction.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"

#include <algorithm>

namespace spinnaroo {

void TGIFFrame::Draw(TCanvas& canvas, const TRect& rect, bool transparent)
{
    TBitmap& raster = Bitmap();
    if (transparent && FTransparentColor != clNone)
        TransparentStretchDraw(canvas, rect, raster, Rect(0, 0, raster.Width(), raster.Height()),
                               FTransparentColor);
    else
        canvas.StretchDraw(rect, raster);
}

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect)
{
    if (FFrameIndex >= 0)
        GetFrame(FFrameIndex)->Draw(canvas, rect, Transparent());
}

void TGIFImage::DecodeAllFrames()
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        try {
            FItems[i]->Bitmap();
        } catch (const EAbort&) {
            // Erasing from i removes the failing frame as well, so Count() becomes i.
            FItems.erase(FItems.begin() + i, FItems.end());
            FCorrupted = true;
            // The current frame may have been among those dropped.
            FFrameIndex = std::min(FFrameIndex, Count() - 1);
            return;
        }
    }
}

void TGIFImage::Grayscale(bool forceEncoding)
{
    if (FItems.empty())
        RaiseGifError(geNoData);
    for (const auto& frame : FItems)
        frame->MakeGrayscale(forceEncoding);
    if (FBackgroundColor != clNone) {
        TGIFColorTable& global = FImage->FColorMap;
        if (global.Count < 1) {
            SetBackgroundColor(GrayOfColor(FBackgroundColor));
        } else {
            // The index is found before greying so that the background follows its own entry; a
            // colour missing from the table is greyed directly.
            const int index = IndexOfColor(global, FBackgroundColor);
            GrayColorTable(global);
            SetBackgroundColor(index >= 0 ? GifEntryToColor(global.Colors[index])
                                          : GrayOfColor(FBackgroundColor));
        }
    }
    SetPaletteModified(true);
    Changed();
}

void TGIFFrame::MakeGrayscale(bool forceEncoding)
{
    // Nothing to do when the frame is already grey, or has neither a raster nor encoded data.
    if (FGrayscale || (!FBitmap && !FImage->FImageData))
        return;
    TGIFItem& item = *FImage;
    // With encoded data and a table of its own, greying the table is enough. The raster is dropped
    // and decoded again, and an abort leaves it unbuilt. A transparent colour not in the table
    // becomes clNone.
    if (item.FImageData && item.FColorMap.Count != 0) {
        FBitmap.reset();
        const int index = IndexOfColor(item.FColorMap, FTransparentColor);
        GrayColorTable(item.FColorMap);
        SetTransparentColor(index >= 0 ? GifEntryToColor(item.FColorMap.Colors[index]) : clNone);
        FGrayscale = true;
        try {
            Bitmap();
        } catch (const EAbort&) {
        }
        return;
    }
    // Otherwise the raster is reduced to 8-bit grey and the frame gets a fresh record, encoded
    // from the grey image only when forceEncoding is set.
    const TBmpImage grey = ReduceTo8BitImage(Bitmap(), crGrayscale);
    FImage = MakeShared<TGIFItem>();
    if (forceEncoding)
        EncodeFromDib(grey);
    FGrayscale = true;
    if (FTransparentColor != clNone)
        SetTransparentColor(GrayOfColor(FTransparentColor));
    FBitmap->LoadFromBmp(grey.View());
}

} // namespace spinnaroo
