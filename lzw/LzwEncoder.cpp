#include "lzw/BitPacker.h"
#include "lzw/CodeLimits.h"
#include "lzw/Lzw.h"
#include "lzw/LzwErrors.h"
#include "lzw/ProgressReport.h"
#include "lzw/StringTable.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <memory>

namespace spinnaroo {

namespace {

// The table is cleared once this code is given out, so the last code is never used.
constexpr int kLastCodeBeforeClear = LzwLastCode - 1;

// Pixel x of a device-independent bitmap row, packed from the most significant bits.
template <int Bits>
inline int PixelOf(const uint8_t* row, int x)
{
    if constexpr (Bits == 8)
        return row[x];
    else if constexpr (Bits == 4)
        return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    else
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// A string table per thread, kept from image to image: clearing what the last
// image used costs far less than allocating and clearing a fresh table, which
// for a small image took longer than encoding it.
class TBorrowedTable {
public:
    TBorrowedTable() : FTable(Spare() ? std::move(Spare()) : std::make_unique<TStringTable>()) {}
    ~TBorrowedTable()
    {
        FTable->Clear();
        Spare() = std::move(FTable);
    }
    TBorrowedTable(const TBorrowedTable&) = delete;
    TBorrowedTable& operator=(const TBorrowedTable&) = delete;

    TStringTable& operator*() { return *FTable; }

private:
    // Empty while borrowed: a nested encoding gets a table of its own.
    static std::unique_ptr<TStringTable>& Spare()
    {
        thread_local std::unique_ptr<TStringTable> spare;
        return spare;
    }

    std::unique_ptr<TStringTable> FTable;
};

class TLzwEncoder {
public:
    TLzwEncoder(TStream& dest, int minCodeSize, TStringTable& table)
        : FPacker(dest), FTable(table), FClearCode(1 << minCodeSize), FEndCode(FClearCode + 1),
          FInitialWidth(minCodeSize + 1)
    {
        Reset();
        FPacker.Emit(FClearCode, FWidth);
    }

    template <int Bits>
    void EncodeRow(const uint8_t* row, int width)
    {
        // The current string lives in a register for the row: every pixel waits on it.
        int prefix = FPrefix;
        for (int x = 0; x < width; ++x) {
            const int k = PixelOf<Bits>(row, x);
            if (prefix == kNoString) {
                prefix = k;
                continue;
            }
            const int code = FTable.Find(prefix, k);
            if (code >= 0) {
                prefix = code;
                continue;
            }
            FPacker.Emit(prefix, FWidth);
            FTable.Add(prefix, k, ++FLastCode);
            prefix = k;
            if (FLastCode >= FLimit) {
                FLimit <<= 1;
                ++FWidth;
            } else if (FLastCode >= kLastCodeBeforeClear) {
                FPacker.Emit(prefix, FWidth);
                FPacker.Emit(FClearCode, FWidth);
                Reset();
                prefix = kNoString;
            }
        }
        FPrefix = prefix;
    }

    void Finish()
    {
        if (FPrefix != kNoString)
            FPacker.Emit(FPrefix, FWidth);
        FPacker.Emit(FEndCode, FWidth);
        FPacker.Finish();
    }

private:
    static constexpr int kNoString = -1;

    void Reset()
    {
        FLastCode = FEndCode;
        FWidth = FInitialWidth;
        FLimit = 1 << FWidth;
        FTable.Clear();
    }

    TBitPacker FPacker;
    TStringTable& FTable;
    const int FClearCode;
    const int FEndCode;
    const int FInitialWidth;
    int FWidth = 0;
    int FLimit = 0;
    int FLastCode = 0;
    int FPrefix = kNoString; // code of the string matched so far
};

template <int Bits>
void EncodeRows(TLzwEncoder& encoder, const BITMAPINFOHEADER& header, bool interlaced,
                const TProgressCallback& progress, const uint8_t* rows)
{
    const int width = header.biWidth;
    const int height = header.biHeight;
    const int64_t stride = DibRowStride(width, Bits);
    int pass = 0;
    int y = 0;
    while (y < height) {
        // Image row y is memory row height - 1 - y: the bottom row comes first.
        encoder.EncodeRow<Bits>(rows + (height - 1 - y) * stride, width);
        y = interlaced ? NextInterlacedRow(y, height, pass) : y + 1;
        // The last interlaced pass steps past the height; the work is then done.
        ReportProgressTo(progress, psRunning, std::min(ProgressPercent(y, height), 100));
    }
}

} // namespace

void CompressImageData(TStream& dest, const BITMAPINFOHEADER& header, bool interlaced,
                       const TProgressCallback& progress, const uint8_t* rows)
{
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8)
        throw EInvalidGraphicOperation(SLzwEncodeError);
    ReportingFailure(progress, [&] {
        ReportProgressTo(progress, psStarting, 0);
        const int minCodeSize = bits == 1 ? 2 : bits;
        dest.WriteByte(static_cast<uint8_t>(minCodeSize));
        TBorrowedTable table;
        TLzwEncoder encoder(dest, minCodeSize, *table);
        switch (bits) {
        case 8: EncodeRows<8>(encoder, header, interlaced, progress, rows); break;
        case 4: EncodeRows<4>(encoder, header, interlaced, progress, rows); break;
        default: EncodeRows<1>(encoder, header, interlaced, progress, rows); break;
        }
        encoder.Finish();
    });
    ReportProgressTo(progress, psEnding, 100);
}

} // namespace spinnaroo
