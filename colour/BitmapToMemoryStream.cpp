#include "colour/ColorReduction.h"
#include "colour/DibFile.h"
#include "colour/Reducers.h"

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
    BITMAPFILEHEADER File;
    BITMAPINFOHEADER Info;
    std::array<RGBQUAD, kPaletteSize> Colors{};

    explicit T8BitImage(HBITMAP handle)
    {
        const TDibSizes sizes = GetDibSizes(handle, pf8bit);
        BuildDibHeader(handle, Info, pf8bit);
        File.bfOffBits = static_cast<uint32_t>(sizeof(File) + sizes.HeaderSize);
        File.bfSize = static_cast<uint32_t>(File.bfOffBits + sizes.ImageSize);
        Stream->SetSize(File.bfSize);
    }

    uint8_t* Rows() { return Stream->Memory() + File.bfOffBits; }

    // Writes the headers and the colour table in front of the rows.
    std::unique_ptr<TMemoryStream> Finish()
    {
        uint8_t* out = Stream->Memory();
        std::memcpy(out, &File, sizeof(File));
        std::memcpy(out + sizeof(File), &Info, sizeof(Info));
        std::memcpy(out + sizeof(File) + sizeof(Info), Colors.data(), sizeof(Colors));
        Stream->SetPosition(0);
        return std::move(Stream);
    }
};

// The popularity count reads a true-colour raster directly; its 24-bit snapshot
// would hold the same colours in the same order.
std::unique_ptr<TMemoryStream> ReduceRasterTo8Bit(TBitmap& bitmap)
{
    T8BitImage image(bitmap.Handle());
    // The row padding stays as the new stream has it: zero.
    ReduceRasterByPopularity(bitmap, image.Colors.data(), kPaletteSize, image.Rows());
    return image.Finish();
}

std::unique_ptr<TMemoryStream> ReduceTo8Bit(TBitmap& bitmap, TColorReduction method)
{
    if (method == crPopularity && !IsPalettedFormat(bitmap.PixelFormat()))
        return ReduceRasterTo8Bit(bitmap);
    const HBITMAP handle = bitmap.Handle();
    std::vector<uint8_t> snapshot = MakeDibFile(handle, bitmap.Palette(), pf24bit);
    BITMAPFILEHEADER snapshotFile;
    BITMAPINFOHEADER snapshotInfo;
    std::memcpy(&snapshotFile, snapshot.data(), sizeof(snapshotFile));
    std::memcpy(&snapshotInfo, snapshot.data() + sizeof(snapshotFile), sizeof(snapshotInfo));
    if (snapshotInfo.biBitCount != 24)
        throw EComponentError("BitmapToMemoryStream: bit count not implemented");
    uint8_t* rows = snapshot.data() + snapshotFile.bfOffBits;

    T8BitImage image(handle);
    image.Info.biClrImportant = Reduce(method, snapshotInfo, image.Colors.data(), rows);
    ClearRowPadding(rows, snapshotInfo.biWidth, snapshotInfo.biHeight);
    std::memcpy(image.Rows(), rows, image.Info.biSizeImage);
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
        return ReduceTo8Bit(bitmap, method);
    default:
        throw EComponentError("BitmapToMemoryStream: pixel format not implemented");
    }
}

} // namespace spinnaroo
