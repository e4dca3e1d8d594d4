#include "gif/GifImage.h"

#include "colour/ColorReduction.h"
#include "gif/FrameIndices.h"
#include "gif/GifFormat.h"
#include "lzw/Lzw.h"
#include "platform/BmpLayout.h"
#include "platform/Exceptions.h"
#include "platform/SideBySide.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_set>
#include <vector>

namespace spinnaroo {

void TGIFImage::EncodeAllFrames() { EncodePendingFrames(frRedecode); }

void TGIFImage::EncodeAllFramesWithoutRasters() { EncodePendingFrames(frRelease); }

void TGIFImage::IndexAllFrames() { EncodePendingFrames(frRelease, true); }

void TGIFImage::EncodePendingFrames(TFrameRasters rasters, bool indicesOnly)
{
    // A record shared by several frames is encoded once, from the first of
    // them. Frames awaiting compression are compressed from their indices
    // unless indices are all that is asked for.
    std::vector<TGIFFrame*> pending;
    std::vector<char> fromIndices; // awaiting compression, which the image knows of
    std::unordered_set<const TGIFItem*> records;
    for (const std::unique_ptr<TGIFFrame>& frame : FItems) {
        const bool awaiting = frame->FImage->FAwaitingData;
        if (!frame->FImage->HasImageData() && !(indicesOnly && awaiting) && records.insert(&*frame->FImage).second) {
            pending.push_back(frame.get());
            fromIndices.push_back(awaiting);
        }
    }
    // Frames compress on their own; only joining the image happens in order.
    // Progress reports stay on the caller's thread.
    std::vector<TBmpImage> dibs(pending.size());
    std::vector<std::exception_ptr> failures(pending.size());
    ForEachSideBySide(static_cast<int>(pending.size()), [&](int i) {
        try {
            TGIFFrame& frame = *pending[i];
            frame.FImage->FImageData.reset();
            if (fromIndices[i]) {
                frame.CompressPendingIndices();
                return;
            }
            dibs[i] = frame.ReduceFrame();
            if (!indicesOnly || !frame.AwaitCompression(dibs[i]))
                frame.CompressDib(dibs[i]);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    }, OnProgress ? 1 : CoresToUse());
    for (size_t i = 0; i < pending.size(); ++i) {
        TGIFFrame& frame = *pending[i];
        if (failures[i]) {
            // As if encoding had stopped here: no later frame is encoded.
            // Frames that awaited compression await it again.
            for (size_t later = i + 1; later < pending.size(); ++later) {
                if (fromIndices[later])
                    pending[later]->FImage->FImageData.reset();
                else
                    pending[later]->ForgetCompression();
            }
            std::rethrow_exception(failures[i]);
        }
        if (fromIndices[i]) {
            frame.FImage->FPendingIndices.reset();
            frame.FImage->FAwaitingData = false;
        } else
            frame.JoinImage();
        // A raster without a palette (as the frame builder draws it) is
        // replaced by the decoded result, so it shows what the file holds.
        if (rasters == frRedecode && frame.FBitmap && frame.FBitmap->Palette() == nullptr)
            frame.RedecodeBitmap(dibs[i]);
        dibs[i] = TBmpImage{};
    }
    for (const std::unique_ptr<TGIFFrame>& frame : FItems) {
        if (rasters == frRelease && frame->FImage->HasIndexedPixels())
            frame->FBitmap.reset();
        frame->SyncGraphicControl();
    }
}

void TGIFFrame::RedecodeBitmap(const TBmpImage& encodedDib)
{
    FBitmap.reset();
    // The encoder's own rows are what decoding its output gives back; with
    // nobody watching the decoder's progress they stand in for it.
    if (!FOwner->OnProgress && DibMatchesDecoding(encodedDib)) {
        RecreateBitmap();
        LoadBitmapFromBmp(encodedDib.View());
        return;
    }
    try {
        Bitmap();
    } catch (const EAbort&) {
        FBitmap.reset();
    }
}

TBmpImage TGIFFrame::ReduceFrame()
{
    if (!FBitmap || FBitmap->Empty())
        RaiseGifError(geNoData);
    TBmpImage dib;
    if (IsPalettedFormat(FBitmap->PixelFormat())) {
        dib.File = std::make_unique<TMemoryStream>();
        dib.Layout = FBitmap->WriteBmp(*dib.File);
    } else {
        const TColorReduction method = FGrayscale ? crGrayscale : DefaultColorReduction;
        dib = ReduceTo8BitImage(*FBitmap, method);
        if (method == crGrayscale)
            FGrayscale = true;
    }
    return dib;
}

void TGIFFrame::EncodeFromDib(const TBmpImage& dib)
{
    CompressDib(dib);
    JoinImage();
}

void TGIFFrame::TakeDibLayout(const TBmpImage& dib)
{
    const TBmpView view = dib.View();
    const BITMAPINFOHEADER& info = view.Info;
    int colors = 0;
    switch (info.biBitCount) {
    case 1: colors = 2; break;
    case 4: colors = 16; break;
    case 8: colors = 256; break;
    default: RaiseGifError(geEncodeError);
    }
    FInterlaced = false;
    TGIFItem& item = *FImage;
    PaletteToColorTable(item.FColorMap, view.Table, colors);
    item.FBitsPerPixel = static_cast<uint8_t>(BitsForColorCount(item.FColorMap.Count));
    item.FSize = TPoint{info.biWidth, info.biHeight};
    item.FPendingIndices.reset();
    item.FAwaitingData = false;
}

void TGIFFrame::CompressDib(const TBmpImage& dib)
{
    TakeDibLayout(dib);
    const TBmpView view = dib.View();
    TGIFItem& item = *FImage;
    if (item.FImageData)
        item.FImageData->SetSize(0);
    else
        item.FImageData = std::make_unique<TMemoryStream>();
    try {
        CompressImageData(*item.FImageData, view.Info, FInterlaced, FOwner->ProgressHandler(), view.Rows);
    } catch (const EAbort&) {
        ResetFrameData();
        throw;
    }
    item.FImageData->SetPosition(0);
}

void TGIFFrame::CompressPendingIndices()
{
    if (!FImage->FPendingIndices) // taken over by a reader that never gave data back
        RaiseGifError(geNoData);
    auto data = std::make_unique<TMemoryStream>();
    CompressImageData(*data, DecodingHeader(false), false, FOwner->ProgressHandler(),
                      FImage->FPendingIndices->DecoderRows());
    data->SetPosition(0);
    FImage->FImageData = std::move(data);
}

bool TGIFFrame::AwaitCompression(const TBmpImage& dib)
{
    TakeDibLayout(dib);
    // Progress reports come from decoding: with somebody watching, the frame decodes.
    if (FOwner->OnProgress || !DibMatchesDecoding(dib))
        return false;
    const BITMAPINFOHEADER info = DecodingHeader(true);
    auto indices = std::make_shared<TFrameIndices>(info.biWidth, info.biHeight, info.biBitCount, false, info.biHeight);
    // Both hold their rows bottom-up. Only the pixels are copied: the padding
    // after them stays 0, as decoding leaves it.
    const uint8_t* rows = dib.View().Rows;
    const int64_t stride = indices->Stride();
    for (int row = 0; row < info.biHeight; ++row)
        std::memcpy(indices->DecoderRows() + row * stride, rows + row * stride, static_cast<size_t>(info.biWidth));
    FImage->FPendingIndices = std::move(indices);
    FImage->FAwaitingData = true;
    return true;
}

void TGIFFrame::ForgetCompression()
{
    FImage = MakeShared<TGIFItem>();
    FInterlaced = false;
}

void TGIFFrame::JoinImage()
{
    const TGIFItem& item = *FImage;
    // The first frame encoded into an image without a global table supplies it;
    // the tables are never compared, so every later frame carries its own.
    FLocalColors = !FOwner->AdoptGlobalColorTable(item.FColorMap, item.FBitsPerPixel);
    FOwner->IncludeInScreen(FTopLeft, item.FSize);
}

void TGIFFrame::SyncGraphicControl()
{
    TExtension* control = LocateExtension(FExtensions.get(), etGraphic);
    const bool needed = FAnimateInterval > 0 || FTransparentColor != clNone || FDisposal != dmUndefined;
    if (control == nullptr && needed) {
        if (!FExtensions)
            FExtensions = std::make_unique<TExtensionList>();
        control = FExtensions->emplace_back(std::make_unique<TExtension>()).get();
        control->FExtType = etGraphic;
        control->FExtRec.GCE.BlockSize = kGraphicControlBlockSize;
    }
    if (control != nullptr) {
        TGraphicControlExtension& gce = control->FExtRec.GCE;
        gce.DelayTime = static_cast<uint16_t>(GifDelayOfMSec(FAnimateInterval));
        const int index = IndexOfColor(FImage->FColorMap, FTransparentColor);
        if (index >= 0) {
            gce.TransparentColorIndex = static_cast<uint8_t>(index);
            gce.PackedFields |= kTransparentColorFlag;
        } else {
            gce.PackedFields &= ~kTransparentColorFlag;
        }
        gce.PackedFields = WithDisposalField(gce.PackedFields, FDisposal);
    }
    if (FExtensions) {
        std::erase_if(*FExtensions, [](const std::unique_ptr<TExtension>& extension) {
            return extension && extension->FExtType == etComment &&
                   (!extension->FData || extension->FData->Count() == 0);
        });
        if (!FExtensions->empty())
            FOwner->RequireGif89a();
    }
}

} // namespace spinnaroo
