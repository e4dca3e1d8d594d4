#include "lzw/CodeReader.h"
#include "lzw/Lzw.h"
#include "lzw/ProgressReport.h"
#include "lzw/RowWriter.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <memory>

namespace spinnaroo {

namespace {

constexpr int kMaxWidth = 12;
constexpr int kCodeCount = 1 << kMaxWidth;
// A string never needs more: longer chains only come from damaged tables.
constexpr int kChainLimit = 4097;

class TLzwDecoder {
public:
    TLzwDecoder(TStream& source, const BITMAPINFOHEADER& header, bool interlaced, uint8_t* rows,
                int bitsPerPixel, bool tolerateDamage, const TProgressCallback& progress)
        : FReader(source), FRows(header, interlaced, rows),
          // Masks of 12 bits and more let every code through alike.
          FPixelMask((1 << std::clamp(bitsPerPixel, 0, kMaxWidth)) - 1),
          FTolerateDamage(tolerateDamage), FProgress(progress)
    {
    }

    bool Decode(int minCodeSize)
    {
        const int clearCode = 1 << minCodeSize;
        const int endCode = clearCode + 1;
        const int firstFree = clearCode + 2;
        const int initialWidth = minCodeSize + 1;
        // Codes below the clear code are pixels even when the pixel mask is wider.
        const int literalMax = std::min(FPixelMask, clearCode - 1);
        int width = initialWidth;
        int limit = 1 << width;
        int nextFree = firstFree;
        int previous = 0;
        int first = 0;
        bool tableFull = false;
        FReader.SetWidth(width);

        int code = FReader.Next();
        while (code != endCode && !FRows.Done()) {
            if (code == clearCode) {
                width = initialWidth;
                limit = 1 << width;
                FReader.SetWidth(width);
                nextFree = firstFree;
                tableFull = false;
                // The code after a clear code is taken as a pixel, whatever it is.
                code = FReader.Next();
                previous = code;
                first = code & FPixelMask;
                FRows.Store(first);
            } else if (code <= literalMax && code < nextFree && !FDamaged) {
                // A single pixel: the common case in busy images, kept off the stack.
                first = code;
                FRows.Store(first);
                AddString(previous, first, nextFree, width, limit, tableFull);
                previous = code;
            } else {
                const int current = code;
                int c = code;
                int depth = 0;
                if (c >= nextFree) {
                    // Not in the table yet: the previous string plus its own first pixel.
                    c = previous;
                    FStack[depth++] = static_cast<uint16_t>(first);
                }
                while (c > literalMax) {
                    if (depth >= kChainLimit) {
                        MarkDamaged("GIF encoded data is corrupt");
                        break;
                    }
                    FStack[depth++] = FSuffix[c];
                    c = FPrefix[c];
                }
                if (FDamaged)
                    break;
                first = c & FPixelMask;
                FStack[depth++] = static_cast<uint16_t>(first);
                FRows.StoreReversed(FStack, depth);
                AddString(previous, first, nextFree, width, limit, tableFull);
                previous = current;
            }
            code = FReader.Next();
            ReportPosition();
        }
        return FDamaged;
    }

    void MarkDamaged(const char* message)
    {
        if (!FTolerateDamage)
            throw EInvalidGraphicOperation(message);
        FDamaged = true;
    }

private:
    void AddString(int prefix, int suffix, int& nextFree, int& width, int& limit, bool& tableFull)
    {
        if (tableFull)
            return;
        FPrefix[nextFree] = static_cast<uint16_t>(prefix);
        FSuffix[nextFree] = static_cast<uint16_t>(suffix);
        if (++nextFree < limit)
            return;
        if (width == kMaxWidth) {
            tableFull = true; // stays full until the next clear code
        } else {
            ++width;
            limit <<= 1;
            FReader.SetWidth(width);
        }
    }

    void ReportPosition()
    {
        if (FProgress && FReader.Size() > 0)
            FProgress(psRunning, ProgressPercent(static_cast<double>(FReader.Position()),
                                                 static_cast<double>(FReader.Size())),
                      {});
    }

    TCodeReader FReader;
    TRowWriter FRows;
    const int FPixelMask;
    const bool FTolerateDamage;
    const TProgressCallback& FProgress;
    bool FDamaged = false;
    uint16_t FPrefix[kCodeCount] = {};
    uint16_t FSuffix[kCodeCount] = {};
    uint16_t FStack[kChainLimit + 1] = {};
};

} // namespace

void DecompressImageData(TStream& source, const BITMAPINFOHEADER& header, bool interlaced,
                         const TProgressCallback& progress, bool& damaged, uint8_t* rows,
                         int bitsPerPixel, bool tolerateDamage)
{
    damaged = false;
    ReportingFailure(progress, [&] {
        ReportProgressTo(progress, psStarting, 0);
        int minCodeSize = source.ReadByte();
        // The tables are too large for the stack.
        auto decoder = std::make_unique<TLzwDecoder>(source, header, interlaced, rows,
                                                     bitsPerPixel, tolerateDamage, progress);
        if (minCodeSize < 2 || minCodeSize > 9) {
            decoder->MarkDamaged("GIF code size not in range 2 to 9");
            // Decoding stops at the first code that is not a clear code.
            minCodeSize = std::clamp(minCodeSize, 2, 9);
        }
        damaged = decoder->Decode(minCodeSize);
    });
    ReportProgressTo(progress, psEnding, 100);
}

} // namespace spinnaroo
