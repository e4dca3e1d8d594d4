#include "lzw/CodeLimits.h"
#include "lzw/CodeReader.h"
#include "lzw/DecoderPath.h"
#include "lzw/Lzw.h"
#include "lzw/LzwErrors.h"
#include "lzw/ProgressReport.h"
#include "lzw/RowWriter.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace spinnaroo {

namespace {

// A string never needs more: longer chains only come from damaged tables.
constexpr int kChainLimit = 4097;
// The pixels at the start of a string that its table entry keeps in one word.
constexpr int kHeadLength = 8;

// What the careful path takes over from the fast one.
struct TTableState {
    int Width;
    int Limit;
    int NextFree;
    int Previous;
    int First;
    bool TableFull;
};

// The fast path's place in the scratch row and the code stream, and its table state.
struct TRun {
    uint8_t* Out;
    uint8_t* RowEnd;
    int BitPos;
    int BitsAvailable;
    int Width;
    int Mask;
    int NextFree;
    int Previous;
    int Code; // the code in hand, or -1 when the next one is still to read
};

// Writes all eight pixels of `head`; those past the string are scratch.
inline void StoreHead(uint8_t* out, uint64_t head)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &head, sizeof head);
    } else {
        for (int i = 0; i < kHeadLength; ++i)
            out[i] = static_cast<uint8_t>(head >> (8 * i));
    }
}

class TLzwDecoder {
public:
    TLzwDecoder(TStream& source, const BITMAPINFOHEADER& header, bool interlaced, uint8_t* rows,
                TRowLayout layout, int bitsPerPixel, bool tolerateDamage,
                const TProgressCallback& progress)
        : FReader(source), FRows(header, interlaced, rows, layout), FImageWidth(header.biWidth),
          FByteRows(header.biBitCount == 8),
          // Masks of 12 bits and more let every code through alike.
          FPixelMask((1 << std::clamp(bitsPerPixel, 0, LzwMaxCodeWidth)) - 1),
          FTolerateDamage(tolerateDamage), FProgress(progress)
    {
    }

    bool Decode(int minCodeSize, TDecoderPath path)
    {
        FClearCode = 1 << minCodeSize;
        FEndCode = FClearCode + 1;
        FFirstFree = FClearCode + 2;
        FInitialWidth = minCodeSize + 1;
        // Codes below the clear code are pixels even when the pixel mask is wider.
        FLiteralMax = std::min(FPixelMask, FClearCode - 1);
        TTableState state{FInitialWidth, 1 << FInitialWidth, FFirstFree, 0, 0, false};
        FReader.SetWidth(state.Width);

        int code = TakeCode(FRows.Stored());
        if (path == dpFastest && FByteRows && !FDamaged && !FRows.Done()) {
            const bool finished = FProgress && FReader.Size() > 0 ? DecodeFast<true>(code, state)
                                                                  : DecodeFast<false>(code, state);
            if (finished)
                return FDamaged;
        }
        DecodeCarefully(code, state);
        return FDamaged;
    }

    void MarkCodeSizeOutOfRange()
    {
        FReport.CodeSizeOutOfRange = true;
        MarkDamaged(SLzwCodeSize);
    }

    // What was found; the pixels from the data count up to here unless it ran out before.
    TDecodingReport Findings() const
    {
        TDecodingReport findings = FReport;
        findings.PixelsFromData = FRows.Stored();
        if (FPixelsBeforeRunningOut >= 0)
            findings.PixelsFromData = std::min(findings.PixelsFromData, FPixelsBeforeRunningOut);
        return findings;
    }

    void MarkDamaged(const char* message)
    {
        if (!FTolerateDamage)
            throw EInvalidGraphicOperation(message);
        FDamaged = true;
    }

private:
    // Every code, pixel by pixel through the row writer, with the checks that
    // damaged data needs. Starts with `code` read and not yet taken.
    void DecodeCarefully(int code, TTableState& s)
    {
        while (code != FEndCode && !FRows.Done()) {
            if (code == FClearCode) {
                s.Width = FInitialWidth;
                s.Limit = 1 << s.Width;
                FReader.SetWidth(s.Width);
                s.NextFree = FFirstFree;
                s.TableFull = false;
                // The code after a clear code is taken as a pixel, whatever it is.
                code = TakeCode(FRows.Stored());
                NoteFirstAfterClear(code);
                s.Previous = code;
                s.First = code & FPixelMask;
                FRows.Store(s.First);
            } else if (code <= FLiteralMax && code < s.NextFree && !FDamaged) {
                // A single pixel: the common case in busy images, kept off the stack.
                s.First = code;
                FRows.Store(s.First);
                AddString(s, code);
                s.Previous = code;
            } else {
                const int current = code;
                int c = code;
                int depth = 0;
                if (c >= s.NextFree) {
                    // Not in the table yet: the previous string plus its own first pixel.
                    FReport.CodeOutOfRange = FReport.CodeOutOfRange || c > s.NextFree;
                    c = s.Previous;
                    FStack[depth++] = static_cast<uint16_t>(s.First);
                }
                while (c > FLiteralMax) {
                    if (depth >= kChainLimit) {
                        FReport.ChainTooLong = true;
                        MarkDamaged(SLzwCorruptData);
                        break;
                    }
                    FStack[depth++] = FSuffix[c];
                    c = FPrefix[c];
                }
                if (FDamaged)
                    break;
                s.First = c & FPixelMask;
                FStack[depth++] = static_cast<uint16_t>(s.First);
                FRows.StoreReversed(FStack, depth);
                AddString(s, s.First);
                s.Previous = current;
            }
            code = TakeCode(FRows.Stored());
            ReportPosition();
        }
    }

    // The next code; `stored` is how many pixels are stored before it.
    int TakeCode(int64_t stored)
    {
        const int code = FReader.Next();
        if (FPixelsBeforeRunningOut < 0 && FReader.Exhausted())
            FPixelsBeforeRunningOut = stored;
        return code;
    }

    // After a clear code the table holds single pixels only.
    void NoteFirstAfterClear(int code)
    {
        FReport.CodeOutOfRange = FReport.CodeOutOfRange || code >= FFirstFree;
    }

    // (previous string, suffix) as the next free code.
    void AddString(TTableState& s, int suffix)
    {
        if (s.TableFull)
            return;
        FPrefix[s.NextFree] = static_cast<uint16_t>(s.Previous);
        FSuffix[s.NextFree] = static_cast<uint16_t>(suffix);
        if (++s.NextFree < s.Limit)
            return;
        if (s.Width == LzwMaxCodeWidth) {
            s.TableFull = true; // stays full until the next clear code
        } else {
            ++s.Width;
            s.Limit <<= 1;
            FReader.SetWidth(s.Width);
        }
    }

    // The codes below the first free one as strings of the fast path: the
    // pixels, and the codes that the careful path reads as strings through
    // the zeroed table ("0 0"). The clear and end codes are none.
    void PrepareFastTable()
    {
        for (int c = 0; c < FFirstFree; ++c) {
            FHead[c] = c <= FLiteralMax ? static_cast<uint8_t>(c) : 0;
            FLength[c] = c <= FLiteralMax ? 1 : c < FClearCode ? 2 : 0;
        }
    }

    // Well-formed data into 8-bit rows: each string is written whole from its
    // table entry (the head word, then the rest backwards along the prefix
    // chain) into a scratch row with room past its end, which goes to the
    // bitmap row once complete. So no string is split at a row end here and
    // no pixel is written past the data. At the first code that is not a
    // well-formed string (a code above the next free one, or a code after a
    // clear code that is no pixel) the scratch row goes out and the careful
    // path takes over with that code and `s`; the return value is false then.
    // A progress handler sees the rows as the careful path leaves them.
    template <bool kReport>
    bool DecodeFast(int& code, TTableState& s)
    {
        PrepareFastTable();
        FScratch = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(FImageWidth) +
                                                             LzwCodeCount + kHeadLength);
        FFlushed = 0;
        TRun& run = FRun;
        run = {FScratch.get(), FScratch.get() + FImageWidth, FReader.BitPos(),
               FReader.BitsAvailable(), s.Width, s.Limit - 1, s.NextFree, s.Previous, code};
        try {
            for (;;) {
                RunStrings<kReport>();
                if (run.Code < 0) {
                    // A string is written; the next code follows.
                    if (run.Out >= run.RowEnd)
                        run.Out = CompleteRows(run.Out);
                    run.Code = NextCode();
                    if constexpr (kReport)
                        Report(run.Out);
                    if (FRows.Done())
                        break;
                } else if (run.Code == FClearCode) {
                    // The code after a clear code is taken as a pixel, whatever it is.
                    run.Width = FInitialWidth;
                    run.Mask = (1 << run.Width) - 1;
                    run.NextFree = FFirstFree;
                    run.Previous = NextCode();
                    NoteFirstAfterClear(run.Previous);
                    *run.Out++ = static_cast<uint8_t>(run.Previous & FPixelMask);
                    if (run.Out == run.RowEnd)
                        run.Out = CompleteRows(run.Out);
                    run.Code = NextCode();
                    if constexpr (kReport)
                        Report(run.Out);
                    if (run.Previous > FLiteralMax) {
                        Flush(run.Out);
                        code = run.Code;
                        s = HandOver(run.Previous & FPixelMask);
                        return false;
                    }
                    if (FRows.Done())
                        break;
                } else if (run.Code == FEndCode) {
                    break;
                } else {
                    // Above the next free code.
                    Flush(run.Out);
                    code = run.Code;
                    s = HandOver(static_cast<int>(FHead[run.Previous] & 0xFF));
                    return false;
                }
            }
        } catch (...) {
            Flush(run.Out);
            throw;
        }
        Flush(run.Out);
        return true;
    }

    // Takes well-formed strings, starting with the code in hand, until a
    // string reaches the end of the row, the bits for the next code are not
    // all taken in, or (with kReport) after one string: then Code is -1 and
    // the next code is still to read. Stops before a clear, end or
    // out-of-table code, leaving it in Code. Its own function, with the state
    // in locals, so that the compiler keeps that state in registers; the
    // codes come from a 64-bit bit buffer refilled a word at a time.
    template <bool kReport>
    [[gnu::noinline]] void RunStrings()
    {
        const int bitsAvailable = FRun.BitsAvailable;
        int unread = bitsAvailable - FRun.BitPos; // bits of the sub-block not yet taken
        const uint8_t* bytes = FReader.Buffer() + (FRun.BitPos >> 3);
        uint64_t bits = TCodeReader::WordAt(bytes) >> (FRun.BitPos & 7);
        int count = 64 - (FRun.BitPos & 7); // bits loaded into `bits`
        bytes += 8;
        uint8_t* out = FRun.Out;
        uint8_t* const rowEnd = FRun.RowEnd;
        int width = FRun.Width;
        uint64_t mask = static_cast<uint64_t>(FRun.Mask);
        size_t nextFree = static_cast<size_t>(FRun.NextFree);
        size_t growAt = width < LzwMaxCodeWidth ? mask + 1 : SIZE_MAX;
        size_t previous = static_cast<size_t>(FRun.Previous);
        size_t code = static_cast<size_t>(FRun.Code);
        bool taken = false;
        for (;;) {
            const uint64_t previousHead = FHead[previous];
            const unsigned previousLength = FLength[previous];
            uint64_t head;
            unsigned length;
            if (code < nextFree) {
                head = FHead[code];
                length = FLength[code];
                if (length == 0)
                    break; // the clear or end code
            } else if (code == nextFree) {
                // Not in the table yet: the previous string plus its own first pixel.
                head = Extended(previousHead, previousLength, previousHead & 0xFF);
                length = previousLength + 1;
            } else {
                break;
            }
            const unsigned first = head & 0xFF;
            if (nextFree < LzwCodeCount) {
                FHead[nextFree] = Extended(previousHead, previousLength, first);
                FLength[nextFree] = static_cast<uint16_t>(previousLength + 1);
                FPrefix[nextFree] = static_cast<uint16_t>(previous);
                FSuffix[nextFree] = static_cast<uint16_t>(first);
                if (++nextFree == growAt) {
                    ++width;
                    mask = mask * 2 + 1;
                    growAt = width < LzwMaxCodeWidth ? mask + 1 : SIZE_MAX;
                }
            }
            StoreHead(out, head);
            if (length > kHeadLength)
                WriteTail(out, code, length);
            out += length;
            previous = code;
            if (kReport || out >= rowEnd || unread < width) {
                taken = true;
                break;
            }
            if (count < LzwMaxCodeWidth) {
                const int whole = (63 - count) >> 3;
                bits |= TCodeReader::WordAt(bytes) << count;
                bytes += whole;
                count += 8 * whole;
            }
            code = bits & mask;
            bits >>= width;
            count -= width;
            unread -= width;
        }
        FRun = {out,
                rowEnd,
                bitsAvailable - unread,
                bitsAvailable,
                width,
                static_cast<int>(mask),
                static_cast<int>(nextFree),
                static_cast<int>(previous),
                taken ? -1 : static_cast<int>(code)};
    }

    // previous string + first, as far as a head word keeps it.
    static uint64_t Extended(uint64_t head, unsigned length, uint64_t first)
    {
        return length < kHeadLength ? head | first << (8 * length) : head;
    }

    // The pixels of a string past its head, backwards from its end.
    void WriteTail(uint8_t* out, size_t code, unsigned length) const
    {
        uint8_t* tail = out + length;
        for (unsigned i = length - kHeadLength; i > 0; --i) {
            *--tail = static_cast<uint8_t>(FSuffix[code]);
            code = FPrefix[code];
        }
    }

    // The next code for the fast path, in whichever sub-block it is.
    int NextCode()
    {
        FReader.Seek(FRun.BitPos);
        FReader.SetWidth(FRun.Width);
        // Every complete row is in the bitmap; the scratch row holds the rest.
        const int code = TakeCode(FRows.Stored() - FRows.X() + (FRun.Out - FScratch.get()));
        FRun.BitPos = FReader.BitPos();
        FRun.BitsAvailable = FReader.BitsAvailable();
        return code;
    }

    // The state at the point where the careful path takes over.
    TTableState HandOver(int first)
    {
        FReader.Seek(FRun.BitPos);
        FReader.SetWidth(FRun.Width);
        return {FRun.Width, FRun.Mask + 1, FRun.NextFree, FRun.Previous, first,
                FRun.NextFree >= LzwCodeCount};
    }

    // The scratch row up to `end` into the bitmap row, where it is not yet.
    void Flush(const uint8_t* end)
    {
        const int x = static_cast<int>(end - FScratch.get());
        if (x > FFlushed) {
            std::memcpy(FRows.Row() + FFlushed, FScratch.get() + FFlushed,
                        static_cast<size_t>(x - FFlushed));
            FRows.Wrote(x - FFlushed);
            FFlushed = x;
        }
    }

    void Report(const uint8_t* end)
    {
        Flush(end);
        ReportPosition();
    }

    // Hands every complete row in the scratch row (it reaches `end`, a row or
    // more) to the bitmap and moves the rest to its start; returns where that
    // rest ends. Pixels past the last row are dropped.
    uint8_t* CompleteRows(const uint8_t* end)
    {
        uint8_t* const scratch = FScratch.get();
        const int x = static_cast<int>(end - scratch);
        int start = 0;
        while (x - start >= FImageWidth) {
            std::memcpy(FRows.Row() + FFlushed, scratch + start + FFlushed,
                        static_cast<size_t>(FImageWidth - FFlushed));
            FRows.Wrote(FImageWidth - FFlushed);
            FFlushed = 0;
            start += FImageWidth;
            if (FRows.Done())
                return scratch;
        }
        std::memmove(scratch, scratch + start, static_cast<size_t>(x - start));
        return scratch + (x - start);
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
    const int FImageWidth;
    const bool FByteRows;
    const int FPixelMask;
    const bool FTolerateDamage;
    const TProgressCallback& FProgress;
    bool FDamaged = false;
    TDecodingReport FReport;
    int64_t FPixelsBeforeRunningOut = -1; // until the data runs out
    int FClearCode = 0;
    int FEndCode = 0;
    int FFirstFree = 0;
    int FInitialWidth = 0;
    int FLiteralMax = 0;
    // The fast path's scratch row, how much of it is in the bitmap row, and
    // the state of its run of strings.
    std::unique_ptr<uint8_t[]> FScratch;
    int FFlushed = 0;
    TRun FRun = {};
    // Per code: the string's prefix code and last pixel; for the fast path
    // also its first pixels and length (see PrepareFastTable).
    uint16_t FPrefix[LzwCodeCount] = {};
    uint16_t FSuffix[LzwCodeCount] = {};
    uint64_t FHead[LzwCodeCount] = {};
    uint16_t FLength[LzwCodeCount] = {};
    uint16_t FStack[kChainLimit + 1] = {};
};

} // namespace

void DecompressImageDataAlong(TDecoderPath path, TStream& source, const BITMAPINFOHEADER& header,
                              bool interlaced, const TProgressCallback& progress, bool& damaged,
                              uint8_t* rows, int bitsPerPixel, bool tolerateDamage,
                              TRowLayout layout, TDecodingReport* report)
{
    damaged = false;
    ReportingFailure(progress, [&] {
        ReportProgressTo(progress, psStarting, 0);
        int minCodeSize = source.ReadByte();
        // The tables are too large for the stack.
        auto decoder = std::make_unique<TLzwDecoder>(source, header, interlaced, rows, layout,
                                                     bitsPerPixel, tolerateDamage, progress);
        if (minCodeSize < 2 || minCodeSize > 9) {
            decoder->MarkCodeSizeOutOfRange();
            // Decoding stops at the first code that is not a clear code.
            minCodeSize = std::clamp(minCodeSize, 2, 9);
        }
        damaged = decoder->Decode(minCodeSize, path);
        if (report != nullptr)
            *report = decoder->Findings();
    });
    ReportProgressTo(progress, psEnding, 100);
}

void DecompressImageData(TStream& source, const BITMAPINFOHEADER& header, bool interlaced,
                         const TProgressCallback& progress, bool& damaged, uint8_t* rows,
                         int bitsPerPixel, bool tolerateDamage, TDecodingReport* report)
{
    DecompressImageDataAlong(dpFastest, source, header, interlaced, progress, damaged, rows,
                             bitsPerPixel, tolerateDamage, rlBitmap, report);
}

void CheckImageData(TStream& source, const BITMAPINFOHEADER& header, bool interlaced,
                    const TProgressCallback& progress, bool& damaged, int bitsPerPixel,
                    bool tolerateDamage, TDecodingReport* report)
{
    std::vector<uint8_t> row(static_cast<size_t>(std::max<int64_t>(DibRowStride(header.biWidth, header.biBitCount), 0)));
    DecompressImageDataAlong(dpFastest, source, header, interlaced, progress, damaged, row.data(),
                             bitsPerPixel, tolerateDamage, rlOneRow, report);
}

} // namespace spinnaroo
