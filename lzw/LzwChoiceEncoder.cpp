#include "lzw/BitPacker.h"
#include "lzw/LzwChoices.h"
#include "lzw/LzwErrors.h"
#include "lzw/StringTable.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// The string table the encoder matches with, the one it weighs a clear code
// on, and the codes each way would send.
struct TChoiceTables {
    TStringTable Tables[2];
    std::vector<uint32_t> Sent[2];
};

// Codes that a way of going on would send, to be sent as they are once it is chosen.
struct TTrial {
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
          FInitialWidth(minCodeSize + 1), FTable(&tables.Tables[0]), FTrialTable(&tables.Tables[1]),
          FKeptCodes(tables.Sent[0]), FFreshCodes(tables.Sent[1])
    {
    }

    void Encode(TBitPacker& packer)
    {
        TCodeState codes = Reset(*FTable);
        packer.Emit(FClearCode, codes.Width);
        int64_t segmentStart = 0; // where the table was last cleared
        int64_t i = 0;
        while (i < FPixels.Count) {
            const int code = LongestString(*FTable, i);
            packer.Emit(code, codes.Width);
            if (i == FPixels.Count)
                break;
            if (!codes.Full()) {
                Learn(*FTable, code, i, codes);
                continue;
            }
            // The table is full: weigh a clear code against keeping the table
            // over as many pixels as it took to fill it, and send the codes of
            // the better way up to where it has to be weighed again.
            while (codes.Full() && i < FPixels.Count) {
                const int64_t end = std::min(FPixels.Count, i + (i - segmentStart));
                TTrial fresh = FreshTrial(i, end);
                TTrial kept = KeptTrial(i, end, codes);
                if (fresh.Bits + kMaxWidth < kept.Bits) {
                    packer.Emit(FClearCode, codes.Width);
                    segmentStart = i;
                    std::swap(FTable, FTrialTable);
                    Send(packer, fresh, i, codes);
                } else {
                    Send(packer, kept, i, codes);
                }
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

    static void Record(TTrial& trial, int code, int width)
    {
        trial.Codes.push_back(static_cast<uint32_t>(code) | static_cast<uint32_t>(width) << 16);
        trial.Bits += width;
    }

    // Pixels [i, end) with the table as it is, full and unchanged. The encoder
    // would send all these codes before weighing again.
    TTrial KeptTrial(int64_t i, int64_t end, const TCodeState& codes)
    {
        TTrial trial{FKeptCodes};
        trial.Codes.clear();
        while (i < end)
            Record(trial, LongestString(*FTable, i), kMaxWidth);
        trial.Replayed = trial.Codes.size();
        trial.ReplayEnd = i;
        trial.State = codes;
        return trial;
    }

    // Pixels [i, end) after a clear code, in the trial table. The encoder
    // would send these codes until the table is full again, then weigh.
    TTrial FreshTrial(int64_t i, int64_t end)
    {
        TTrial trial{FFreshCodes};
        trial.Codes.clear();
        TCodeState codes = Reset(*FTrialTable);
        while (i < end) {
            const int code = LongestString(*FTrialTable, i);
            Record(trial, code, codes.Width);
            if (trial.Replayed == 0 && (i == FPixels.Count || codes.Full())) {
                trial.Replayed = trial.Codes.size();
                trial.ReplayEnd = i;
            }
            if (i < FPixels.Count && !codes.Full())
                Learn(*FTrialTable, code, i, codes);
        }
        if (trial.Replayed == 0) {
            trial.Replayed = trial.Codes.size();
            trial.ReplayEnd = i;
        }
        trial.State = codes;
        return trial;
    }

    static void Send(TBitPacker& packer, const TTrial& trial, int64_t& i, TCodeState& codes)
    {
        for (size_t n = 0; n < trial.Replayed; ++n)
            packer.Emit(static_cast<int>(trial.Codes[n] & 0xFFFF), static_cast<int>(trial.Codes[n] >> 16));
        i = trial.ReplayEnd;
        codes = trial.State;
    }

    const TPixelChoices FPixels;
    const int FClearCode;
    const int FEndCode;
    const int FInitialWidth;
    TStringTable* FTable;
    TStringTable* FTrialTable; // for weighing a clear code
    std::vector<uint32_t>& FKeptCodes;
    std::vector<uint32_t>& FFreshCodes;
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
