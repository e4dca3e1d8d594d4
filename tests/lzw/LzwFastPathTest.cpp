// The decoder's fast path against its careful path alone, on random code
// streams, well-formed and damaged: the same rows (padding included), the
// same damaged flag, error, progress calls and stream position.
#include "LzwTestKit.h"
#include "lzw/DecoderPath.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace spinnaroo {
namespace {

// Checks the decoder's fast path against its careful path, on random code streams and on images
// from the encoder. RandomCase draws the image shape, options and progress behaviour, and builds
// the stream with TCodeStream, whose code widths follow the decoder's table growth. PackCodes
// turns the codes into bytes, and damaged cases then overwrite, cut or replace bytes. Decode runs
// one path on a fresh memory stream and keeps the rows, flags, report, progress calls, error and
// stream position. Each test needs both paths' TOutcome values to be equal.
struct TCase {
    std::vector<uint8_t> Data;
    int Width = 1;
    int Height = 1;
    int Bits = 8;
    bool Interlaced = false;
    int BitsPerPixel = 8;
    bool Tolerate = true;
    bool Progress = false;
    int AbortAt = -1; // the progress call that raises EAbort
    uint8_t Fill = 0;
};

struct TOutcome {
    std::vector<uint8_t> Rows;
    bool Damaged = false;
    std::string Error;
    std::vector<std::string> Reports;
    std::string Findings; // the decoding report, as text
    int64_t Position = 0;
    // The defaulted comparison covers every field, so one ASSERT_EQ checks rows, flag, error text,
    // progress trace, findings and position together.
    bool operator==(const TOutcome&) const = default;
};

TOutcome Decode(const TCase& c, bool careful)
{
    TMemoryStream source;
    source.WriteBuffer(c.Data.data(), static_cast<int64_t>(c.Data.size()));
    source.SetPosition(0);
    TOutcome outcome;
    // Both paths start from the same buffer, stride times height and filled with Fill, so rows
    // they leave alone and row padding must match too.
    outcome.Rows.assign(static_cast<size_t>(DibRowStride(c.Width, c.Bits) * c.Height), c.Fill);
    TProgressCallback progress;
    if (c.Progress)
        progress = [&](TProgressStage stage, int percent, const std::string& message) {
            // The rows as the handler would see them, and the call itself.
            outcome.Reports.push_back(std::to_string(stage) + " " + std::to_string(percent) + " " +
                                      message + " " +
                                      std::to_string(std::hash<std::string>{}(std::string(
                                          outcome.Rows.begin(), outcome.Rows.end()))));
            // Reports already holds this call, so size minus one is its index; AbortAt -1 never
            // matches.
            if (static_cast<int>(outcome.Reports.size()) - 1 == c.AbortAt)
                throw EAbort();
        };
    const BITMAPINFOHEADER header = test::InfoHeader(c.Width, c.Height, c.Bits);
    TDecodingReport report;
    try {
        if (careful)
            DecompressImageDataAlong(dpCareful, source, header, c.Interlaced, progress,
                                     outcome.Damaged, outcome.Rows.data(), c.BitsPerPixel,
                                     c.Tolerate, rlBitmap, &report);
        else
            DecompressImageData(source, header, c.Interlaced, progress, outcome.Damaged,
                                outcome.Rows.data(), c.BitsPerPixel, c.Tolerate, &report);
        // Set only when decoding returns; after an exception Findings stays empty on both sides.
        outcome.Findings = std::to_string(report.CodeSizeOutOfRange) + std::to_string(report.ChainTooLong) +
                           std::to_string(report.CodeOutOfRange) + " " + std::to_string(report.PixelsFromData);
    } catch (const std::exception& error) {
        // The type name goes into the text so two exceptions with the same message but different
        // types still differ.
        outcome.Error = std::string(typeid(error).name()) + ": " + error.what();
    }
    // Read after a throw as well, so both paths must stop at the same byte.
    outcome.Position = source.Position();
    return outcome;
}

// Codes at the widths the decoder reads them, mostly well-formed: pixels,
// strings in the table, the next free code, clear codes; with `damage`,
// now and then any code of the current width.
class TCodeStream {
public:
    TCodeStream(int minCodeSize, std::mt19937& random) : FM(minCodeSize), FRandom(random)
    {
        FWidth = FM + 1;
        FNextFree = (1 << FM) + 2;
    }

    void Clear()
    {
        FCodes.push_back({1 << FM, FWidth});
        FWidth = FM + 1;
        FNextFree = (1 << FM) + 2;
        FAfterClear = true;
    }

    void Put(int code)
    {
        FCodes.push_back({code, FWidth});
        // The first code after a clear adds no entry. With m = 2 the next free code starts at 6;
        // the second code makes it 7, the third 8 = 2^3, so the fourth code is 4 bits wide. It
        // never grows past 4096 or 12 bits.
        if (!FAfterClear && FNextFree < 4096 && ++FNextFree >= (1 << FWidth) && FWidth < 12)
            ++FWidth;
        FAfterClear = false;
    }

    void PutWellFormed()
    {
        const int clear = 1 << FM;
        const int firstFree = clear + 2;
        const int choice = static_cast<int>(FRandom() % 4);
        // Right after a clear, or before any string entry exists, only a pixel fits; this also
        // keeps the modulo below from dividing by zero.
        if (FAfterClear || choice == 0 || FNextFree == firstFree)
            Put(static_cast<int>(FRandom() % clear));
        else if (choice == 1 && FNextFree < 4096)
            Put(FNextFree);
        else
            Put(firstFree + static_cast<int>(FRandom() % (FNextFree - firstFree)));
    }

    // Any value of the current width, so clear, end or codes beyond the table can all appear.
    void PutAny() { Put(static_cast<int>(FRandom() % (1u << FWidth))); }
    void End() { FCodes.push_back({(1 << FM) + 1, FWidth}); }
    const std::vector<std::pair<int, int>>& Codes() const { return FCodes; }

private:
    const int FM;
    std::mt19937& FRandom;
    std::vector<std::pair<int, int>> FCodes;
    int FWidth;
    int FNextFree;
    bool FAfterClear = false;
};

TCase RandomCase(std::mt19937& random, bool damage)
{
    TCase c;
    const bool large = random() % 8 == 0;
    c.Width = large ? 64 + static_cast<int>(random() % 300) : 1 + static_cast<int>(random() % 24);
    c.Height = large ? 1 + static_cast<int>(random() % 200) : 1 + static_cast<int>(random() % 24);
    // About one case in six uses 1 or 4 bits, the rest use 8.
    c.Bits = random() % 6 == 0 ? (random() % 2 ? 1 : 4) : 8;
    c.Interlaced = random() % 3 == 0;
    // Mask bits range from 0 to 13.
    c.BitsPerPixel = static_cast<int>(random() % 14);
    c.Tolerate = random() % 4 != 0;
    // Each progress call hashes the rows: only for small images.
    c.Progress = !large && random() % 3 == 0;
    c.AbortAt = c.Progress && random() % 3 == 0 ? static_cast<int>(random() % 40) : -1;
    c.Fill = random() % 2 ? 0 : static_cast<uint8_t>(random());

    // m stays within 2 to 9.
    const int m = 2 + static_cast<int>(random() % 8);
    TCodeStream stream(m, random);
    // One stream in eight has no clear code at the start.
    if (random() % 8 != 0)
        stream.Clear();
    // Long streams with rare clear codes fill the table.
    const int count = static_cast<int>(random() % (large ? 6000 : 700));
    // Half the streams clear every few hundred codes; the rest almost never do.
    const int clearEvery = random() % 2 ? 50 + static_cast<int>(random() % 400) : 100000;
    // Zero turns off PutAny inside the loop.
    const int damageEvery = damage ? 5 + static_cast<int>(random() % 300) : 0;
    for (int i = 0; i < count; ++i) {
        if (damageEvery && random() % damageEvery == 0)
            stream.PutAny();
        else if (random() % clearEvery == 0)
            stream.Clear();
        else
            stream.PutWellFormed();
    }
    if (random() % 4 != 0)
        stream.End();
    // Up to two stray codes follow the end code, or the last code when there is no end.
    for (int i = static_cast<int>(random() % 3); i > 0; --i)
        stream.PutAny();
    c.Data = PackCodes(m, stream.Codes(), random() % 8 != 0);
    // Up to two bytes overwritten, one case in six cut to at least one byte, one in ten with a
    // code size from 0 to 11.
    if (damage) {
        for (int i = static_cast<int>(random() % 3); i > 0; --i)
            c.Data[random() % c.Data.size()] = static_cast<uint8_t>(random());
        if (random() % 6 == 0)
            c.Data.resize(1 + random() % c.Data.size());
        if (random() % 10 == 0)
            c.Data[0] = static_cast<uint8_t>(random() % 12);
    }
    return c;
}

std::string Describe(const TCase& c)
{
    return std::to_string(c.Width) + "x" + std::to_string(c.Height) + " at " +
           std::to_string(c.Bits) + (c.Interlaced ? " interlaced" : "") + ", mask bits " +
           std::to_string(c.BitsPerPixel) + (c.Tolerate ? "" : ", strict") +
           (c.Progress ? ", progress" : "") + ", abort at " + std::to_string(c.AbortAt) +
           ", code size " + std::to_string(c.Data.empty() ? -1 : c.Data[0]) + ", " +
           std::to_string(c.Data.size()) + " bytes";
}

TEST(LzwFastPath, MatchesTheCarefulPathOnWellFormedStreams)
{
    std::mt19937 random(7);
    for (int round = 0; round < 1500; ++round) {
        const TCase c = RandomCase(random, false);
        ASSERT_EQ(Decode(c, false), Decode(c, true)) << round << ": " << Describe(c);
    }
}

TEST(LzwFastPath, MatchesTheCarefulPathOnDamagedStreams)
{
    std::mt19937 random(11);
    int damaged = 0;
    for (int round = 0; round < 3000; ++round) {
        const TCase c = RandomCase(random, true);
        const TOutcome fast = Decode(c, false);
        ASSERT_EQ(fast, Decode(c, true)) << round << ": " << Describe(c);
        // Counts cases where the damage showed as the flag or as an exception.
        damaged += fast.Damaged || !fast.Error.empty() ? 1 : 0;
    }
    // The damage must reach the decoder's checks, not only its pixels.
    EXPECT_GT(damaged, 300);
}

TEST(LzwFastPath, MatchesTheCarefulPathOnEncodedImages)
{
    std::mt19937 random(5);
    for (int round = 0; round < 60; ++round) {
        const int width = 1 + static_cast<int>(random() % 200);
        const int height = 1 + static_cast<int>(random() % 60);
        TCase c;
        c.Width = width;
        c.Height = height;
        c.Interlaced = round % 2 == 1;
        // Each progress call hashes every row, so progress is used only on images of at most 3000
        // pixels.
        c.Progress = round % 5 == 0 && width * height <= 3000;
        c.Fill = 0x5A;
        c.Data = Compress(RandomImage(width, height, 8, static_cast<uint32_t>(round),
                                      1 + static_cast<int>(random() % 256)),
                          c.Interlaced);
        const TOutcome fast = Decode(c, false);
        // The encoder's own output must decode on the fast path with no error and no damage.
        EXPECT_TRUE(fast.Error.empty() && !fast.Damaged) << Describe(c);
        ASSERT_EQ(fast, Decode(c, true)) << round << ": " << Describe(c);
    }
}

} // namespace
} // namespace spinnaroo
