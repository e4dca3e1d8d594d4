#include "lzw/BitPacker.h"
#include "lzw/LzwChoices.h"
#include "lzw/LzwErrors.h"
#include "lzw/StringTable.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <memory>

namespace spinnaroo {

namespace {

// The highest code the encoder defines: a decoder, one string behind the
// encoder, may still define 4095 itself.
constexpr int kLastCode = 4094;
constexpr int kMaxWidth = 12;

// The codes defined since the last clear code and the width they are sent in.
struct TCodeState {
    int LastCode = 0;
    int Width = 0;
    int Limit = 0;

    bool Full() const { return LastCode >= kLastCode; }
    // Defines the next code; sends wider codes once it needs another bit.
    void Define()
    {
        if (++LastCode >= Limit && Width < kMaxWidth) {
            Limit <<= 1;
            ++Width;
        }
    }
};

// The string table the encoder matches with and the one it weighs a clear code on.
struct TChoiceTables {
    TStringTable Table;
    TStringTable Trial;
};

class TChoiceEncoder {
public:
    TChoiceEncoder(const TPixelChoices& pixels, int minCodeSize, TChoiceTables& tables)
        : FPixels(pixels), FClearCode(1 << minCodeSize), FEndCode(FClearCode + 1),
          FInitialWidth(minCodeSize + 1), FTable(tables.Table), FTrialTable(tables.Trial)
    {
    }

    void Encode(TBitPacker& packer)
    {
        TCodeState codes = Reset(FTable);
        packer.Emit(FClearCode, codes.Width);
        int64_t segmentStart = 0; // where the table was last cleared
        int64_t nextDecision = -1; // while the full table is kept: when to weigh it again
        int64_t i = 0;
        while (i < FPixels.Count) {
            const int code = LongestString(FTable, i);
            packer.Emit(code, codes.Width);
            if (i == FPixels.Count)
                break;
            if (!codes.Full()) {
                Learn(FTable, code, i, codes);
                continue;
            }
            if (nextDecision >= 0 && i < nextDecision)
                continue;
            // Weigh both over as many pixels as it took to fill the table.
            const int64_t window = i - segmentStart;
            const int64_t end = std::min(FPixels.Count, i + window);
            if (FreshCost(i, end) + kMaxWidth < KeptCost(i, end)) {
                packer.Emit(FClearCode, codes.Width);
                codes = Reset(FTable);
                segmentStart = i;
                nextDecision = -1;
            } else {
                nextDecision = end;
            }
        }
        packer.Emit(FEndCode, codes.Width);
        packer.Finish();
    }

private:
    TCodeState Reset(TStringTable& table) const
    {
        table.Clear();
        return TCodeState{FEndCode, FInitialWidth, 1 << FInitialWidth};
    }

    // The code of the longest string in `table` that the pixels from `i` can
    // spell; moves `i` past it.
    int LongestString(TStringTable& table, int64_t& i) const
    {
        int prefix = FPixels.Preferred[i++];
        while (i < FPixels.Count) {
            const int preferred = FPixels.Preferred[i];
            const int other = FPixels.Other[i];
            int code = table.Find(prefix, preferred);
            if (code < 0 && other != preferred)
                code = table.Find(prefix, other);
            if (code < 0)
                break;
            prefix = code;
            ++i;
        }
        return prefix;
    }

    // Defines the string `prefix` + the pixel at `i`, which starts the next string.
    void Learn(TStringTable& table, int prefix, int64_t i, TCodeState& codes) const
    {
        const int k = FPixels.Preferred[i];
        table.Find(prefix, k); // places the free slot for Add
        codes.Define();
        table.Add(prefix, k, codes.LastCode);
    }

    // Bits that pixels [i, end) take with the table as it is, full and unchanged.
    int64_t KeptCost(int64_t i, int64_t end)
    {
        int64_t bits = 0;
        while (i < end) {
            LongestString(FTable, i);
            bits += kMaxWidth;
        }
        return bits;
    }

    // Bits that pixels [i, end) take after a clear code.
    int64_t FreshCost(int64_t i, int64_t end)
    {
        TCodeState codes = Reset(FTrialTable);
        int64_t bits = 0;
        while (i < end) {
            const int code = LongestString(FTrialTable, i);
            bits += codes.Width;
            if (i < FPixels.Count && !codes.Full())
                Learn(FTrialTable, code, i, codes);
        }
        return bits;
    }

    const TPixelChoices FPixels;
    const int FClearCode;
    const int FEndCode;
    const int FInitialWidth;
    TStringTable& FTable;
    TStringTable& FTrialTable; // for weighing a clear code
};

} // namespace

void CompressPixelChoices(TStream& dest, const TPixelChoices& pixels, int minCodeSize)
{
    if (minCodeSize < 2 || minCodeSize > 8 || pixels.Count <= 0)
        throw EInvalidGraphicOperation(SLzwEncodeError);
    dest.WriteByte(static_cast<uint8_t>(minCodeSize));
    // The string tables are too large for the stack, and fresh ones for every
    // frame would cost more than the encoding: each thread keeps its own.
    thread_local const std::unique_ptr<TChoiceTables> tables = std::make_unique<TChoiceTables>();
    TChoiceEncoder encoder(pixels, minCodeSize, *tables);
    TBitPacker packer(dest);
    encoder.Encode(packer);
}

} // namespace spinnaroo
