#include "gif/LayoutOptimizer.h"

#include "gif/ComposedFrames.h"
#include "gif/GifFormat.h"
#include "gif/GifImage.h"
#include "lzw/LzwChoices.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_set>

namespace spinnaroo {

namespace {

constexpr uint16_t SeeThrough = TComposedFrames::SeeThrough;
constexpr int MaxTableEntries = 256;

// The smallest rectangle holding the pixels added to it.
class TBounds {
public:
    void Add(int x, int y)
    {
        FArea.Left = std::min(FArea.Left, x);
        FArea.Top = std::min(FArea.Top, y);
        FArea.Right = std::max(FArea.Right, x + 1);
        FArea.Bottom = std::max(FArea.Bottom, y + 1);
    }
    void Add(const TBounds& other)
    {
        if (other.Empty())
            return;
        Add(other.FArea.Left, other.FArea.Top);
        Add(other.FArea.Right - 1, other.FArea.Bottom - 1);
    }
    bool Empty() const { return FArea.Right <= FArea.Left; }
    const TRect& Area() const { return FArea; }

private:
    TRect FArea{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// What one frame writes: its rectangle, and for each pixel of it the colour
// the frame must show and whether the screen already shows that colour there
// (then the pixel may as well be transparent).
struct TFramePlan {
    TRect Area;
    TDisposalMethod Disposal = dmLeave;
    std::vector<uint16_t> Shown;
    std::vector<uint8_t> Kept;
    bool ShowsSeeThrough = false; // some pixel can only be written transparent
};

// `screen` is what the viewer shows before frame k, with the previous frame's
// disposal done. A pixel that frame k shows see-through must already be
// see-through there: the previous frame's disposal took care of it.
TFramePlan PlanFrame(const TComposedFrames& frames, size_t k, const std::vector<uint16_t>& screen)
{
    const int width = frames.Width;
    const std::vector<uint16_t>& shown = frames.Frames[k];
    // A viewer may start the loop again over what the last frame left: that
    // frame clears what the first frame does not show.
    const std::vector<uint16_t>& next = frames.Frames[(k + 1) % frames.Frames.size()];
    TBounds changed;
    TBounds cleared;
    for (int y = 0; y < frames.Height; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const size_t i = row + x;
            if (shown[i] != screen[i])
                changed.Add(x, y);
            if (shown[i] != SeeThrough && next[i] == SeeThrough)
                cleared.Add(x, y);
        }
    }
    TFramePlan plan;
    plan.Disposal = cleared.Empty() ? dmLeave : dmRestoreBackground;
    changed.Add(cleared);
    // The writer takes the screen size from the frames: the first one reaches its corner.
    if (k == 0)
        changed.Add(width - 1, frames.Height - 1);
    if (changed.Empty())
        changed.Add(0, 0); // a frame has at least one pixel
    plan.Area = changed.Area();
    const size_t count = static_cast<size_t>(plan.Area.Width()) * plan.Area.Height();
    plan.Shown.reserve(count);
    plan.Kept.reserve(count);
    for (int y = plan.Area.Top; y < plan.Area.Bottom; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        for (int x = plan.Area.Left; x < plan.Area.Right; ++x) {
            const uint16_t colour = shown[row + x];
            plan.Shown.push_back(colour);
            plan.Kept.push_back(colour == screen[row + x] && colour != SeeThrough);
            plan.ShowsSeeThrough = plan.ShowsSeeThrough || colour == SeeThrough;
        }
    }
    return plan;
}

// What the viewer shows after frame k and its disposal.
void ShowFrame(const TComposedFrames& frames, size_t k, const TFramePlan& plan,
               std::vector<uint16_t>& screen)
{
    screen = frames.Frames[k];
    if (plan.Disposal != dmRestoreBackground)
        return;
    for (int y = plan.Area.Top; y < plan.Area.Bottom; ++y)
        std::fill_n(screen.begin() + static_cast<std::ptrdiff_t>(y) * frames.Width + plan.Area.Left,
                    plan.Area.Width(), SeeThrough);
}

// A colour table and the entry of each composed colour in it (-1: not in it).
struct TFrameColours {
    TGIFColorTable Table;
    std::vector<int> EntryOf;
    int Transparent = -1; // the entry of the transparent colour, -1 for none
    int CodeSize = 2;
};

void AddEntry(TGIFColorTable& table, TColor colour)
{
    uint8_t* entry = table.Colors[table.Count++];
    entry[0] = GetRValue(colour);
    entry[1] = GetGValue(colour);
    entry[2] = GetBValue(colour);
}

// Pads the table to a power of two and sets the code size.
void FinishTable(TFrameColours& colours)
{
    const int bits = BitsForColorCount(colours.Table.Count);
    colours.Table.Count = 1 << bits;
    colours.CodeSize = std::max(bits, 2);
}

// A table of `used` composed colours (in their order) and, when `transparent`
// is not clNone, that colour last.
TFrameColours MakeColours(const TComposedFrames& frames, const std::vector<uint16_t>& used,
                          TColor transparent)
{
    TFrameColours colours;
    colours.EntryOf.assign(frames.Colors.size(), -1);
    for (const uint16_t colour : used) {
        colours.EntryOf[colour] = colours.Table.Count;
        AddEntry(colours.Table, frames.Colors[colour]);
    }
    if (transparent != clNone) {
        colours.Transparent = colours.Table.Count;
        AddEntry(colours.Table, transparent);
    }
    FinishTable(colours);
    return colours;
}

// A colour no frame shows: `wish` when it is free.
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

struct TEncodedFrame {
    TRect Area;
    TDisposalMethod Disposal = dmLeave;
    bool Transparent = false;
    std::optional<TGIFColorTable> LocalColors;
    std::unique_ptr<TMemoryStream> Data;
};

enum TKeptPixels : uint8_t {
    kpPreferTransparent, // as transparent unless the colour continues the string
    kpPreferColour,      // as the colour unless transparency continues the string
    kpAsColour           // always as the colour: the frame needs no transparency
};

std::unique_ptr<TMemoryStream> EncodePlan(const TFramePlan& plan, const TFrameColours& colours,
                                          TKeptPixels kept)
{
    const size_t count = plan.Shown.size();
    std::vector<uint8_t> preferred(count);
    std::vector<uint8_t> other(count);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t shown = plan.Shown[i];
        const uint8_t colour =
            static_cast<uint8_t>(shown == SeeThrough ? colours.Transparent : colours.EntryOf[shown]);
        const uint8_t transparent = static_cast<uint8_t>(colours.Transparent);
        if (!plan.Kept[i] || kept == kpAsColour) {
            preferred[i] = other[i] = colour;
        } else if (kept == kpPreferTransparent) {
            preferred[i] = transparent;
            other[i] = colour;
        } else {
            preferred[i] = colour;
            other[i] = transparent;
        }
    }
    auto data = std::make_unique<TMemoryStream>();
    CompressPixelChoices(*data, TPixelChoices{preferred.data(), other.data(), static_cast<int64_t>(count)},
                         colours.CodeSize);
    return data;
}

// Tries the ways of writing the kept pixels and keeps the shortest data.
TEncodedFrame EncodeShortest(const TFramePlan& plan, const TFrameColours& colours)
{
    TEncodedFrame best;
    best.Area = plan.Area;
    best.Disposal = plan.Disposal;
    std::vector<TKeptPixels> ways;
    if (colours.Transparent >= 0)
        ways = {kpPreferTransparent, kpPreferColour};
    if (!plan.ShowsSeeThrough)
        ways.push_back(kpAsColour);
    for (const TKeptPixels way : ways) {
        std::unique_ptr<TMemoryStream> data = EncodePlan(plan, colours, way);
        if (!best.Data || data->Size() < best.Data->Size()) {
            best.Data = std::move(data);
            best.Transparent = way != kpAsColour;
        }
    }
    return best;
}

// The colours a frame of its own needs: those of its rectangle, or only those
// it must write when the kept ones do not fit beside them.
std::optional<TFrameColours> LocalColours(const TComposedFrames& frames, TFramePlan& plan,
                                          TColor transparent)
{
    for (const bool withKept : {true, false}) {
        std::vector<uint8_t> seen(frames.Colors.size(), 0);
        std::vector<uint16_t> used;
        for (size_t i = 0; i < plan.Shown.size(); ++i) {
            const uint16_t colour = plan.Shown[i];
            if (colour != SeeThrough && (withKept || !plan.Kept[i]) && !seen[colour]) {
                seen[colour] = 1;
                used.push_back(colour);
            }
        }
        if (used.size() < MaxTableEntries)
            return MakeColours(frames, used, transparent);
        if (used.size() == MaxTableEntries && withKept && !plan.ShowsSeeThrough)
            return MakeColours(frames, used, clNone);
        if (!withKept)
            break;
        // The kept pixels then have to be written transparent.
        for (size_t i = 0; i < plan.Shown.size(); ++i) {
            if (plan.Kept[i]) {
                plan.Shown[i] = SeeThrough;
                plan.Kept[i] = 0;
                plan.ShowsSeeThrough = true;
            }
        }
    }
    return std::nullopt;
}

} // namespace

bool OptimizeLayout(TGIFImage& image)
{
    if (image.Count() == 0)
        return false;
    TComposedFrames frames;
    if (!ComposeAllFrames(image, frames))
        return false;
    const TColor transparent = FreeColour(frames.Colors, image.Frames(0)->TransparentColor());
    const bool anySeeThrough = std::any_of(frames.Frames.begin(), frames.Frames.end(), [](const auto& f) {
        return std::find(f.begin(), f.end(), SeeThrough) != f.end();
    });
    std::optional<TFrameColours> global;
    if (frames.Colors.size() < MaxTableEntries || (frames.Colors.size() == MaxTableEntries && !anySeeThrough)) {
        std::vector<uint16_t> all(frames.Colors.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<uint16_t>(i);
        global = MakeColours(frames, all, frames.Colors.size() < MaxTableEntries ? transparent : clNone);
    }

    std::vector<TEncodedFrame> encoded;
    std::vector<uint16_t> screen(static_cast<size_t>(frames.Width) * frames.Height, SeeThrough);
    for (size_t k = 0; k < frames.Frames.size(); ++k) {
        TFramePlan plan = PlanFrame(frames, k, screen);
        ShowFrame(frames, k, plan, screen);
        std::optional<TEncodedFrame> best;
        if (global)
            best = EncodeShortest(plan, *global);
        // A frame showing few of many colours may do better with a table of its own
        // and shorter codes, table bytes included.
        const std::optional<TFrameColours> local = LocalColours(frames, plan, transparent);
        if (local && (!global || local->CodeSize < global->CodeSize)) {
            TEncodedFrame own = EncodeShortest(plan, *local);
            own.LocalColors = local->Table;
            if (!best || own.Data->Size() + 3 * local->Table.Count < best->Data->Size())
                best = std::move(own);
        }
        if (!best)
            return false;
        encoded.push_back(std::move(*best));
    }

    // Frames with tables of their own need no global one.
    const bool globalUsed = std::any_of(encoded.begin(), encoded.end(),
                                        [](const TEncodedFrame& frame) { return !frame.LocalColors; });
    image.SetGlobalColors(globalUsed ? global->Table : TGIFColorTable{});
    for (size_t k = 0; k < encoded.size(); ++k) {
        TEncodedFrame& frame = encoded[k];
        TGIFFrame& target = *image.Frames(static_cast<int>(k));
        target.SetImageData(TPoint{frame.Area.Left, frame.Area.Top},
                            TPoint{frame.Area.Width(), frame.Area.Height()},
                            frame.LocalColors ? &*frame.LocalColors : nullptr, std::move(frame.Data));
        target.SetTransparentColor(frame.Transparent ? transparent : clNone);
        target.SetDisposalMethod(frame.Disposal);
    }
    return true;
}

} // namespace spinnaroo
