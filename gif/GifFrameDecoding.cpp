/*
 * Decodes a frame's encoded image data in four ways: into a new raster (DecodeRaster), as a damage
 * check only (CheckImageData), into palette indices (DecodeIndices, TakeIndices) and straight into
 * the bytes of a BMP stream (SaveBitmapToStream). Each path starts from the checked header of
 * DecodingHeader. The check and index paths cut its height to RowsDataCanReach, so no rows are
 * decoded that the data cannot fill. Every path rewinds FImageData to 0 before and after the
 * decoder and ORs the decoder's damage flag into FCorrupted. NoteDecoding turns each decoder
 * report into FDamage flags. Indices still awaiting compression are returned in place of decoding.
 */
#include "gif/GifImage.h"

#include "gif/FrameIndices.h"
#include "gif/GifLimits.h"
#include "lzw/Lzw.h"
#include "platform/BmpLayout.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace spinnaroo {

const bool TolerateDamagedData = true;

namespace {

// The device-independent bit count that holds pixels of `bitsPerPixel` bits.
int DibBitCount(int bitsPerPixel)
{
    // Depths 2 to 4 widen to 4-bit rows and 5 to 8 widen to 8-bit rows, so a 3-bit frame decodes
    // into 4-bit rows; 0 or anything above 8 raises geWrongColorCount.
    if (bitsPerPixel == 1)
        return 1;
    if (bitsPerPixel >= 2 && bitsPerPixel <= 4)
        return 4;
    if (bitsPerPixel >= 5 && bitsPerPixel <= 8)
        return 8;
    RaiseGifError(geWrongColorCount);
}

// Sets the pixels of a `bits`-bit row from column `from` to `width` to `index`.
void FillRowFrom(uint8_t* row, int bits, int from, int width, int index)
{
    for (int x = from; x < width; ++x) {
        const int perByte = 8 / bits;
        // Pixels are packed from the high bits down: with 4 bits, column 2 has shift 4 and column
        // 3 has shift 0 in byte 1. With 8 bits the shift is always 0.
        const int shift = 8 - bits * (1 + x % perByte);
        uint8_t& byte = row[x / perByte];
        // The field is cleared before `index` is ORed in, so `index` must be below 1 << bits or it
        // spills into the neighbouring pixel; SaveBitmapToStream checks this before calling.
        byte = static_cast<uint8_t>((byte & ~(((1 << bits) - 1) << shift)) | index << shift);
    }
}

} // namespace

bool TGIFFrame::DibMatchesDecoding(const TBmpImage& dib) const
{
    const TGIFItem& item = *FImage;
    const BITMAPINFOHEADER& info = dib.Layout.Info;
    // 8-bit rows and a full table: no index is masked and the palette is the table's.
    return item.FBitsPerPixel == 8 && item.FColorMap.Count == 256 && info.biBitCount == 8 &&
           (info.biClrUsed == 0 || info.biClrUsed == 256) && info.biCompression == BI_RGB &&
           info.biWidth == item.FSize.X && info.biHeight == item.FSize.Y && !FInterlaced;
}

void TGIFFrame::DecodeRaster()
{
    const TGIFItem& item = *FImage;
    // Passing false lets a frame of zero width or height still decode and have its damage noted
    // before the refusal below.
    const BITMAPINFOHEADER info = DecodingHeader(false);
    RGBQUAD palette[256];
    ColorTableToPalette(item.FColorMap, palette);
    // The rows start zero-filled: what damaged data leaves undecoded stays entry 0.
    std::vector<uint8_t> rows(info.biSizeImage, 0);
    TMemoryStream& data = *FImage->FImageData;
    data.SetPosition(0);
    bool damaged = false;
    TDecodingReport report;
    // The full height is decoded here, with FInterlaced passed on, whereas IndicesOfData passes
    // false and keeps the rows in decoding order.
    DecompressImageData(data, info, FInterlaced, FOwner->ProgressHandler(), damaged, rows.data(),
                        item.FBitsPerPixel, TolerateDamagedData, &report);
    FCorrupted = FCorrupted || damaged;
    // Missing pixels are measured against the whole frame: a 10 x 4 frame whose data gives 30
    // pixels gets fdPixelsMissing.
    NoteDecoding(report, int64_t{info.biWidth} * info.biHeight);
    data.SetPosition(0);
    // A raster without pixels is refused, as the bitmap takes none.
    if (info.biWidth == 0 || info.biHeight == 0)
        throw EInvalidGraphic(SInvalidBitmap);
    LoadBitmapFromBmp(TBmpView{{}, info, palette, rows.data()});
}

BITMAPINFOHEADER TGIFFrame::DecodingHeader(bool forRaster) const
{
    const TGIFItem& item = *FImage;
    BITMAPINFOHEADER info;
    info.biWidth = item.FSize.X;
    info.biHeight = item.FSize.Y;
    info.biBitCount = static_cast<uint16_t>(DibBitCount(item.FBitsPerPixel));
    if (info.biWidth < 0 || info.biHeight < 0)
        RaiseGifError(geCorruptData);
    CheckFrameSize(info.biWidth, info.biHeight);
    // A raster without pixels is refused as the bitmap reader refuses it.
    if (forRaster && (info.biWidth == 0 || info.biHeight == 0))
        throw EInvalidGraphic(SInvalidBitmap);
    // The image size is the padded row stride times the height; DibRowStride gives the padded
    // stride.
    info.biSizeImage = static_cast<uint32_t>(DibRowStride(info.biWidth, info.biBitCount) * info.biHeight);
    return info;
}

int TGIFFrame::RowsDataCanReach(const BITMAPINFOHEADER& info) const
{
    const int64_t reach = MaxPixelsFromData(FImage->FImageData->Size());
    // One row is added for a partly filled row. With width 100 and a reach of 250 pixels this
    // gives 250/100 + 1 = 3 rows, capped at the height. The width is nonzero because both callers
    // take the header from DecodingHeader(true).
    return static_cast<int>(std::min<int64_t>(info.biHeight, reach / info.biWidth + 1));
}

void TGIFFrame::CheckImageData()
{
    // A frame with a non-empty raster has nothing left to check, and one without data has nothing
    // to decode.
    if ((FBitmap && !FBitmap->Empty()) || !FImage->HasImageData())
        return;
    BITMAPINFOHEADER info = DecodingHeader(true);
    // Past the rows the data can reach nothing can be damaged.
    info.biHeight = RowsDataCanReach(info);
    TMemoryStream& data = *FImage->FImageData;
    data.SetPosition(0);
    bool damaged = false;
    TDecodingReport report;
    spinnaroo::CheckImageData(data, info, false, FOwner->ProgressHandler(), damaged, FImage->FBitsPerPixel,
                              TolerateDamagedData, &report);
    FCorrupted = FCorrupted || damaged;
    // The full FSize.Y is counted, not the trimmed height, so a short stream still reports
    // fdPixelsMissing.
    NoteDecoding(report, int64_t{info.biWidth} * FImage->FSize.Y);
    data.SetPosition(0);
}

void TGIFFrame::NoteDecoding(const TDecodingReport& report, int64_t pixels)
{
    // Flags are only added: damage found by earlier reads or decodes is never cleared here.
    TFrameDamage found = fdNone;
    if (report.CodeSizeOutOfRange)
        found = found | fdCodeSize;
    if (report.ChainTooLong)
        found = found | fdChainTooLong;
    if (report.CodeOutOfRange)
        found = found | fdCodeOutOfRange;
    if (report.PixelsFromData < pixels)
        found = found | fdPixelsMissing;
    FDamage = FDamage | found;
}

TFrameIndices TGIFFrame::DecodeIndices() { return IndicesOfData(false); }

TFrameIndices TGIFFrame::TakeIndices() { return IndicesOfData(true); }

TFrameIndices TGIFFrame::IndicesOfData(bool handOver)
{
    // The header is built first, so a frame whose size is negative, too large or zero raises even
    // when indices are pending.
    BITMAPINFOHEADER info = DecodingHeader(true);
    if (FImage->FPendingIndices) {
        if (!handOver)
            return *FImage->FPendingIndices;
        // Once handed over, the pending indices are gone; a later call falls through to the data
        // check and decodes FImageData, if the frame has any.
        TFrameIndices indices = std::move(*FImage->FPendingIndices);
        FImage->FPendingIndices.reset();
        return indices;
    }
    if (!FImage->HasImageData())
        RaiseGifError(geNoData);
    const int heldRows = RowsDataCanReach(info);
    TFrameIndices indices(info.biWidth, info.biHeight, info.biBitCount, FInterlaced, heldRows);
    // The held rows in decoding order; rows the data cannot reach stay index 0.
    const int64_t pixels = int64_t{info.biWidth} * info.biHeight;
    // The indices object covers the full height but stores only heldRows rows, so the decoder is
    // told that height and cannot write past DecoderRows.
    info.biHeight = heldRows;
    TMemoryStream& data = *FImage->FImageData;
    data.SetPosition(0);
    bool damaged = false;
    TDecodingReport report;
    DecompressImageData(data, info, false, FOwner->ProgressHandler(), damaged, indices.DecoderRows(),
                        FImage->FBitsPerPixel, TolerateDamagedData, &report);
    FCorrupted = FCorrupted || damaged;
    NoteDecoding(report, pixels);
    // The count lets the indices report, row by row, how many columns came from data
    // (ColumnsFromData).
    indices.SetPixelsFromData(report.PixelsFromData);
    data.SetPosition(0);
    return indices;
}

void TGIFFrame::SaveBitmapToStream(TStream& stream)
{
    // A frame with a raster, or with nothing to decode, writes through Bitmap(), which may itself
    // decode.
    if ((FBitmap && !FBitmap->Empty()) || !FImage->HasImageData()) {
        Bitmap().SaveToStream(stream);
        return;
    }
    const TFrameIndices indices = DecodeIndices();
    const int bits = indices.BitCount();
    // The table always has 1 << bits entries, for example 16 for 4-bit rows, whatever the colour
    // map's count.
    const int tableSize = 1 << bits;

    // The headers and table a decoded raster writes: every table entry used.
    BITMAPINFOHEADER info;
    info.biWidth = indices.Width();
    info.biHeight = indices.Height();
    info.biBitCount = static_cast<uint16_t>(bits);
    info.biClrUsed = static_cast<uint32_t>(tableSize);
    const TBmpLayout layout = LayOutBmp(info, int64_t{sizeof(RGBQUAD)} * tableSize);
    RGBQUAD palette[256];
    ColorTableToPalette(FImage->FColorMap, palette);
    // All 256 entries are cleared, not just the tableSize entries written.
    for (RGBQUAD& entry : palette)
        entry.rgbReserved = 0;

    // Rows go out bottom row first, gathered into large writes.
    constexpr int64_t kChunkBytes = 1 << 18;
    TMemoryStream chunk;
    WriteBmpHeaders(layout, palette, chunk);
    // Rows past the held rows have no storage (ImageRow returns null) and are written as index 0,
    // as decoding would leave them.
    const std::vector<uint8_t> zeroRow(static_cast<size_t>(indices.Stride()), 0);
    // Pixels the data of a damaged frame did not give take the transparent
    // colour where the frame has one.
    const int clear = IndexOfColor(FImage->FColorMap, FTransparentColor);
    std::vector<uint8_t> filled(static_cast<size_t>(indices.Stride()));
    for (int y = indices.Height() - 1; y >= 0; --y) {
        const uint8_t* row = indices.ImageRow(y);
        if (row == nullptr)
            row = zeroRow.data();
        // The fill applies only to rows the data left short, and only when the index fits the
        // depth. With width 10 and 6 columns from data, columns 6 to 9 take `clear`. The row is
        // copied first because the indices themselves are const.
        if (const int fromData = indices.ColumnsFromData(y); clear >= 0 && clear < tableSize && fromData < indices.Width()) {
            std::copy(row, row + indices.Stride(), filled.begin());
            FillRowFrom(filled.data(), bits, fromData, indices.Width(), clear);
            row = filled.data();
        }
        chunk.WriteBuffer(row, indices.Stride());
        // The flush at y == 0 writes the last partial chunk; the headers go out with the first
        // flush.
        if (chunk.Size() >= kChunkBytes || y == 0) {
            stream.WriteBuffer(chunk.Memory(), chunk.Size());
            chunk.SetPosition(0);
            chunk.SetSize(0);
        }
    }
}

} // namespace spinnaroo
