#include "optimizer/FramePlan.h"

#include <algorithm>
#include <climits>

namespace spinnaroo {

namespace {

constexpr uint16_t SeeThrough = TScreenSequence::SeeThrough;

// Pixels are tested a chunk at a time, without an early exit inside the
// chunk, which compilers vectorise (GCC only where the test is not inlined
// into the loop that walks the chunks).
constexpr int kChunk = 16;

// Whether `differ` holds for a[x], b[x] anywhere among the chunk's pixels;
// `differ` gives a 16-bit value, not zero where it holds.
template <typename TDiffer>
[[gnu::noinline]] bool AnyInChunk(const uint16_t* a, const uint16_t* b, const TDiffer& differ)
{
    uint16_t any = 0;
    for (int x = 0; x < kChunk; ++x)
        any |= differ(a[x], b[x]);
    return any != 0;
}

// Whether any of the chunk's pixels is see-through.
[[gnu::noinline]] bool AnySeeThrough(const uint16_t* chunk)
{
    uint16_t any = 0;
    for (int x = 0; x < kChunk; ++x)
        any |= static_cast<uint16_t>(chunk[x] == SeeThrough);
    return any != 0;
}

// A pixel that changes.
uint16_t Differs(uint16_t now, uint16_t before) { return static_cast<uint16_t>(now ^ before); }

// A pixel shown now that the next frame shows see-through.
uint16_t IsCleared(uint16_t now, uint16_t after)
{
    return static_cast<uint16_t>((now != SeeThrough) & (after == SeeThrough));
}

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
    // Adds the first and the last x of row y where `differ` holds for a[x], b[x].
    template <typename TDiffer>
    void AddRow(int y, const uint16_t* a, const uint16_t* b, int width, const TDiffer& differ)
    {
        int first = 0;
        while (first + kChunk <= width && !AnyInChunk(a + first, b + first, differ))
            first += kChunk;
        while (first < width && !differ(a[first], b[first]))
            ++first;
        if (first == width)
            return;
        int last = width - 1;
        while (last - kChunk >= first && !AnyInChunk(a + last - kChunk + 1, b + last - kChunk + 1, differ))
            last -= kChunk;
        while (!differ(a[last], b[last]))
            --last;
        Add(first, y);
        Add(last, y);
    }
    bool Empty() const { return FArea.Right <= FArea.Left; }
    const TRect& Area() const { return FArea; }

private:
    TRect FArea{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// `screen` is what the viewer shows before frame k, with the previous frame's
// disposal done. A pixel that frame k shows see-through must already be
// see-through there: the previous frame's disposal took care of it.
TFramePlan PlanFrame(const TScreenSequence& frames, size_t k, const std::vector<uint16_t>& screen)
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
        changed.AddRow(y, shown.data() + row, screen.data() + row, width, Differs);
        cleared.AddRow(y, shown.data() + row, next.data() + row, width, IsCleared);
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
    // A colour is written where the screen shows another; see-through pixels
    // are on a see-through screen already. Chunks that change nothing are
    // skipped whole, and a run of one colour is marked once.
    std::vector<uint8_t> written(size_t{SeeThrough} + 1, 0);
    int highest = -1; // of the colours marked
    bool seeThrough = false;
    const auto mark = [&](const uint16_t* now, const uint16_t* before, int count) {
        uint16_t last = SeeThrough;
        for (int x = 0; x < count; ++x) {
            const uint16_t colour = now[x];
            if (colour != before[x] && colour != last) {
                written[colour] = 1;
                highest = std::max<int>(highest, colour);
                last = colour;
            }
        }
    };
    for (int y = plan.Area.Top; y < plan.Area.Bottom; ++y) {
        const size_t row = static_cast<size_t>(y) * width + plan.Area.Left;
        const uint16_t* now = shown.data() + row;
        const uint16_t* before = screen.data() + row;
        const int count = plan.Area.Width();
        int x = 0;
        for (; x + kChunk <= count; x += kChunk) {
            seeThrough = seeThrough || AnySeeThrough(now + x);
            if (AnyInChunk(now + x, before + x, Differs))
                mark(now + x, before + x, kChunk);
        }
        seeThrough = seeThrough || std::find(now + x, now + count, SeeThrough) != now + count;
        mark(now + x, before + x, count - x);
    }
    plan.ShowsSeeThrough = seeThrough;
    // See-through, marked or not, is no colour to write.
    for (int colour = 0; colour <= std::min<int>(highest, SeeThrough - 1); ++colour) {
        if (written[static_cast<size_t>(colour)])
            plan.Written.push_back(static_cast<uint16_t>(colour));
    }
    return plan;
}

// What the viewer shows after frame k and its disposal.
void ShowFrame(const TScreenSequence& frames, size_t k, const TFramePlan& plan,
               std::vector<uint16_t>& screen)
{
    screen = frames.Frames[k];
    if (plan.Disposal != dmRestoreBackground)
        return;
    for (int y = plan.Area.Top; y < plan.Area.Bottom; ++y)
        std::fill_n(screen.begin() + static_cast<std::ptrdiff_t>(y) * frames.Width + plan.Area.Left,
                    plan.Area.Width(), SeeThrough);
}

} // namespace

TBesideStep TFramePlanner::Step(size_t composed)
{
    const size_t count = FFrames.Frames.size();
    const size_t k = FPlans.size();
    if (k == count)
        return TBesideStep::Finished;
    if (composed < std::min(k + 2, count))
        return TBesideStep::NeedsFrames;
    if (k == 0)
        FScreen.assign(static_cast<size_t>(FFrames.Width) * FFrames.Height, SeeThrough);
    FPlans.push_back(PlanFrame(FFrames, k, FScreen));
    ShowFrame(FFrames, k, FPlans.back(), FScreen);
    return TBesideStep::Stepped;
}

TFramePixels FramePixels(const TScreenSequence& frames, const std::vector<TFramePlan>& plans, size_t k)
{
    const TRect& area = plans[k].Area;
    const int width = area.Width();
    const std::vector<uint16_t>& shown = frames.Frames[k];
    TFramePixels pixels;
    pixels.Shown.resize(static_cast<size_t>(width) * area.Height());
    pixels.Kept.resize(pixels.Shown.size());
    // Before frame k the screen shows frame k - 1 but where its disposal cleared it.
    std::vector<uint16_t> before(static_cast<size_t>(width), SeeThrough);
    for (int y = area.Top; y < area.Bottom; ++y) {
        const uint16_t* row = shown.data() + static_cast<size_t>(y) * frames.Width + area.Left;
        if (k > 0) {
            std::copy_n(frames.Frames[k - 1].data() + static_cast<size_t>(y) * frames.Width + area.Left, width,
                        before.begin());
            const TFramePlan& previous = plans[k - 1];
            const TRect& cleared = previous.Area;
            if (previous.Disposal == dmRestoreBackground && y >= cleared.Top && y < cleared.Bottom) {
                const int left = std::clamp(cleared.Left - area.Left, 0, width);
                const int right = std::clamp(cleared.Right - area.Left, left, width);
                std::fill(before.begin() + left, before.begin() + right, SeeThrough);
            }
        }
        const size_t start = static_cast<size_t>(y - area.Top) * width;
        uint16_t* shownOut = pixels.Shown.data() + start;
        uint8_t* keptOut = pixels.Kept.data() + start;
        for (int x = 0; x < width; ++x) {
            shownOut[x] = row[x];
            keptOut[x] = row[x] == before[x] && row[x] != SeeThrough;
        }
    }
    return pixels;
}

} // namespace spinnaroo
