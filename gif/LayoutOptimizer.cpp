#include "gif/LayoutOptimizer.h"

#include "gif/ComposedFrames.h"
#include "gif/FramePlan.h"
#include "gif/GifFormat.h"
#include "gif/GifImage.h"
#include "gif/LayoutColours.h"
#include "lzw/LzwChoices.h"

#include <algorithm>
#include <optional>

namespace spinnaroo {

namespace {

constexpr uint16_t SeeThrough = TComposedFrames::SeeThrough;

struct TEncodedFrame {
    TRect Area;
    TDisposalMethod Disposal = dmLeave;
    TColor Transparent = clNone;
    int CodeSize = 0;
    std::optional<TGIFColorTable> LocalColors;
    std::unique_ptr<TMemoryStream> Data;

    int64_t Bytes() const { return Data->Size() + (LocalColors ? 3 * int64_t{LocalColors->Count} : 0); }
};

enum TKeptPixels : uint8_t {
    kpPreferTransparent, // as transparent unless the colour continues the string
    kpPreferColour,      // as the colour unless transparency continues the string
};

// The frame's pixels as `indexing` writes them; the pixels the screen already
// shows may be transparent as well, `kept` says which of the two to prefer.
std::unique_ptr<TMemoryStream> EncodePixels(const TFramePixels& pixels, const TFrameIndexing& indexing,
                                            TKeptPixels kept)
{
    const size_t count = pixels.Shown.size();
    const int transparent = indexing.Transparent;
    const int reach = 1 << indexing.CodeSize;
    std::vector<uint8_t> preferred(count);
    std::vector<uint8_t> other(count);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t shown = pixels.Shown[i];
        const int entry = shown == SeeThrough ? transparent : indexing.Colours->EntryOf[shown];
        if (!pixels.Kept[i] || transparent < 0) {
            preferred[i] = other[i] = static_cast<uint8_t>(entry);
        } else if (entry < 0 || entry >= reach) {
            // Beyond what the codes can say: the screen shows it already.
            preferred[i] = other[i] = static_cast<uint8_t>(transparent);
        } else if (kept == kpPreferTransparent) {
            preferred[i] = static_cast<uint8_t>(transparent);
            other[i] = static_cast<uint8_t>(entry);
        } else {
            preferred[i] = static_cast<uint8_t>(entry);
            other[i] = static_cast<uint8_t>(transparent);
        }
    }
    auto data = std::make_unique<TMemoryStream>();
    CompressPixelChoices(*data, TPixelChoices{preferred.data(), other.data(), static_cast<int64_t>(count)},
                         indexing.CodeSize);
    return data;
}

// Tries the ways of writing the frame with `colours` and keeps the shortest.
std::optional<TEncodedFrame> EncodeShortest(const TFramePlan& plan, const TFramePixels& pixels,
                                            const TLayoutColours& colours)
{
    std::optional<TEncodedFrame> best;
    const auto consider = [&](const TFrameIndexing& indexing, TKeptPixels kept) {
        std::unique_ptr<TMemoryStream> data = EncodePixels(pixels, indexing, kept);
        if (best && data->Size() >= best->Data->Size())
            return;
        best = TEncodedFrame{plan.Area, plan.Disposal, clNone, indexing.CodeSize, std::nullopt, std::move(data)};
        if (indexing.Transparent >= 0)
            best->Transparent = GifEntryToColor(colours.Table.Colors[indexing.Transparent]);
    };
    if (const std::optional<TFrameIndexing> with = WithTransparency(colours, plan)) {
        consider(*with, kpPreferTransparent);
        consider(*with, kpPreferColour);
    }
    if (const std::optional<TFrameIndexing> without = WithoutTransparency(colours, plan, pixels))
        consider(*without, kpPreferColour);
    return best;
}

// The shortest of frame k written with the global table and, where that may
// give narrower codes, with a table of its own (table bytes included).
std::optional<TEncodedFrame> EncodeFrame(const TComposedFrames& frames, const std::vector<TFramePlan>& plans,
                                         size_t k, const std::optional<TLayoutColours>& global, TColor spare)
{
    TFramePlan plan = plans[k]; // a table of its own may make it show see-through pixels
    TFramePixels pixels = FramePixels(frames, plans, k);
    std::optional<TEncodedFrame> best;
    if (global)
        best = EncodeShortest(plan, pixels, *global);
    if (best && best->CodeSize <= 2)
        return best;
    const std::optional<TLayoutColours> local = LocalColours(frames, plan, pixels, spare);
    if (!local || (best && std::max(2, BitsForColorCount(local->Table.Count)) >= best->CodeSize))
        return best;
    std::optional<TEncodedFrame> own = EncodeShortest(plan, pixels, *local);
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
    TComposedFrames frames;
    if (!ComposeAllFrames(image, frames))
        return false;
    const std::vector<TFramePlan> plans = PlanAllFrames(frames);
    const TColor spare = FreeColour(frames.Colors, image.Frames(0)->TransparentColor());
    const std::optional<TLayoutColours> global = GlobalColours(frames, plans, spare);

    std::vector<TEncodedFrame> encoded;
    for (size_t k = 0; k < plans.size(); ++k) {
        std::optional<TEncodedFrame> frame = EncodeFrame(frames, plans, k, global, spare);
        if (!frame)
            return false;
        encoded.push_back(std::move(*frame));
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
        target.SetTransparentColor(frame.Transparent);
        target.SetDisposalMethod(frame.Disposal);
    }
    return true;
}

} // namespace spinnaroo
