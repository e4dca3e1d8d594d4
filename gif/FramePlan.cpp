#include "gif/FramePlan.h"

#include <algorithm>
#include <climits>

namespace spinnaroo {

namespace {

constexpr uint16_t SeeThrough = TComposedFrames::SeeThrough;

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

} // namespace

std::vector<TFramePlan> PlanAllFrames(const TComposedFrames& frames)
{
    std::vector<TFramePlan> plans;
    plans.reserve(frames.Frames.size());
    std::vector<uint16_t> screen(static_cast<size_t>(frames.Width) * frames.Height, SeeThrough);
    for (size_t k = 0; k < frames.Frames.size(); ++k) {
        plans.push_back(PlanFrame(frames, k, screen));
        ShowFrame(frames, k, plans.back(), screen);
    }
    return plans;
}

} // namespace spinnaroo
