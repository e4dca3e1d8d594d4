#include "optimizer/LayoutColours.h"

#include "gif/GifFormat.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <unordered_set>

namespace spinnaroo {

namespace {

constexpr uint16_t SeeThrough = TScreenSequence::SeeThrough;
constexpr int MaxTableEntries = 256;

void AddEntry(TGIFColorTable& table, TColor colour)
{
    uint8_t* entry = table.Colors[table.Count++];
    entry[0] = GetRValue(colour);
    entry[1] = GetGValue(colour);
    entry[2] = GetBValue(colour);
}

// A table of `used` composed colours in that order, then `spare` where the
// padding to a power of two leaves room for it or where `withSpare` asks for it.
TLayoutColours MakeColours(const TScreenSequence& frames, const std::vector<uint16_t>& used, TColor spare,
                           bool withSpare)
{
    TLayoutColours colours;
    colours.EntryOf.assign(frames.Colors.size(), -1);
    for (const uint16_t colour : used) {
        colours.EntryOf[colour] = colours.Table.Count;
        AddEntry(colours.Table, frames.Colors[colour]);
    }
    const int padded = 1 << BitsForColorCount(colours.Table.Count);
    if (withSpare || colours.Table.Count < padded) {
        colours.Spare = colours.Table.Count;
        AddEntry(colours.Table, spare);
    }
    colours.Table.Count = 1 << BitsForColorCount(colours.Table.Count);
    return colours;
}

// The table of `used`, with a spare entry when a plan that shows see-through
// pixels finds no other entry free; none when that takes more than a table holds.
std::optional<TLayoutColours> TableFor(const TScreenSequence& frames, const std::vector<uint16_t>& used,
                                       TColor spare, std::span<const TFramePlan> plans)
{
    if (used.size() > MaxTableEntries)
        return std::nullopt;
    TLayoutColours colours = MakeColours(frames, used, spare, false);
    const bool fits = std::all_of(plans.begin(), plans.end(), [&](const TFramePlan& plan) {
        return !plan.ShowsSeeThrough || WithTransparency(colours, plan);
    });
    if (fits)
        return colours;
    if (used.size() == MaxTableEntries)
        return std::nullopt;
    return MakeColours(frames, used, spare, true);
}

// The entries the frame must write as their colour.
struct TWrittenEntries {
    std::array<bool, MaxTableEntries> Used{};
    int Highest = -1;
};

TWrittenEntries WrittenEntries(const TLayoutColours& colours, const TFramePlan& plan)
{
    TWrittenEntries written;
    for (const uint16_t colour : plan.Written) {
        const int entry = colours.EntryOf[colour];
        written.Used[static_cast<size_t>(entry)] = true;
        written.Highest = std::max(written.Highest, entry);
    }
    return written;
}

int CodeSizeFor(int highestEntry) { return std::max(2, BitsForColorCount(highestEntry + 1)); }

// Ways to order the global table. A frame's codes are as wide as the highest
// entry it writes needs, so each order tries to keep many frames low.
std::vector<uint16_t> FirstShownOrder(const TScreenSequence& frames)
{
    std::vector<uint16_t> order(frames.Colors.size());
    std::iota(order.begin(), order.end(), uint16_t{0});
    return order;
}

// The colours most frames write first.
std::vector<uint16_t> CommonFirstOrder(const TScreenSequence& frames, const std::vector<TFramePlan>& plans)
{
    std::vector<int> framesWriting(frames.Colors.size(), 0);
    for (const TFramePlan& plan : plans)
        for (const uint16_t colour : plan.Written)
            ++framesWriting[colour];
    std::vector<uint16_t> order = FirstShownOrder(frames);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint16_t a, uint16_t b) { return framesWriting[a] > framesWriting[b]; });
    return order;
}

// The colours of the frame that writes the fewest first, then those the next
// fewest adds, and so on; colours no frame writes last.
std::vector<uint16_t> FewestFirstOrder(const TScreenSequence& frames, const std::vector<TFramePlan>& plans)
{
    std::vector<size_t> byCount(plans.size());
    std::iota(byCount.begin(), byCount.end(), size_t{0});
    std::stable_sort(byCount.begin(), byCount.end(),
                     [&](size_t a, size_t b) { return plans[a].Written.size() < plans[b].Written.size(); });
    std::vector<uint8_t> placed(frames.Colors.size(), 0);
    std::vector<uint16_t> order;
    order.reserve(frames.Colors.size());
    const auto place = [&](uint16_t colour) {
        if (!placed[colour]) {
            placed[colour] = 1;
            order.push_back(colour);
        }
    };
    for (const size_t k : byCount)
        for (const uint16_t colour : plans[k].Written)
            place(colour);
    for (size_t colour = 0; colour < frames.Colors.size(); ++colour)
        place(static_cast<uint16_t>(colour));
    return order;
}

// Roughly what the frames' codes take in `order`: each pixel at the width of
// the highest entry its frame writes.
int64_t CodeBits(const std::vector<uint16_t>& order, const std::vector<TFramePlan>& plans)
{
    std::vector<int> entryOf(order.size());
    for (size_t entry = 0; entry < order.size(); ++entry)
        entryOf[order[entry]] = static_cast<int>(entry);
    int64_t bits = 0;
    for (const TFramePlan& plan : plans) {
        int highest = -1;
        for (const uint16_t colour : plan.Written)
            highest = std::max(highest, entryOf[colour]);
        bits += static_cast<int64_t>(plan.Area.Width()) * plan.Area.Height() * CodeSizeFor(highest);
    }
    return bits;
}

} // namespace

TColor FreeColour(const std::vector<TColor>& shown, TColor wish)
{
    const std::unordered_set<TColor> taken(shown.begin(), shown.end());
    if (wish != clNone && !taken.contains(ColorToRGB(wish)))
        return ColorToRGB(wish);
    TColor colour = 0;
    while (taken.contains(colour))
        ++colour;
    return colour;
}

std::optional<TLayoutColours> GlobalColours(const TScreenSequence& frames, const std::vector<TFramePlan>& plans,
                                            TColor spare)
{
    if (frames.Colors.size() > MaxTableEntries)
        return std::nullopt;
    std::vector<uint16_t> best;
    int64_t bestBits = 0;
    for (const std::vector<uint16_t>& order : {FirstShownOrder(frames), CommonFirstOrder(frames, plans),
                                                FewestFirstOrder(frames, plans)}) {
        const int64_t bits = CodeBits(order, plans);
        if (best.empty() || bits < bestBits) {
            best = order;
            bestBits = bits;
        }
    }
    return TableFor(frames, best, spare, plans);
}

std::optional<TLayoutColours> LocalColours(const TScreenSequence& frames, TFramePlan& plan, TFramePixels& pixels,
                                           TColor spare)
{
    for (const bool withKept : {true, false}) {
        std::vector<uint16_t> used = plan.Written;
        if (withKept) {
            std::vector<uint8_t> seen(frames.Colors.size(), 0);
            for (const uint16_t colour : used)
                seen[colour] = 1;
            for (size_t i = 0; i < pixels.Shown.size(); ++i) {
                const uint16_t colour = pixels.Shown[i];
                if (pixels.Kept[i] && !seen[colour]) {
                    seen[colour] = 1;
                    used.push_back(colour);
                }
            }
        }
        if (std::optional<TLayoutColours> colours = TableFor(frames, used, spare, {&plan, 1}))
            return colours;
        if (!withKept)
            break;
        // The kept pixels then have to be written transparent.
        for (size_t i = 0; i < pixels.Shown.size(); ++i) {
            if (pixels.Kept[i]) {
                pixels.Shown[i] = SeeThrough;
                pixels.Kept[i] = 0;
                plan.ShowsSeeThrough = true;
            }
        }
    }
    return std::nullopt;
}

std::optional<TFrameIndexing> WithTransparency(const TLayoutColours& colours, const TFramePlan& plan)
{
    const TWrittenEntries written = WrittenEntries(colours, plan);
    TFrameIndexing indexing{&colours, -1, CodeSizeFor(written.Highest)};
    // The spare entry if the codes reach it, else the lowest entry the frame
    // does not write; one bit more per code where every entry they reach is taken.
    for (;;) {
        const int reach = std::min(1 << indexing.CodeSize, colours.Table.Count);
        if (colours.Spare >= 0 && colours.Spare < reach) {
            indexing.Transparent = colours.Spare;
            return indexing;
        }
        for (int entry = 0; entry < reach; ++entry) {
            if (!written.Used[static_cast<size_t>(entry)]) {
                indexing.Transparent = entry;
                return indexing;
            }
        }
        if (reach == colours.Table.Count)
            return std::nullopt;
        ++indexing.CodeSize;
    }
}

std::optional<TFrameIndexing> WithoutTransparency(const TLayoutColours& colours, const TFramePlan& plan,
                                                 const TFramePixels& pixels)
{
    if (plan.ShowsSeeThrough)
        return std::nullopt;
    int highest = -1;
    uint16_t last = SeeThrough;
    for (const uint16_t colour : pixels.Shown) {
        if (colour != last) {
            last = colour;
            highest = std::max(highest, colours.EntryOf[colour]);
        }
    }
    return TFrameIndexing{&colours, -1, CodeSizeFor(highest)};
}

} // namespace spinnaroo
