// Placing encoded data made elsewhere (the layout optimiser) into the model.
#include "gif/GifFormat.h"
#include "gif/GifImage.h"

namespace spinnaroo {

void TGIFImage::SetGlobalColors(const TGIFColorTable& table)
{
    // Images sharing the old record keep their table: their frames are coloured by it.
    DetachImageData();
    FImage->FColorMap = table;
    FImage->FBitsPerPixel = static_cast<uint8_t>(BitsForColorCount(table.Count));
    SetPaletteModified(true);
    Changed();
}

void TGIFFrame::SetImageData(const TPoint& origin, const TPoint& size,
                             const TGIFColorTable* localColors, std::unique_ptr<TMemoryStream> data)
{
    // A new record: frames sharing the old one keep their picture.
    FImage = MakeShared<TGIFItem>();
    TGIFItem& item = *FImage;
    item.FImageData = std::move(data);
    item.FImageData->SetPosition(0);
    item.FSize = size;
    item.FColorMap = localColors != nullptr ? *localColors : FOwner->Data().FColorMap;
    item.FBitsPerPixel = static_cast<uint8_t>(BitsForColorCount(item.FColorMap.Count));
    FLocalColors = localColors != nullptr;
    FInterlaced = false;
    FCorrupted = false;
    FTopLeft = origin;
    FBitmap.reset();
    FOwner->FrameChanged();
}

} // namespace spinnaroo
