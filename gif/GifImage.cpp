/*
 * Holds a GIF as an ordered list of owned frames plus image-level settings. FImage is a
 * reference-counted TGIFData holding the global table, comment, aspect and bit depth; Assign
 * shares it between images, and DetachImageData copies it before a write when others hold it.
 * FFrameIndex picks the current frame (-1 for none), through which Width, Height, Palette, Empty
 * and AssignTo work. Setters return early on no change and otherwise end with Changed().
 * ResetImage brings everything back to the empty state that Assign(nullptr) and the Assign
 * branches for a frame or bitmap start from.
 */
#include "gif/GifImage.h"

#include "gif/GifFormat.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace spinnaroo {

TGIFImage::TGIFImage() : FImage(MakeShared<TGIFData>())
{
    TGraphic::SetTransparent(true);
    // The new image starts unmodified after the transparency setter.
    SetModified(false);
}

TGIFImage::~TGIFImage()
{
    // No notifications while the image is taken apart.
    OnChange = nullptr;
    FImage = TSharedRef<TGIFData>();
    FreeFrames();
}

void TGIFImage::Assign(TPersistent* source)
{
    if (source == this)
        return;
    // Clear() comes here: the image is emptied and still notifies.
    if (source == nullptr) {
        ResetImage();
        Changed();
    } else if (auto* image = dynamic_cast<TGIFImage*>(source)) {
        // The record is shared, not copied, so Equals holds between the two images afterwards.
        FImage = image->FImage;
        FVersion = image->FVersion;
        FBackgroundColor = image->FBackgroundColor;
        FRepeatCount = image->FRepeatCount;
        FLooping = image->FLooping;
        FCorrupted = image->FCorrupted;
        FStreamDamage = image->FStreamDamage;
        FreeFrames();
        for (const auto& sourceFrame : image->FItems) {
            auto frame = std::make_unique<TGIFFrame>(this);
            frame->Assign(sourceFrame.get());
            frame->FLocalColors = sourceFrame->FLocalColors;
            FItems.push_back(std::move(frame));
        }
        FScreenWidth = image->FScreenWidth;
        FScreenHeight = image->FScreenHeight;
        FFrameIndex = image->FFrameIndex;
        Changed();
    } else if (auto* frame = dynamic_cast<TGIFFrame*>(source)) {
        // The frame may be one of ours, which ResetImage lets go of: our old
        // frames and the image data the frame belongs to live until it is copied.
        const TSharedRef<TGIFData> frameData = frame->FOwner != nullptr ? frame->FOwner->FImage : TSharedRef<TGIFData>();
        const std::vector<std::unique_ptr<TGIFFrame>> oldFrames = std::exchange(FItems, {});
        ResetImage();
        // frameData is empty for a frame with no owner; the fresh record's defaults then stay.
        // Otherwise the owner's global table comes along, since a frame without local colours is
        // coloured by it.
        if (frameData) {
            FImage->FAspectRatio = frameData->FAspectRatio;
            FImage->FBitsPerPixel = frameData->FBitsPerPixel;
            FImage->FColorResBits = frameData->FColorResBits;
            FImage->FColorMap = frameData->FColorMap;
        }
        FItems.push_back(std::make_unique<TGIFFrame>(this));
        FFrameIndex = Count() - 1;
        FItems.back()->Assign(frame);
        if (FVersion == gvUnknown)
            FVersion = gv87a;
        Changed();
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        // The raster may be one of our frames', which ResetImage lets go of.
        const std::vector<std::unique_ptr<TGIFFrame>> oldFrames = std::exchange(FItems, {});
        ResetImage();
        AddFrame(bitmap);
        Changed();
    } else {
        TPersistent::Assign(source);
    }
}

void TGIFImage::AssignTo(TPersistent* dest)
{
    if (auto* image = dynamic_cast<TGIFImage*>(dest)) {
        image->Assign(this);
        return;
    }
    auto* graphic = dynamic_cast<TGraphic*>(dest);
    if (graphic == nullptr) {
        TPersistent::AssignTo(dest);
        return;
    }
    // With FFrameIndex at -1, CurrentBitmap falls back to frame 0.
    if (Empty())
        graphic->Assign(nullptr);
    else if (FFrameIndex < 0)
        graphic->Assign(&CurrentBitmap());
    else
        GetFrame(FFrameIndex)->AssignTo(graphic);
}

int TGIFImage::AddFrame(TGraphic* value)
{
    AppendFrame().Assign(value);
    return FFrameIndex;
}

int TGIFImage::AddFrame(std::unique_ptr<TBitmap> raster)
{
    AppendFrame().AdoptBitmap(std::move(raster));
    return FFrameIndex;
}

TGIFFrame& TGIFImage::AppendFrame()
{
    FItems.push_back(std::make_unique<TGIFFrame>(this));
    FFrameIndex = Count() - 1;
    // The first frame sets 87a and any second frame sets 89a; the version never drops back here.
    if (FVersion == gvUnknown)
        FVersion = gv87a;
    if (Count() > 1)
        FVersion = gv89a;
    return *FItems.back();
}

void TGIFImage::DeleteFrame(int index)
{
    CheckListIndex(index, Count());
    FItems.erase(FItems.begin() + index);
    // The screen is sized again from the remaining frames, so removing the widest frame shrinks
    // it.
    RecalcScreenSize();
    // Only one frame is removed, so one step back is enough: deleting the only frame takes the
    // index from 0 to -1.
    if (FFrameIndex >= Count())
        --FFrameIndex;
    Changed();
}

void TGIFImage::MoveFrame(int curIndex, int newIndex)
{
    CheckListIndex(curIndex, Count());
    CheckListIndex(newIndex, Count());
    // Both indices are checked against the count before the erase, and newIndex still fits the
    // shorter list. Moving 0 to 2 in [A,B,C] gives [B,C,A]; the moved frame becomes current.
    auto frame = std::move(FItems[curIndex]);
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, std::move(frame));
    FFrameIndex = newIndex;
    Changed();
}

TGIFFrame* TGIFImage::GetFrame(int index) const
{
    CheckListIndex(index, Count());
    return FItems[index].get();
}

bool TGIFImage::Equals(TGraphic* graphic)
{
    auto* image = dynamic_cast<TGIFImage*>(graphic);
    // Compares record identity only, not pixels: two images decoded from equal files are not
    // equal.
    return image != nullptr && image->FImage.Get() == FImage.Get();
}

bool TGIFImage::Empty()
{
    if (FItems.empty())
        return true;
    // With no current frame (-1), frame 0 stands in. A frame counts as empty only when it has
    // neither a raster nor indexed pixels.
    const TGIFFrame& frame = *FItems[std::max(FFrameIndex, 0)];
    if (frame.FBitmap)
        return false;
    return !frame.FImage->HasIndexedPixels();
}

int TGIFImage::Width()
{
    if (Empty() || FFrameIndex < 0 || FFrameIndex >= Count())
        return 0;
    // The current frame's own size, which may decode its raster; the logical screen size is
    // ScreenWidth.
    return FItems[FFrameIndex]->Bitmap().Width();
}

int TGIFImage::Height()
{
    if (Empty() || FFrameIndex < 0 || FFrameIndex >= Count())
        return 0;
    return FItems[FFrameIndex]->Bitmap().Height();
}

void TGIFImage::SetWidth(int) { RaiseGifError(geCannotResize); }

void TGIFImage::SetHeight(int) { RaiseGifError(geCannotResize); }

HPALETTE TGIFImage::Palette()
{
    if (FItems.empty())
        return nullptr;
    return CurrentBitmap().Palette();
}

bool TGIFImage::Transparent()
{
    // Both the graphic's flag and at least one frame with a transparent colour are needed.
    return TGraphic::Transparent() &&
           std::any_of(FItems.begin(), FItems.end(),
                       [](const auto& frame) { return frame->FTransparentColor != clNone; });
}

void TGIFImage::SetBackgroundColor(TColor value)
{
    if (value == FBackgroundColor)
        return;
    FBackgroundColor = value;
    Changed();
}

void TGIFImage::SetComment(const TStringList& value)
{
    const TStringList lines = value; // `value` may be the shared list about to be detached
    // Images sharing the record keep their comment.
    DetachImageData();
    FImage->FComment.Assign(lines);
}

bool TGIFImage::Corrupted() const
{
    return FCorrupted || std::any_of(FItems.begin(), FItems.end(),
                                     [](const auto& frame) { return frame->FCorrupted; });
}

void TGIFImage::SetFrameIndex(int value)
{
    // Clamped to [-1, Count-1]: 5 with three frames gives 2, and any value on an empty list gives
    // -1.
    const int index = std::min(Count() - 1, std::max(-1, value));
    if (index == FFrameIndex)
        return;
    FFrameIndex = index;
    SetPaletteModified(true);
    Changed();
}

void TGIFImage::SetLooping(bool value)
{
    if (value == FLooping)
        return;
    FLooping = value;
    Changed();
}

TPixelFormat TGIFImage::PixelFormat()
{
    if (Empty())
        return pfDevice;
    // Frames with data and no local table use the global table, so they add nothing to this start;
    // frames without data count their raster's format.
    TPixelFormat format = ColorCountPixelFormat(FImage->FColorMap.Count);
    for (const auto& frame : FItems) {
        if (!frame->FImage->HasImageData()) {
            if (frame->FBitmap)
                format = std::max(format, frame->FBitmap->PixelFormat());
        } else if (frame->FLocalColors) {
            format = std::max(format, ColorCountPixelFormat(frame->FImage->FColorMap.Count));
        }
    }
    return format;
}

void TGIFImage::SetRepeatCount(uint16_t value)
{
    // Clamping comes before the comparison, so any value above the cap is no change once the count
    // is at the cap.
    value = std::min(value, kMaxRepeatCount);
    if (value == FRepeatCount)
        return;
    FRepeatCount = value;
    Changed();
}

int TGIFImage::ScreenWidth() { return Empty() ? 0 : FScreenWidth; }

int TGIFImage::ScreenHeight() { return Empty() ? 0 : FScreenHeight; }

TColor TGIFImage::TransparentColor() const
{
    if (FItems.empty() || FFrameIndex < 0)
        return clNone;
    return GetFrame(FFrameIndex)->FTransparentColor;
}

void TGIFImage::ResetImage()
{
    // A fresh record is made rather than the shared one being cleared, so other images holding it
    // keep their data.
    FImage = MakeShared<TGIFData>();
    FreeFrames();
    FCorrupted = false;
    FStreamDamage.clear();
    FFramesRead = 0;
    FLastFrameCutShort = false;
    FFrameIndex = -1;
    FBackgroundColor = clNone;
    FRepeatCount = 1;
    FLooping = false;
    FVersion = gvUnknown;
}

void TGIFImage::FreeFrames() { FItems.clear(); }

void TGIFImage::DetachImageData()
{
    // FImage is empty only after the destructor has released it.
    if (!FImage) {
        ResetImage();
        return;
    }
    // A sole owner writes in place.
    if (FImage->RefCount() < 2)
        return;
    // Only the image-level fields are copied; frames keep their own records.
    auto copy = MakeShared<TGIFData>();
    copy->FComment.Assign(FImage->FComment);
    copy->FAspectRatio = FImage->FAspectRatio;
    copy->FBitsPerPixel = FImage->FBitsPerPixel;
    copy->FColorResBits = FImage->FColorResBits;
    copy->FColorMap = FImage->FColorMap;
    FImage = std::move(copy);
}

void TGIFImage::IncludeInScreen(const TPoint& origin, const TPoint& size)
{
    // The sum is taken in 64 bits and then cut to 16 bits, so 65000 + 1000 gives 464.
    FScreenWidth = static_cast<uint16_t>(std::max<int64_t>(FScreenWidth, int64_t{size.X} + origin.X));
    FScreenHeight = static_cast<uint16_t>(std::max<int64_t>(FScreenHeight, int64_t{size.Y} + origin.Y));
}

bool TGIFImage::AdoptGlobalColorTable(const TGIFColorTable& table, uint8_t bitsPerPixel)
{
    // The first table taken stays; later frames' tables are refused.
    if (FImage->FColorMap.Count != 0)
        return false;
    FImage->FColorMap = table;
    FImage->FBitsPerPixel = bitsPerPixel;
    return true;
}

void TGIFImage::RecalcScreenSize()
{
    // With no frames the screen becomes 0 x 0.
    int64_t width = 0;
    int64_t height = 0;
    for (const auto& frame : FItems) {
        // Each step keeps 16 bits, as the fields do.
        width = static_cast<uint16_t>(std::max<int64_t>(width, int64_t{frame->Width()} + frame->FTopLeft.X));
        height = static_cast<uint16_t>(std::max<int64_t>(height, int64_t{frame->Height()} + frame->FTopLeft.Y));
    }
    FScreenWidth = static_cast<uint16_t>(width);
    FScreenHeight = static_cast<uint16_t>(height);
}

TBitmap& TGIFImage::CurrentBitmap()
{
    // Assigning an empty bitmap goes through ResetImage and AddFrame, leaving exactly one frame,
    // which is current.
    if (FItems.empty()) {
        FFrameIndex = 0;
        TBitmap empty;
        Assign(&empty);
        return GetFrame(FFrameIndex)->Bitmap();
    }
    // An out-of-range index or -1 falls back to frame 0.
    const int index = FFrameIndex >= 0 && FFrameIndex < Count() ? FFrameIndex : 0;
    return FItems[index]->Bitmap();
}

void TGIFImage::ReportProgress(TProgressStage stage, int percent, const std::string& message)
{
    Progress(stage, percent, false, TRect{}, message);
}

TProgressCallback TGIFImage::ProgressHandler()
{
    // With nobody listening the codecs take their paths without progress calls.
    if (!OnProgress)
        return {};
    // The callback holds `this` and must not outlive the image.
    return [this](TProgressStage stage, int percent, const std::string& message) {
        ReportProgress(stage, percent, message);
    };
}

void TGIFImage::SetGlobalColors(const TGIFColorTable& table)
{
    // Images sharing the old record keep their table: their frames are coloured by it.
    DetachImageData();
    FImage->FColorMap = table;
    // The bit depth follows the table's count, not the count's old depth.
    FImage->FBitsPerPixel = static_cast<uint8_t>(BitsForColorCount(table.Count));
    // The current palette changes with the table, so it is marked for realisation before
    // notifying.
    SetPaletteModified(true);
    Changed();
}

} // namespace spinnaroo
