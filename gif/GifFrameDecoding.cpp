#include "gif/GifImage.h"

#include "gif/GifLimits.h"
#include "lzw/Lzw.h"
#include "platform/Dib.h"
#include "platform/Exceptions.h"

#include <cstring>

namespace spinnaroo {

const bool TolerateDamagedData = true;

namespace {

// The device-independent bit count that holds pixels of `bitsPerPixel` bits.
int DibBitCount(int bitsPerPixel)
{
    if (bitsPerPixel == 1)
        return 1;
    if (bitsPerPixel >= 2 && bitsPerPixel <= 4)
        return 4;
    if (bitsPerPixel >= 5 && bitsPerPixel <= 8)
        return 8;
    RaiseGifError(SGifWrongColorCount);
}

} // namespace

void TGIFFrame::BuildDibStream(TMemoryStream& stream)
{
    const TGIFItem& item = *FImage;
    const int bits = DibBitCount(item.FBitsPerPixel);
    const int paletteEntries = 1 << bits;

    BITMAPINFOHEADER info;
    info.biWidth = item.FSize.X;
    info.biHeight = item.FSize.Y;
    info.biBitCount = static_cast<uint16_t>(bits);
    const int64_t rowsSize = DibRowStride(info.biWidth, bits) * int64_t{info.biHeight};
    const int64_t offBits = int64_t{sizeof(BITMAPFILEHEADER)} + sizeof(BITMAPINFOHEADER) +
                            int64_t{sizeof(RGBQUAD)} * paletteEntries;
    if (info.biWidth < 0 || info.biHeight < 0)
        RaiseGifError(SGifCorruptData);
    CheckFrameSize(info.biWidth, info.biHeight);
    info.biSizeImage = static_cast<uint32_t>(rowsSize);

    BITMAPFILEHEADER file;
    file.bfOffBits = static_cast<uint32_t>(offBits);
    file.bfSize = static_cast<uint32_t>(offBits + rowsSize);

    RGBQUAD palette[256];
    ColorTableToPalette(item.FColorMap, palette);

    stream.SetSize(0);
    stream.SetPosition(0);
    stream.WriteBuffer(&file, sizeof file);
    stream.WriteBuffer(&info, sizeof info);
    stream.WriteBuffer(palette, int64_t{sizeof(RGBQUAD)} * paletteEntries);
    // The pixel rows start zero-filled: what damaged data leaves undecoded stays entry 0.
    stream.SetSize(offBits + rowsSize);

    TMemoryStream& data = *FImage->FImageData;
    data.SetPosition(0);
    bool damaged = false;
    DecompressImageData(data, info, FInterlaced, FOwner->ProgressHandler(), damaged,
                        stream.Memory() + offBits, item.FBitsPerPixel, TolerateDamagedData);
    FCorrupted = FCorrupted || damaged;
    data.SetPosition(0);
    stream.SetPosition(0);
}

} // namespace spinnaroo
