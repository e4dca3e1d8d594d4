#include "lzw/BitPacker.h"
#include "lzw/CodeLimits.h"
#include "lzw/LzwChoiceEncoder.h"
#include "lzw/LzwErrors.h"
#include "lzw/StringTable.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace spinnaroo {

namespace {

// The codes defined since the last clear code and the width they are sent in.
struct TCodeState {
    int LastCode = 0;
    int Width = 0;
    int Limit = 0;

    bool Full() const { return LastCode >= LzwLastCode; }
    // Defines the next code; sends wider codes once it needs another bit.
    void Define()
    {
        if (++LastCode >= Limit && Width < LzwMaxCodeWidth) {
            Limit <<= 1;
            ++Width;
        }
    }
};

// The string table the encoder matches with, the two it weighs clear codes
// on, and the codes each way would send.
struct TChoiceTables {
    TStringTable Tables[3];
    std::vector<uint32_t> Sent[3];
    std::vector<int64_t> KeptEnds; // the pixel after each code of the full table
};

// Codes that a way of going on would send, to be sent as they are once it is chosen.
struct TTrial {
    explicit TTrial(std::vector<uint32_t>& codes) : Codes(codes) { Codes.clear(); }

    std::vector<uint32_t>& Codes; // code | width << 16
    int64_t Bits = 0;
    size_t Replayed = 0;          // how many of Codes the encoder sends unchanged
    int64_t ReplayEnd = 0;        // the pixel after them
    TCodeState State;             // the codes defined once they are sent
};

class TChoiceEncoder {
public:
    TChoiceEncoder(const TPixelChoices& pixels, int minCodeSize, TChoiceTables& tables)
        : FPixels(pixels), FClearCode(1 << minCodeSize), FEndCode(FClearCode + 1),
          FInitialWidth(minCodeSize + 1), FTable(&tables.Tables[0]), FFreshTable(&tables.Tables[1]),
          FLateTable(&tables.Tables[2]), FKeptCodes(tables.Sent[0]), FFreshCodes(tables.Sent[1]),
          FLateCodes(tables.Sent[2]), FKeptEnds(tables.KeptEnds)
    {
    }

    void Encode(TBitPacker& packer)
    {
        TCodeState codes = Reset(*FTable);
        packer.Emit(FClearCode, codes.Width);
        TSegment segment; // since the table was last cleared
        int64_t i = 0;
        while (i < FPixels.Count) {
            const int code = LongestString(*FTable, i);
            packer.Emit(code, codes.Width);
            segment.Bits += codes.Width;
            if (i == FPixels.Count)
                break;
            if (!codes.Full()) {
                Learn(*FTable, code, i, codes);
                continue;
            }
            while (codes.Full() && i < FPixels.Count)
                WeighClearCode(packer, i, codes, segment);
        }
        packer.Emit(FEndCode, codes.Width);
        packer.Finish();
    }

private:
    struct TSegment {
        int64_t Start = 0;
        int64_t Bits = 0;
    };

    // The table is full at pixel `i`. Weighs three ways over as many pixels
    // as it took to fill the table: a clear code now, no clear code, and a
    // clear code where the full table has saved most against the bits per
    // pixel of its own segment. Sends the codes of the cheapest up to where
    // it has to be weighed again.
    void WeighClearCode(TBitPacker& packer, int64_t& i, TCodeState& codes, TSegment& segment)
    {
        const int64_t end = std::min(FPixels.Count, i + (i - segment.Start));
        const TTrial kept = KeptTrial(i, end, codes);
        const TTrial fresh = FreshTrial(i, end, *FFreshTable, FFreshCodes);
        const int64_t freshBits = LzwMaxCodeWidth + fresh.Bits;
        const double bitsPerPixel = static_cast<double>(segment.Bits) / static_cast<double>(i - segment.Start);
        const size_t keptFirst = MostSavingCodes(i, bitsPerPixel);
        if (keptFirst > 0 && keptFirst < kept.Replayed) {
            const int64_t clearAt = FKeptEnds[keptFirst - 1];
            const TTrial late = FreshTrial(clearAt, end, *FLateTable, FLateCodes);
            const int64_t lateBits = static_cast<int64_t>(keptFirst) * LzwMaxCodeWidth + LzwMaxCodeWidth + late.Bits;
            if (lateBits < freshBits && lateBits < kept.Bits) {
                Send(packer, kept, keptFirst);
                Clear(packer, segment, clearAt, FLateTable);
                segment.Bits = Send(packer, late, late.Replayed);
                i = late.ReplayEnd;
                codes = late.State;
                return;
            }
        }
        if (freshBits < kept.Bits) {
            Clear(packer, segment, i, FFreshTable);
            segment.Bits = Send(packer, fresh, fresh.Replayed);
            i = fresh.ReplayEnd;
            codes = fresh.State;
        } else {
            segment.Bits += Send(packer, kept, kept.Replayed);
            i = kept.ReplayEnd;
        }
    }

    // How many codes of the kept trial from `start` save most bits against
    // sending their pixels at `bitsPerPixel`.
    size_t MostSavingCodes(int64_t start, double bitsPerPixel) const
    {
        double saved = 0;
        double mostSaved = 0;
        size_t most = 0;
        for (size_t n = 0; n < FKeptEnds.size(); ++n) {
            saved += bitsPerPixel * static_cast<double>(FKeptEnds[n] - start) - LzwMaxCodeWidth;
            start = FKeptEnds[n];
            if (saved > mostSaved) {
                mostSaved = saved;
                most = n + 1;
            }
        }
        return most;
    }

    // Sends a clear code (the table is full, so its codes are the widest)
    // and makes `trialTable`, which a trial from `at` filled, the table.
    void Clear(TBitPacker& packer, TSegment& segment, int64_t at, TStringTable*& trialTable)
    {
        packer.Emit(FClearCode, LzwMaxCodeWidth);
        segment.Start = at;
        std::swap(FTable, trialTable);
    }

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

    static void Record(TTrial& trial, int code, int width)
    {
        trial.Codes.push_back(static_cast<uint32_t>(code) | static_cast<uint32_t>(width) << 16);
        trial.Bits += width;
    }

    // Pixels [i, end) with the table as it is, full and unchanged. The encoder
    // would send all these codes before weighing again.
    TTrial KeptTrial(int64_t i, int64_t end, const TCodeState& codes)
    {
        TTrial trial(FKeptCodes);
        FKeptEnds.clear();
        while (i < end) {
            Record(trial, LongestString(*FTable, i), LzwMaxCodeWidth);
            FKeptEnds.push_back(i);
        }
        trial.Replayed = trial.Codes.size();
        trial.ReplayEnd = i;
        trial.State = codes;
        return trial;
    }

    // Pixels [i, end) after a clear code, in `table`. The encoder would send
    // these codes until the table is full again, then weigh.
    TTrial FreshTrial(int64_t i, int64_t end, TStringTable& table, std::vector<uint32_t>& sent)
    {
        TTrial trial(sent);
        TCodeState codes = Reset(table);
        while (i < end) {
            const int code = LongestString(table, i);
            Record(trial, code, codes.Width);
            if (trial.Replayed == 0 && (i == FPixels.Count || codes.Full())) {
                trial.Replayed = trial.Codes.size();
                trial.ReplayEnd = i;
            }
            if (i < FPixels.Count && !codes.Full())
                Learn(table, code, i, codes);
        }
        if (trial.Replayed == 0) {
            trial.Replayed = trial.Codes.size();
            trial.ReplayEnd = i;
        }
        trial.State = codes;
        return trial;
    }

    // Sends the first `count` codes of `trial`; returns their bits.
    static int64_t Send(TBitPacker& packer, const TTrial& trial, size_t count)
    {
        int64_t bits = 0;
        for (size_t n = 0; n < count; ++n) {
            const int width = static_cast<int>(trial.Codes[n] >> 16);
            packer.Emit(static_cast<int>(trial.Codes[n] & 0xFFFF), width);
            bits += width;
        }
        return bits;
    }

    const TPixelChoices FPixels;
    const int FClearCode;
    const int FEndCode;
    const int FInitialWidth;
    TStringTable* FTable;
    TStringTable* FFreshTable; // for weighing a clear code now
    TStringTable* FLateTable;  // and one further on
    std::vector<uint32_t>& FKeptCodes;
    std::vector<uint32_t>& FFreshCodes;
    std::vector<uint32_t>& FLateCodes;
    std::vector<int64_t>& FKeptEnds;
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
