#pragma once
// Stores decoded pixels into the rows of a device-independent bitmap (bottom
// image row first), left to right, top row first or in interlace order. Once
// every row is written, further pixels are dropped. With rlOneRow every row
// goes into the same single row, for a caller that only checks the data.
#include "lzw/DecoderPath.h"
#include "lzw/Lzw.h"

#include <algorithm>
#include <cstdint>

namespace spinnaroo {

class TRowWriter {
public:
    TRowWriter(const BITMAPINFOHEADER& header, bool interlaced, uint8_t* rows, TRowLayout layout)
        : FWidth(header.biWidth), FHeight(header.biHeight), FBits(header.biBitCount),
          FInterlaced(interlaced),
          FStride(layout == rlOneRow ? 0 : DibRowStride(header.biWidth, header.biBitCount)),
          FRows(rows)
    {
        // A bitmap without pixels has no row to write.
        if (FWidth <= 0 || FHeight <= 0)
            FY = FHeight = 0;
        else
            SelectRow();
    }

    bool Done() const { return FY >= FHeight; }
    // The pixels stored so far.
    int64_t Stored() const { return Done() ? int64_t{FWidth} * FHeight : int64_t{FWidth} * FRowsDone + FX; }

    void Store(int value)
    {
        if (Done())
            return;
        if (FBits == 8) {
            FRow[FX] = static_cast<uint8_t>(value);
            if (++FX == FWidth)
                NextRow();
            return;
        }
        switch (FBits) {
        case 4:
            if (FX & 1)
                FRow[FX >> 1] |= static_cast<uint8_t>(value & 0x0F);
            else
                FRow[FX >> 1] = static_cast<uint8_t>(value << 4);
            break;
        case 1:
            if (FX & 7)
                FRow[FX >> 3] |= static_cast<uint8_t>((value & 1) << (7 - (FX & 7)));
            else
                FRow[FX >> 3] = static_cast<uint8_t>((value & 1) << 7);
            break;
        default: break; // other depths have no layout to write
        }
        if (++FX == FWidth)
            NextRow();
    }

    // Stores values[count - 1] down to values[0]: a string that was collected backwards.
    void StoreReversed(const uint16_t* values, int count)
    {
        if (FBits != 8) {
            while (count > 0)
                Store(values[--count]);
            return;
        }
        while (count > 0 && !Done()) {
            const int n = std::min(count, FWidth - FX);
            uint8_t* out = FRow + FX;
            for (int i = 0; i < n; ++i)
                out[i] = static_cast<uint8_t>(values[count - 1 - i]);
            count -= n;
            FX += n;
            if (FX == FWidth)
                NextRow();
        }
    }

    // For a caller that writes 8-bit pixels into the current row itself: the
    // row, the next column, and the pixels written there, which must stay
    // within the row.
    uint8_t* Row() const { return FRow; }
    int X() const { return FX; }
    void Wrote(int count)
    {
        FX += count;
        if (FX == FWidth)
            NextRow();
    }

private:
    void NextRow()
    {
        FX = 0;
        ++FRowsDone;
        FY = FInterlaced ? NextInterlacedRow(FY, FHeight, FPass) : FY + 1;
        if (!Done())
            SelectRow();
    }

    // Image row y lives at row height - 1 - y in memory.
    void SelectRow() { FRow = FRows + (FHeight - 1 - FY) * FStride; }

    const int FWidth;
    int FHeight;
    const int FBits;
    const bool FInterlaced;
    const int64_t FStride;
    uint8_t* const FRows;
    uint8_t* FRow = nullptr;
    int FX = 0;
    int FY = 0;
    int FPass = 0;
    int FRowsDone = 0;
};

} // namespace spinnaroo
