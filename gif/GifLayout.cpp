// Placing encoded data made elsewhere (the layout optimiser) into the model.
#include "gif/GifImage.h"

namespace spinnaroo {

namespace {

// Smallest b >= 1 with 2^b >= the table's Count.
uint8_t TableBits(const TGIFColorTable& table)
{
    uint8_t bits = 1;
    while ((1 << bits) < table.Count)
        ++bits;
    return bits;
}

} // namespace

void TGIFImage::SetGlobalColors(const TGIFColorTable& table)
{
    // Images sharing the old record keep their table: their frames are coloured by it.
    DetachImageData();
    FImage->FColorMap = table;
    FImage->FBitsPerPixel = TableBits(table);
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
    item.FColorMap = localColors != nullptr ? *localColors : FOwner->FImage->FColorMap;
    item.FBitsPerPixel = TableBits(item.FColorMap);
    FLocalColors = localColors != nullptr;
    FInterlaced = false;
    FCorrupted = false;
    FTopLeft = origin;
    FBitmap.reset();
    FOwner->Changed();
}

} // namespace spinnaroo
