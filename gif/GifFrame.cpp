/*
 * Implements one frame of a GIF image. The encoded pixels live in a TGIFItem record that frames
 * can share. Placement, timing, transparency and comment blocks are kept on the frame itself. A
 * TBitmap raster is decoded from the record when first asked for and then cached. Each setter
 * stores the value, asks the owner for GIF89a when the value needs a graphic control extension,
 * and reports the change. The setters use FOwner without a null check, so a frame needs an owner
 * before they are called. Assign copies from another frame (sharing its record), from an image's
 * current frame, or from any graphic by drawing it into a new raster.
 */
#include "gif/GifImage.h"

#include "gif/GifFormat.h"
#include "platform/Exceptions.h"

#include <algorithm>

namespace spinnaroo {

// A new frame starts with an empty record of its own and no raster.
TGIFFrame::TGIFFrame(TGIFImage* owner) : FOwner(owner), FImage(MakeShared<TGIFItem>()) {}

TGIFFrame::~TGIFFrame() = default;

void TGIFFrame::Assign(TPersistent* source)
{
    if (source == this)
        return;
    if (source == nullptr) {
        // A null source empties the frame.
        ResetFrameData();
        FBitmap.reset();
    } else if (auto* frame = dynamic_cast<TGIFFrame*>(source)) {
        // The record is shared with the source frame, not copied.
        FImage = frame->FImage;
        // A frame from another image is marked as using local colours, because the global table it
        // used is not this image's table.
        FLocalColors = frame->FOwner == FOwner ? frame->FLocalColors : true;
        FTopLeft = frame->FTopLeft;
        FInterlaced = frame->FInterlaced;
        if (frame->FBitmap) {
            RecreateBitmap();
            FBitmap->Assign(frame->FBitmap.get());
        } else {
            // The raster is a cache of the encoded data: an old one would show
            // the previous picture.
            FBitmap.reset();
        }
        FTransparentColor = frame->FTransparentColor;
        FAnimateInterval = frame->FAnimateInterval;
        FDisposal = frame->FDisposal;
        FGrayscale = frame->FGrayscale;
        FCorrupted = frame->FCorrupted;
        FDamage = frame->FDamage;
        // The comment is copied only when the source has a non-empty one; otherwise this frame
        // keeps its own.
        if (const TStringList* lines = frame->CommentLines(false); lines != nullptr && lines->Count() > 0)
            SetComment(*lines);
    } else if (auto* image = dynamic_cast<TGIFImage*>(source)) {
        if (image->Count() == 0) {
            Assign(nullptr);
            return;
        }
        // A frame index of -1 (no current frame) falls back to frame 0.
        Assign(image->GetFrame(std::max(image->FrameIndex(), 0)));
        return;
    } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        if (graphic->Empty()) {
            Assign(nullptr);
            return;
        }
        AssignFromGraphic(*graphic);
    } else {
        TPersistent::Assign(source);
    }
    // The frame's size or origin may have changed, so the owner's screen is recomputed. The image
    // branch returns earlier because its recursive Assign already did this.
    if (FOwner != nullptr)
        FOwner->RecalcScreenSize();
}

void TGIFFrame::AdoptBitmap(std::unique_ptr<TBitmap> raster)
{
    ResetFrameData();
    FBitmap.reset();
    // A null or empty raster leaves the frame empty.
    if (raster && !raster->Empty()) {
        if (raster->Transparent())
            FTransparentColor = raster->TransparentColor();
        FBitmap = std::move(raster);
    }
    if (FOwner != nullptr)
        FOwner->RecalcScreenSize();
}

void TGIFFrame::AssignFromGraphic(TGraphic& graphic)
{
    ResetFrameData();
    RecreateBitmap();
    // If the bitmap cannot take the graphic directly, the graphic is drawn over a fuchsia fill of
    // the same size.
    try {
        FBitmap->Assign(&graphic);
    } catch (const Exception&) {
        TCanvas& canvas = FBitmap->Canvas();
        canvas.Brush().SetColor(clFuchsia);
        FBitmap->SetSize(graphic.Width(), graphic.Height());
        canvas.FillRect(Rect(0, 0, FBitmap->Width(), FBitmap->Height()));
        canvas.Draw(0, 0, graphic);
    }
    auto* bitmap = dynamic_cast<TBitmap*>(&graphic);
    if (bitmap != nullptr)
        FBitmap->SetMonochrome(bitmap->Monochrome());
    if (graphic.Transparent()) {
        // For a transparent graphic that is not a bitmap, the transparent colour is the palette
        // colour nearest the brush colour, which is fuchsia when the fallback drew the picture.
        FTransparentColor = bitmap != nullptr
                                ? bitmap->TransparentColor()
                                : GetNearestColor(ColorToRGB(FBitmap->Canvas().Brush().Color()));
    }
}

void TGIFFrame::AssignTo(TPersistent* dest)
{
    // Frames and images are filled by their own Assign from this frame.
    if (dynamic_cast<TGIFFrame*>(dest) != nullptr || dynamic_cast<TGIFImage*>(dest) != nullptr) {
        dest->Assign(this);
        return;
    }
    auto* graphic = dynamic_cast<TGraphic*>(dest);
    if (graphic == nullptr) {
        TPersistent::AssignTo(dest);
        return;
    }
    // Bitmap() decodes the encoded data if no raster is cached yet.
    graphic->Assign(&Bitmap());
    // Transparency is carried over only to bitmaps, and only when the frame has a transparent
    // colour.
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic); bitmap != nullptr && FTransparentColor != clNone) {
        bitmap->SetTransparentColor(GetNearestColor(ColorToRGB(FTransparentColor)));
        bitmap->SetTransparent(true);
    }
}

void TGIFFrame::SetAnimateInterval(uint16_t value)
{
    if (value == FAnimateInterval)
        return;
    FAnimateInterval = value;
    // Only a non-zero delay needs GIF89a; a zero delay leaves the version as it is.
    if (value > 0)
        FOwner->RequireGif89a();
    FOwner->FrameChanged();
}

void TGIFFrame::SetDisposalMethod(TDisposalMethod value)
{
    if (value == FDisposal)
        return;
    FDisposal = value;
    if (value != dmUndefined)
        FOwner->RequireGif89a();
    FOwner->FrameChanged();
}

void TGIFFrame::SetTransparentColor(TColor value)
{
    if (value == FTransparentColor)
        return;
    FTransparentColor = value;
    if (value != clNone)
        FOwner->RequireGif89a();
    FOwner->FrameChanged();
}

void TGIFFrame::SetOrigin(const TPoint& value)
{
    if (value == FTopLeft)
        return;
    FTopLeft = value;
    // The screen grows to contain the frame at its new origin, using the record's size, so nothing
    // is decoded.
    FOwner->IncludeInScreen(value, FImage->FSize);
    FOwner->FrameChanged();
}

int TGIFFrame::ColorCount() const
{
    // The record's colour map comes first, then the raster's palette; a frame with neither counts
    // 0 colours.
    if (FImage->FColorMap.Count != 0)
        return FImage->FColorMap.Count;
    if (FBitmap && FBitmap->Palette() != nullptr)
        return static_cast<int>(FBitmap->Palette()->size());
    return 0;
}

TStringList& TGIFFrame::Comment() { return *CommentLines(true); }

void TGIFFrame::SetComment(const TStringList& value)
{
    const TStringList lines = value; // `value` may be the list about to be replaced
    CommentLines(true)->Assign(lines);
}

int TGIFFrame::Width()
{
    // A frame with no raster, no data and no pending data reports 0 without decoding anything.
    if (!FBitmap && !FImage->FImageData && !FImage->FAwaitingData)
        return 0;
    return KnowsSizeUndecoded() ? FImage->FSize.X : Bitmap().Width();
}

int TGIFFrame::Height()
{
    if (!FBitmap && !FImage->FImageData && !FImage->FAwaitingData)
        return 0;
    return KnowsSizeUndecoded() ? FImage->FSize.Y : Bitmap().Height();
}

// Decoding encoded data gives a raster of the size the data declares; asking
// for the size need not decode it.
bool TGIFFrame::KnowsSizeUndecoded() const
{
    return (!FBitmap || FBitmap->Empty()) && FImage->HasIndexedPixels() && FImage->FSize.X > 0 &&
           FImage->FSize.Y > 0;
}

TPoint TGIFFrame::Size() const
{
    if (FBitmap && !FBitmap->Empty())
        return TPoint{FBitmap->Width(), FBitmap->Height()};
    if (FImage->HasIndexedPixels())
        return FImage->FSize;
    return TPoint{};
}

TBitmap& TGIFFrame::Bitmap()
{
    if (FBitmap && !FBitmap->Empty())
        return *FBitmap;
    // An empty or missing raster is replaced by a new one, which stays empty when there is no
    // image data to decode.
    RecreateBitmap();
    if (!FImage->HasImageData())
        return *FBitmap;
    DecodeRaster();
    return *FBitmap;
}

void TGIFFrame::LoadBitmapFromBmp(const TBmpView& bmp)
{
    FBitmap->LoadFromBmp(bmp);
    // Rasters that are not monochrome are switched to a device-dependent handle.
    if (!FBitmap->Monochrome())
        FBitmap->SetHandleType(bmDDB);
}

void TGIFFrame::ResetFrameData()
{
    // A fresh record replaces the old one instead of clearing it, so frames sharing the old record
    // keep their picture.
    FImage = MakeShared<TGIFItem>();
    FGrayscale = false;
    FCorrupted = false;
    FDamage = fdNone;
    FInterlaced = false;
    FLocalColors = false;
    FTransparentColor = clNone;
    FTopLeft = TPoint{};
    FAnimateInterval = 0;
    FDisposal = dmUndefined;
}

void TGIFFrame::RecreateBitmap() { FBitmap = std::make_unique<TBitmap>(); }

TStringList* TGIFFrame::CommentLines(bool createIfMissing)
{
    // Comments are read from and written to the last comment extension in the list.
    TExtension* extension = LocateExtension(FExtensions.get(), etComment);
    if (extension == nullptr) {
        if (!createIfMissing)
            return nullptr;
        if (!FExtensions)
            FExtensions = std::make_unique<TExtensionList>();
        // The new comment block is appended at the end, so the next LocateExtension finds it.
        extension = FExtensions->emplace_back(std::make_unique<TExtension>()).get();
        extension->FExtType = etComment;
    }
    // An existing comment extension without data gets a list only when creation is asked for.
    if (!extension->FData) {
        if (!createIfMissing)
            return nullptr;
        extension->FData = std::make_unique<TStringList>();
    }
    return extension->FData.get();
}

void TGIFFrame::SetImageData(const TPoint& origin, const TPoint& size,
                             const TGIFColorTable* localColors, std::unique_ptr<TMemoryStream> data)
{
    // A new record: frames sharing the old one keep their picture.
    FImage = MakeShared<TGIFItem>();
    TGIFItem& item = *FImage;
    item.FImageData = std::move(data);
    // Rewound so that decoding reads the data from its first byte.
    item.FImageData->SetPosition(0);
    item.FSize = size;
    // Without a local table, the image's global table as it stands now is copied into the record.
    item.FColorMap = localColors != nullptr ? *localColors : FOwner->Data().FColorMap;
    // For example, 256 colours give 8 bits, 16 give 4, and 2 or fewer give 1.
    item.FBitsPerPixel = static_cast<uint8_t>(BitsForColorCount(item.FColorMap.Count));
    FLocalColors = localColors != nullptr;
    FInterlaced = false;
    FCorrupted = false;
    FTopLeft = origin;
    // The cached raster is dropped, so the next call to Bitmap() decodes the new data.
    FBitmap.reset();
    FOwner->FrameChanged();
}

} // namespace spinnaroo
