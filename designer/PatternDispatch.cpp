#include "designer/Patterns.h"

namespace spinnaroo {

int TSpinnerDesigner::ElementCount(int Deg, int Pattern)
{
    return ElementsPerFrame(PatternOf(Pattern), Deg);
}

void TSpinnerDesigner::PaintPattern(TBitmap& Bitmap, const TOrvoGifSettings& Settings, int StartDeg,
                                    int ElementCount)
{
    (this->*PatternOf(Settings.Pattern).Painter)(Bitmap, Settings, StartDeg, ElementCount);
}

} // namespace spinnaroo
