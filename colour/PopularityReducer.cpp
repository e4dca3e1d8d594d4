// crPopularity: a hashed count of the (masked) colours; when more distinct
// colours appear than the table holds, one mask bit goes and counting restarts.
#include "colour/Reducers.h"

#include "platform/Bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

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

// 24-bit snapshot rows: blue, green, red bytes, bottom image row first. A key
// holds a pixel's three channels in one word.
struct TSnapshotRows {
    const uint8_t* Source;
    int Width;
    int Height;
    int64_t Stride;

    const uint8_t* Row(int y) const { return Source + y * Stride; }
    static uint32_t Key(const uint8_t* row, int x)
    {
        const uint8_t* pixel = row + 3 * x;
        return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16;
    }
    static uint8_t Blue(uint32_t key) { return static_cast<uint8_t>(key); }
    static uint8_t Green(uint32_t key) { return static_cast<uint8_t>(key >> 8); }
    static uint8_t Red(uint32_t key) { return static_cast<uint8_t>(key >> 16); }
};

// A true-colour raster read as its 24-bit snapshot would hold it: row y is image
// row Height - 1 - y, so colours appear (and table entries are made) in the same order.
struct TRasterRows {
    const TBitmap& Raster;
    int Width;
    int Height;

    const uint32_t* Row(int y) const { return Raster.ScanLine(Height - 1 - y); }
    static uint32_t Key(const uint32_t* row, int x) { return row[x] & 0x00FFFFFF; }
    // How far the run of row[x]'s exact value reaches, four pixels a step
    // (at least x): a shortcut that the key comparison then finishes.
    static int SameValueEnd(const uint32_t* row, int x, int width)
    {
        const uint64_t pair = row[x] | uint64_t{row[x]} << 32;
        while (x + 4 <= width) {
            uint64_t a;
            uint64_t b;
            std::memcpy(&a, row + x, sizeof a);
            std::memcpy(&b, row + x + 2, sizeof b);
            if (((a ^ pair) | (b ^ pair)) != 0)
                break;
            x += 4;
        }
        return x;
    }
    static uint8_t Blue(uint32_t key) { return GetBValue(key); }
    static uint8_t Green(uint32_t key) { return GetGValue(key); }
    static uint8_t Red(uint32_t key) { return GetRValue(key); }
};

// Calls run(x, count, key) for each run of one colour in row y, until it returns
// false. Frames repeat a colour along a row, so the table is asked once a run.
template <class Rows, class Run>
bool ForEachRun(const Rows& rows, int y, Run run)
{
    const auto* row = rows.Row(y);
    int x = 0;
    while (x < rows.Width) {
        const uint32_t key = Rows::Key(row, x);
        const int start = x;
        // x is the last pixel known to be in the run.
        if constexpr (requires { Rows::SameValueEnd(row, x, rows.Width); })
            x = Rows::SameValueEnd(row, x, rows.Width) - 1;
        while (++x < rows.Width && Rows::Key(row, x) == key) {
        }
        if (!run(start, x - start, key))
            return false;
    }
    return true;
}

// The table entry of a key's colour.
template <class Rows>
int FindKey(TColorCountTable& table, uint32_t key)
{
    return table.Find(Rows::Blue(key), Rows::Green(key), Rows::Red(key));
}

// The runs whose entries the count keeps for the mapping (2 MB): frames of
// smooth shapes have far fewer, a noisy photo more, whose further runs are
// looked up again instead.
constexpr size_t kRecordedRuns = size_t{1} << 20;

// False when more distinct colours appear than the table holds. `runEntries`
// gets the entries of the first kRecordedRuns runs, in the order ForEachRun finds them.
template <class Rows>
bool CountColours(const Rows& rows, TColorCountTable& table, std::vector<uint16_t>& runEntries)
{
    table.Clear();
    runEntries.clear();
    for (int y = 0; y < rows.Height; ++y) {
        const bool complete = ForEachRun(rows, y, [&](int, int count, uint32_t key) {
            const int entry = FindKey<Rows>(table, key);
            if (entry < 0)
                return false;
            table.Entry(entry).Count += count;
            if (runEntries.size() < kRecordedRuns)
                runEntries.push_back(static_cast<uint16_t>(entry));
            return true;
        });
        if (!complete)
            return false;
    }
    return true;
}

// The most frequent entries in turn; the first created wins among equal
// counts. A chosen entry's count becomes 0, which marks it for the mapping.
int ChoosePalette(TColorCountTable& table, RGBQUAD* colors, int colorCount)
{
    std::array<uint16_t, kMaxEntries> order;
    const auto entries = order.begin() + table.EntryCount();
    std::iota(order.begin(), entries, 0);
    const int chosenCount = std::min(colorCount, table.EntryCount());
    const auto moreFrequent = [&table](uint16_t a, uint16_t b) {
        const int32_t countA = table.Entry(a).Count;
        const int32_t countB = table.Entry(b).Count;
        return countA != countB ? countA > countB : a < b;
    };
    // No two entries compare equal, so there is one order: when every entry
    // is chosen, a full sort finds it faster than a partial one.
    if (order.begin() + chosenCount == entries)
        std::sort(order.begin(), entries, moreFrequent);
    else
        std::partial_sort(order.begin(), order.begin() + chosenCount, entries, moreFrequent);
    for (int chosen = 0; chosen < chosenCount; ++chosen) {
        TColorCount& entry = table.Entry(order[chosen]);
        entry.PaletteIndex = static_cast<uint8_t>(chosen);
        entry.Count = 0;
        colors[chosen] = RGBQUAD{entry.Blue, entry.Green, entry.Red, 0};
    }
    return chosenCount;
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

template <class Rows>
void ReduceRowsByPopularity(const Rows& rows, RGBQUAD* colors, int colorCount, uint8_t* dest)
{
    const int64_t destStride = DibRowStride(rows.Width, 8);
    // Too large for the stack; allocated once and reused by every counting round.
    auto table = std::make_unique<TColorCountTable>();
    std::vector<uint16_t> runEntries;
    while (!CountColours(rows, *table, runEntries))
        table->Coarsen();

    const int chosen = ChoosePalette(*table, colors, colorCount);
    for (int i = chosen; i < 256; ++i)
        colors[i] = RGBQUAD{128, 128, 128, 0};
    MapLeftoverColours(*table, colors, colorCount);

    // The same runs again, their entries known from the count.
    size_t run = 0;
    for (int y = 0; y < rows.Height; ++y) {
        uint8_t* out = dest + y * destStride;
        ForEachRun(rows, y, [&](int x, int count, uint32_t key) {
            const int entry = run < runEntries.size() ? runEntries[run++] : FindKey<Rows>(*table, key);
            const uint8_t index = table->Entry(entry).PaletteIndex;
            std::memset(out + x, index, static_cast<size_t>(count));
            return true;
        });
    }
}

} // namespace

void ReduceByPopularity(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                        int colorCount, uint8_t* dest)
{
    ReduceRowsByPopularity(TSnapshotRows{source, header.biWidth, header.biHeight, DibRowStride(header.biWidth, 24)},
                           colors, colorCount, dest);
}

void ReduceRasterByPopularity(const TBitmap& raster, RGBQUAD* colors, int colorCount, uint8_t* dest)
{
    TBitmap& sized = const_cast<TBitmap&>(raster); // TGraphic's size accessors are not const
    ReduceRowsByPopularity(TRasterRows{raster, sized.Width(), sized.Height()}, colors, colorCount, dest);
}

} // namespace spinnaroo
