#include "optimizer/LayoutOptimizer.h"

#include "optimizer/ScreenSequence.h"
#include "optimizer/FramePlan.h"
#include "gif/GifFormat.h"
#include "gif/GifImage.h"
#include "optimizer/LayoutColours.h"
#include "lzw/LzwChoiceEncoder.h"
#include "platform/SideBySide.h"

#include <algorithm>
#include <optional>

namespace spinnaroo {

namespace {

constexpr uint16_t SeeThrough = TScreenSequence::SeeThrough;

// Images whose changed rectangles hold at most this many pixels in all try
// more ways of writing each frame: a few milliseconds at most.
constexpr int64_t kThoroughPixels = int64_t{1} << 20;

struct TEncodedFrame {
    TRect Area;
    TDisposalMethod Disposal = dmLeave;
    TColor Transparent = clNone;
    int CodeSize = 0;
    std::optional<TGIFColorTable> LocalColors;
    std::unique_ptr<TMemoryStream> Data;

    int64_t Bytes() const { return Data->Size() + (LocalColors ? 3 * int64_t{LocalColors->Count} : 0); }
};

// Per pixel, the entry written to show its colour and the entry written to
// leave the screen as it is: the same where the pixel has no choice. Without
// transparency the pixels have no choice, and AsKept stays empty.
struct TPixelEntries {
    std::vector<uint8_t> AsColour;
    std::vector<uint8_t> AsKept;
};

TPixelEntries EntriesOf(const TFramePixels& pixels, const TFrameIndexing& indexing)
{
    const int transparent = indexing.Transparent;
    const int reach = 1 << indexing.CodeSize;
    // The entry of each composed colour; beyond what the codes can say, where
    // only kept pixels are, transparency.
    std::vector<uint8_t> entryOf(size_t{SeeThrough} + 1, static_cast<uint8_t>(transparent));
    for (size_t colour = 0; colour < indexing.Colours->EntryOf.size(); ++colour) {
        const int entry = indexing.Colours->EntryOf[colour];
        if (entry >= 0 && entry < reach)
            entryOf[colour] = static_cast<uint8_t>(entry);
    }
    const size_t count = pixels.Shown.size();
    TPixelEntries entries;
    entries.AsColour.resize(count);
    // Plain pointers: stores through the vectors' bytes would make the
    // compiler reload the vectors themselves on every pixel.
    const uint8_t* const table = entryOf.data();
    const uint16_t* const shown = pixels.Shown.data();
    uint8_t* const asColour = entries.AsColour.data();
    if (transparent < 0) {
        for (size_t i = 0; i < count; ++i)
            asColour[i] = table[shown[i]];
        return entries;
    }
    entries.AsKept.resize(count);
    const uint8_t* const kept = pixels.Kept.data();
    uint8_t* const asKept = entries.AsKept.data();
    const auto keptEntry = static_cast<uint8_t>(transparent);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t entry = table[shown[i]];
        asColour[i] = entry;
        asKept[i] = kept[i] ? keptEntry : entry;
    }
    return entries;
}

// Kept pixels in the colour of a row's run that changed pixels are part of,
// transparent elsewhere, the way a plain differencing optimiser writes them;
// each may still take the other index where that continues the string.
TPixelEntries RunsWrittenWhole(const TPixelEntries& entries, const TFramePixels& pixels, int width)
{
    TPixelEntries runs = entries;
    const size_t count = entries.AsColour.size();
    for (size_t rowEnd = static_cast<size_t>(width); rowEnd <= count; rowEnd += static_cast<size_t>(width)) {
        size_t start = rowEnd - static_cast<size_t>(width);
        while (start < rowEnd) {
            size_t stop = start;
            bool changed = false;
            while (stop < rowEnd && entries.AsColour[stop] == entries.AsColour[start])
                changed |= !pixels.Kept[stop++];
            if (changed)
                std::swap_ranges(runs.AsColour.begin() + static_cast<std::ptrdiff_t>(start),
                                 runs.AsColour.begin() + static_cast<std::ptrdiff_t>(stop),
                                 runs.AsKept.begin() + static_cast<std::ptrdiff_t>(start));
            start = stop;
        }
    }
    return runs; // AsKept preferred, AsColour the other index
}

std::unique_ptr<TMemoryStream> Encode(const std::vector<uint8_t>& preferred, const std::vector<uint8_t>& other,
                                      int codeSize)
{
    auto data = std::make_unique<TMemoryStream>();
    CompressPixelChoices(*data, TPixelChoices{preferred.data(), other.data(), static_cast<int64_t>(preferred.size())},
                         codeSize);
    return data;
}

// Tries the ways of writing the frame with `colours` and keeps the shortest.
std::optional<TEncodedFrame> EncodeShortest(const TFramePlan& plan, const TFramePixels& pixels,
                                            const TLayoutColours& colours, bool thorough)
{
    std::optional<TEncodedFrame> best;
    const auto consider = [&](const TFrameIndexing& indexing, std::unique_ptr<TMemoryStream> data) {
        if (best && data->Size() >= best->Data->Size())
            return;
        best = TEncodedFrame{plan.Area, plan.Disposal, clNone, indexing.CodeSize, std::nullopt, std::move(data)};
        if (indexing.Transparent >= 0)
            best->Transparent = GifEntryToColor(colours.Table.Colors[indexing.Transparent]);
    };
    // Kept pixels transparent unless their colour continues the string. (The
    // other way round, colour unless transparency continues it, is seldom
    // shorter, and by too little for the time it takes.)
    if (const std::optional<TFrameIndexing> with = WithTransparency(colours, plan)) {
        const TPixelEntries entries = EntriesOf(pixels, *with);
        consider(*with, Encode(entries.AsKept, entries.AsColour, with->CodeSize));
        if (thorough) {
            const TPixelEntries runs = RunsWrittenWhole(entries, pixels, plan.Area.Width());
            consider(*with, Encode(runs.AsKept, runs.AsColour, with->CodeSize));
        }
    }
    if (const std::optional<TFrameIndexing> without = WithoutTransparency(colours, plan, pixels)) {
        const TPixelEntries entries = EntriesOf(pixels, *without);
        consider(*without, Encode(entries.AsColour, entries.AsColour, without->CodeSize));
    }
    return best;
}

// The first frame over the whole screen, as an exact file writes it, where
// it changes less: its longer rows compress better now and then.
std::optional<TEncodedFrame> FirstFrameWhole(const TScreenSequence& frames, const TFramePlan& first,
                                             const TLayoutColours& colours)
{
    std::vector<TFramePlan> whole{first};
    whole[0].Area = TRect{0, 0, frames.Width, frames.Height};
    if (whole[0].Area == first.Area)
        return std::nullopt;
    whole[0].ShowsSeeThrough = true; // the pixels it did not change, on the see-through screen
    return EncodeShortest(whole[0], FramePixels(frames, whole, 0), colours, true);
}

// The shortest of frame k written with the global table and, where that may
// give narrower codes, with a table of its own (table bytes included).
std::optional<TEncodedFrame> EncodeFrame(const TScreenSequence& frames, const std::vector<TFramePlan>& plans,
                                         size_t k, const std::optional<TLayoutColours>& global, TColor spare,
                                         bool thorough)
{
    TFramePlan plan = plans[k]; // a table of its own may make it show see-through pixels
    TFramePixels pixels = FramePixels(frames, plans, k);
    std::optional<TEncodedFrame> best;
    if (global)
        best = EncodeShortest(plan, pixels, *global, thorough);
    if (global && thorough && k == 0) {
        std::optional<TEncodedFrame> whole = FirstFrameWhole(frames, plan, *global);
        if (whole && (!best || whole->Bytes() < best->Bytes()))
            best = std::move(whole);
    }
    // A table of its own holds at least the colours the frame writes.
    if (best && std::max(2, BitsForColorCount(static_cast<int>(plan.Written.size()))) >= best->CodeSize)
        return best;
    const std::optional<TLayoutColours> local = LocalColours(frames, plan, pixels, spare);
    if (!local || (best && std::max(2, BitsForColorCount(local->Table.Count)) >= best->CodeSize))
        return best;
    std::optional<TEncodedFrame> own = EncodeShortest(plan, pixels, *local, thorough);
    if (!own)
        return best;
    own->LocalColors = local->Table;
    if (!best || own->Bytes() < best->Bytes())
        return own;
    return best;
}

} // namespace

bool OptimizeLayout(TGIFImage& image)
{
    if (image.Count() == 0)
        return false;
    TScreenSequence frames;
    // Each frame is planned on the other core as soon as it and the next are composed.
    TFramePlanner planner(frames);
    if (!ComposeAllFrames(image, frames, [&planner](size_t composed) { return planner.Step(composed); }))
        return false;
    const std::vector<TFramePlan>& plans = planner.Plans();
    const TColor spare = FreeColour(frames.Colors, image.Frames(0)->TransparentColor());
    const std::optional<TLayoutColours> global = GlobalColours(frames, plans, spare);

    int64_t changedPixels = 0;
    for (const TFramePlan& plan : plans)
        changedPixels += int64_t{plan.Area.Width()} * plan.Area.Height();
    const bool thorough = changedPixels <= kThoroughPixels;

    // Once planned, the frames are independent: each is encoded on whichever core is free.
    std::vector<std::optional<TEncodedFrame>> encoded(plans.size());
    ForEachSideBySide(static_cast<int>(plans.size()), [&](int k) {
        encoded[static_cast<size_t>(k)] =
            EncodeFrame(frames, plans, static_cast<size_t>(k), global, spare, thorough);
    });
    if (std::any_of(encoded.begin(), encoded.end(), [](const auto& frame) { return !frame; }))
        return false;

    // Frames with tables of their own need no global one.
    const bool globalUsed = std::any_of(encoded.begin(), encoded.end(),
                                        [](const auto& frame) { return !frame->LocalColors; });
    image.SetGlobalColors(globalUsed ? global->Table : TGIFColorTable{});
    for (size_t k = 0; k < encoded.size(); ++k) {
        TEncodedFrame& frame = *encoded[k];
        TGIFFrame& target = *image.Frames(static_cast<int>(k));
        target.SetImageData(TPoint{frame.Area.Left, frame.Area.Top},
                            TPoint{frame.Area.Width(), frame.Area.Height()},
                            frame.LocalColors ? &*frame.LocalColors : nullptr, std::move(frame.Data));
        target.SetTransparentColor(frame.Transparent);
        target.SetDisposalMethod(frame.Disposal);
    }
    return true;
}

} // namespace spinnaroo
