// crPopularity: a hashed count of the (masked) colours; when more distinct
// colours appear than the table holds, one mask bit goes and counting restarts.
#include "colour/Reducers.h"

#include <array>
#include <memory>

namespace spinnaroo {

namespace {

constexpr int kMaxEntries = 2049;
constexpr int kSlotCount = 5191;
constexpr uint16_t kEmptySlot = 0xFFFF;

struct TColorCount {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    int32_t Count = 0;
    uint8_t PaletteIndex = 0;
};

class TColorCountTable {
public:
    void Clear()
    {
        FEntryCount = 0;
        FSlots.fill(kEmptySlot);
    }

    // The entry of the masked colour of a pixel, added when new; -1 when the table is full.
    int Find(uint8_t blue, uint8_t green, uint8_t red)
    {
        const int b = blue & BlueMask;
        const int g = green & GreenMask;
        const int r = red & RedMask;
        int slot = ((r + g) * (g + b) * (b + r)) % kSlotCount;
        while (FSlots[slot] != kEmptySlot) {
            const TColorCount& entry = FEntries[FSlots[slot]];
            if (entry.Red == r && entry.Green == g && entry.Blue == b)
                return FSlots[slot];
            slot = slot + 1 == kSlotCount ? 0 : slot + 1;
        }
        if (FEntryCount == kMaxEntries)
            return -1;
        FEntries[FEntryCount] = TColorCount{static_cast<uint8_t>(b), static_cast<uint8_t>(g),
                                            static_cast<uint8_t>(r), 0, 0};
        FSlots[slot] = static_cast<uint16_t>(FEntryCount);
        return FEntryCount++;
    }

    // One low bit goes from the channels in turn: blue, red, green.
    void Coarsen()
    {
        if (RedMask < GreenMask)
            GreenMask = static_cast<uint8_t>(GreenMask << 1);
        else if (RedMask > BlueMask)
            RedMask = static_cast<uint8_t>(RedMask << 1);
        else
            BlueMask = static_cast<uint8_t>(BlueMask << 1);
    }

    int EntryCount() const { return FEntryCount; }
    TColorCount& Entry(int index) { return FEntries[index]; }

    uint8_t RedMask = 0xFF;
    uint8_t GreenMask = 0xFF;
    uint8_t BlueMask = 0xFF;

private:
    int FEntryCount = 0;
    std::array<TColorCount, kMaxEntries> FEntries{};
    std::array<uint16_t, kSlotCount> FSlots{};
};

// Frames repeat a colour along a row, so the last pixel's entry is tried before hashing.
class TRunCache {
public:
    int Find(TColorCountTable& table, const uint8_t* pixel)
    {
        const uint32_t bgr = uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16;
        if (bgr != FLastPixel || FLastEntry < 0) {
            FLastPixel = bgr;
            FLastEntry = table.Find(pixel[0], pixel[1], pixel[2]);
        }
        return FLastEntry;
    }

private:
    uint32_t FLastPixel = 0;
    int FLastEntry = -1;
};

struct TRows {
    const uint8_t* Source;
    int Width;
    int Height;
    int64_t Stride;
    const uint8_t* Row(int y) const { return Source + y * Stride; }
};

// False when more distinct colours appear than the table holds.
bool CountColours(const TRows& rows, TColorCountTable& table)
{
    table.Clear();
    TRunCache run;
    for (int y = 0; y < rows.Height; ++y) {
        const uint8_t* pixel = rows.Row(y);
        for (int x = 0; x < rows.Width; ++x, pixel += 3) {
            const int entry = run.Find(table, pixel);
            if (entry < 0)
                return false;
            ++table.Entry(entry).Count;
        }
    }
    return true;
}

// The most frequent entries in turn; the first created wins among equal counts.
int ChoosePalette(TColorCountTable& table, RGBQUAD* colors, int colorCount)
{
    int chosen = 0;
    for (; chosen < colorCount && chosen < table.EntryCount(); ++chosen) {
        int best = 0;
        for (int e = 1; e < table.EntryCount(); ++e)
            if (table.Entry(e).Count > table.Entry(best).Count)
                best = e;
        TColorCount& entry = table.Entry(best);
        entry.PaletteIndex = static_cast<uint8_t>(chosen);
        entry.Count = 0;
        colors[chosen] = RGBQUAD{entry.Blue, entry.Green, entry.Red, 0};
    }
    return chosen;
}

void MapLeftoverColours(TColorCountTable& table, const RGBQUAD* colors, int colorCount)
{
    for (int e = 0; e < table.EntryCount(); ++e) {
        TColorCount& entry = table.Entry(e);
        if (entry.Count == 0)
            continue;
        int bestDistance = 3 * 256 * 256;
        for (int i = 0; i < colorCount; ++i) {
            const int db = colors[i].rgbBlue - entry.Blue;
            const int dg = colors[i].rgbGreen - entry.Green;
            const int dr = colors[i].rgbRed - entry.Red;
            const int distance = db * db + dg * dg + dr * dr;
            if (distance < bestDistance) {
                bestDistance = distance;
                entry.PaletteIndex = static_cast<uint8_t>(i);
            }
        }
    }
}

} // namespace

void ReduceByPopularity(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                        int colorCount, uint8_t* dest)
{
    const TRows rows{source, header.biWidth, header.biHeight, DibRowStride(header.biWidth, 24)};
    const int64_t destStride = DibRowStride(header.biWidth, 8);
    // Too large for the stack; allocated once and reused by every counting round.
    auto table = std::make_unique<TColorCountTable>();
    while (!CountColours(rows, *table))
        table->Coarsen();

    const int chosen = ChoosePalette(*table, colors, colorCount);
    for (int i = chosen; i < 256; ++i)
        colors[i] = RGBQUAD{128, 128, 128, 0};
    MapLeftoverColours(*table, colors, colorCount);

    TRunCache run;
    for (int y = 0; y < rows.Height; ++y) {
        const uint8_t* pixel = rows.Row(y);
        uint8_t* out = dest + y * destStride;
        for (int x = 0; x < rows.Width; ++x, pixel += 3)
            out[x] = table->Entry(run.Find(*table, pixel)).PaletteIndex;
    }
}

} // namespace spinnaroo
