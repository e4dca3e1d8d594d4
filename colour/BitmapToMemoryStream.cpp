#include "colour/ColorReduction.h"
#include "colour/DibFile.h"
#include "colour/Reducers.h"

#include "platform/BmpLayout.h"
#include "platform/Exceptions.h"

#include <array>
#include <cstring>

namespace spinnaroo {

TColorReduction DefaultColorReduction = crPopularity;

namespace {

constexpr int kPaletteSize = 256;

std::unique_ptr<TMemoryStream> StreamOf(const std::vector<uint8_t>& block)
{
    auto stream = std::make_unique<TMemoryStream>();
    stream->WriteBuffer(block.data(), static_cast<int64_t>(block.size()));
    stream->SetPosition(0);
    return stream;
}

// Runs `method` in place on the snapshot rows; returns the biClrImportant it calls for.
uint32_t Reduce(TColorReduction method, const BITMAPINFOHEADER& snapshot, RGBQUAD* colors,
                uint8_t* rows)
{
    switch (method) {
    case crPopularity:
        ReduceByPopularity(snapshot, colors, rows, kPaletteSize, rows);
        return 0;
    case crMedianCut: {
        int count = kPaletteSize;
        QuantizeMedianCut(snapshot, rows, rows, colors, count);
        return static_cast<uint32_t>(count);
    }
    case crUniform784:
        ReduceUniform784(snapshot, colors, rows, rows);
        return 224;
    case crUniform666:
        ReduceUniform666(snapshot, colors, rows, rows);
        return 216;
    case crChannelMosaic:
        ReduceChannelMosaic(snapshot, colors, rows, rows);
        return 0;
    case crGrayscale:
        ReduceToGray(snapshot, colors, rows, rows);
        return 0;
    }
    throw EComponentError("BitmapToMemoryStream: colour reduction method not implemented");
}

// The reducers leave the row padding as the snapshot had it; a file gets zeros there.
void ClearRowPadding(uint8_t* rows, int width, int height)
{
    const int64_t stride = DibRowStride(width, 8);
    for (int y = 0; y < height; ++y)
        std::memset(rows + y * stride + width, 0, static_cast<size_t>(stride - width));
}

// A stream sized for the 8-bit file image of `bitmap`; its rows start at RowsOffset.
struct T8BitImage {
    std::unique_ptr<TMemoryStream> Stream = std::make_unique<TMemoryStream>();
    BITMAPINFOHEADER Info;
    std::array<RGBQUAD, kPaletteSize> Colors{};
    int64_t RowsOffset;

    explicit T8BitImage(HBITMAP handle)
    {
        BuildDibHeader(handle, Info, pf8bit);
        RowsOffset = LayOutBmp(Info, sizeof(Colors)).RowsOffset();
        Stream->SetSize(RowsOffset + Info.biSizeImage);
    }

    uint8_t* Rows() { return Stream->Memory() + RowsOffset; }

    // Writes the headers and the colour table in front of the rows.
    TBmpImage Finish()
    {
        const TBmpLayout layout = LayOutBmp(Info, sizeof(Colors));
        WriteBmpHeaders(layout, Colors.data(), Stream->Memory());
        Stream->SetPosition(0);
        return TBmpImage{std::move(Stream), layout};
    }
};

// The popularity count reads a true-colour raster directly; its 24-bit snapshot
// would hold the same colours in the same order.
TBmpImage ReduceRasterTo8Bit(TBitmap& bitmap)
{
    T8BitImage image(bitmap.Handle());
    // The row padding stays as the new stream has it: zero.
    ReduceRasterByPopularity(bitmap, image.Colors.data(), kPaletteSize, image.Rows());
    return image.Finish();
}

TBmpImage ReduceTo8Bit(TBitmap& bitmap, TColorReduction method)
{
    if (method == crPopularity && !IsPalettedFormat(bitmap.PixelFormat()))
        return ReduceRasterTo8Bit(bitmap);
    // A 24-bit snapshot of the raster's rows, reduced in place.
    const HBITMAP handle = bitmap.Handle();
    const TDibSizes sizes = GetDibSizes(handle, pf24bit);
    BITMAPINFOHEADER snapshotInfo;
    std::vector<RGBQUAD> masks((sizes.HeaderSize - sizeof(BITMAPINFOHEADER)) / sizeof(RGBQUAD));
    std::vector<uint8_t> rows(static_cast<size_t>(sizes.ImageSize), 0);
    ReadDibBits(handle, bitmap.Palette(), snapshotInfo, masks.data(), rows.data(), pf24bit);
    if (snapshotInfo.biBitCount != 24)
        throw EComponentError("BitmapToMemoryStream: bit count not implemented");

    T8BitImage image(handle);
    image.Info.biClrImportant = Reduce(method, snapshotInfo, image.Colors.data(), rows.data());
    ClearRowPadding(rows.data(), snapshotInfo.biWidth, snapshotInfo.biHeight);
    std::memcpy(image.Rows(), rows.data(), image.Info.biSizeImage);
    return image.Finish();
}

} // namespace

std::unique_ptr<TMemoryStream> BitmapToMemoryStream(TBitmap& bitmap, TPixelFormat pixelFormat,
                                                    TColorReduction method)
{
    if (bitmap.Handle() == nullptr)
        throw EInvalidGraphic(SInvalidBitmap);
    if (bitmap.PixelFormat() == pixelFormat && method != crGrayscale) {
        auto stream = std::make_unique<TMemoryStream>();
        bitmap.SaveToStream(*stream);
        stream->SetPosition(0);
        return stream;
    }
    switch (pixelFormat) {
    case pf1bit:
    case pf4bit:
    case pf24bit:
        return StreamOf(MakeDibFile(bitmap.Handle(), bitmap.Palette(), pixelFormat));
    case pf8bit:
        return ReduceTo8Bit(bitmap, method).File;
    default:
        throw EComponentError("BitmapToMemoryStream: pixel format not implemented");
    }
}

TBmpImage ReduceTo8BitImage(TBitmap& bitmap, TColorReduction method)
{
    if (bitmap.Handle() == nullptr)
        throw EInvalidGraphic(SInvalidBitmap);
    return ReduceTo8Bit(bitmap, method);
}

} // namespace spinnaroo
