#include "designer/FrameShapes.h"

#include "designer/Patterns.h"
#include "platform/Exceptions.h"

namespace spinnaroo {

TShapeList FrameShapes(const TOrvoGifSettings& Settings, int StartDeg, int ElementCount)
{
    TShapeList shapes;
    PatternOf(Settings.Pattern).Shapes(shapes, Settings, StartDeg, ElementCount);
    return shapes;
}

std::vector<int> FrameStartDegs(const TOrvoGifSettings& Settings)
{
    if (Settings.Deg <= 0)
        throw EInvalidGraphicOperation("The rotation step must be a positive number of degrees");
    std::vector<int> starts;
    for (int angle = 0; angle < 360; angle += Settings.Deg)
        starts.push_back(angle - 90);
    return starts;
}

std::vector<TShapeList> RevolutionShapes(const TOrvoGifSettings& Settings)
{
    const int elementCount = ElementsPerFrame(PatternOf(Settings.Pattern), Settings.Deg);
    std::vector<TShapeList> frames;
    for (const int startDeg : FrameStartDegs(Settings))
        frames.push_back(FrameShapes(Settings, startDeg, elementCount));
    return frames;
}

} // namespace spinnaroo
