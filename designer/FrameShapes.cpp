/*
 * Turns settings into a frame schedule and each frame's shapes. FrameSchedule lists one
 * TFramePlace per frame, FrameShapes asks the pattern to build that frame and mirrors the result
 * for Reverse, and RevolutionShapes combines both over a whole cycle. A non-positive frame count
 * or rotation step throws EInvalidGraphicOperation.
 */
#include "designer/FrameShapes.h"

#include "designer/Patterns.h"
#include "platform/Exceptions.h"

namespace spinnaroo {

namespace {

// x -> 2 cx - x: angles θ become 180° - θ.
void Mirror(TShapeList& shapes, double cx)
{
    const auto mirrored = [cx](const TPointF& point) { return TPointF{2 * cx - point.X, point.Y}; };
    for (TShape& shape : shapes) {
        if (auto* band = std::get_if<TBand>(&shape.Geometry)) {
            band->From = mirrored(band->From);
            band->To = mirrored(band->To);
        } else if (auto* disk = std::get_if<TDisk>(&shape.Geometry)) {
            disk->Centre = mirrored(disk->Centre);
        } else {
            auto& segment = std::get<TRingSegment>(shape.Geometry);
            segment.Centre = mirrored(segment.Centre);
            // A segment covering s to s + w covers 180 - s - w to 180 - s once mirrored, with the
            // same sweep. For example, 0 to 30 becomes 150 to 180.
            segment.StartDeg = 180 - segment.StartDeg - segment.SweepDeg;
        }
    }
}

} // namespace

std::vector<TFramePlace> FrameSchedule(const TOrvoGifSettings& Settings)
{
    const TPatternKind& pattern = PatternOf(Settings.Pattern);
    std::vector<TFramePlace> places;
    if (!pattern.Rotates) {
        if (Settings.Frames <= 0)
            throw EInvalidGraphicOperation("A motion needs at least one frame");
        for (int k = 0; k < Settings.Frames; ++k)
            places.push_back({-90, 0, static_cast<double>(k) / Settings.Frames});
        return places;
    }
    if (Settings.Count > 0) {
        // Half patterns draw half as many elements as there are places. Count 12 gives 12 frames
        // of 6 elements, each 30 degrees on from the last, starting at -90.
        const int elements = pattern.Half ? Settings.Count / 2 : Settings.Count;
        for (int k = 0; k < Settings.Count; ++k)
            places.push_back({k * 360.0 / Settings.Count - 90, elements, static_cast<double>(k) / Settings.Count});
        return places;
    }
    const std::vector<int> starts = FrameStartDegs(Settings);
    const int elements = ElementsPerFrame(pattern, Settings.Deg);
    for (size_t k = 0; k < starts.size(); ++k)
        places.push_back({static_cast<double>(starts[k]), elements, static_cast<double>(k) / starts.size()});
    return places;
}

TShapeList FrameShapes(const TOrvoGifSettings& Settings, const TFramePlace& Place)
{
    TShapeList shapes;
    PatternOf(Settings.Pattern).Shapes(shapes, Settings, Place);
    if (Settings.Reverse)
        Mirror(shapes, Settings.Size / 2);
    return shapes;
}

TShapeList FrameShapes(const TOrvoGifSettings& Settings, int StartDeg, int ElementCount)
{
    return FrameShapes(Settings, TFramePlace{static_cast<double>(StartDeg), ElementCount, 0});
}

std::vector<int> FrameStartDegs(const TOrvoGifSettings& Settings)
{
    if (Settings.Deg <= 0)
        throw EInvalidGraphicOperation("The rotation step must be a positive number of degrees");
    std::vector<int> starts;
    // A Deg that does not divide 360 leaves a shorter last step. Deg 50 gives 8 starts, the last
    // at 260.
    for (int angle = 0; angle < 360; angle += Settings.Deg)
        starts.push_back(angle - 90);
    return starts;
}

std::vector<TShapeList> RevolutionShapes(const TOrvoGifSettings& Settings)
{
    std::vector<TShapeList> frames;
    for (const TFramePlace& place : FrameSchedule(Settings))
        frames.push_back(FrameShapes(Settings, place));
    return frames;
}

} // namespace spinnaroo
