/*
 * Routes element counts and painting through the pattern table; a pattern without its own painter
 * is counted and painted as the ring.
 */
#include "designer/Patterns.h"

namespace spinnaroo {

int TSpinnerDesigner::ElementCount(int Deg, int Pattern)
{
    return ElementsPerFrame(PaintedPattern(Pattern), Deg);
}

void TSpinnerDesigner::PaintPattern(TBitmap& Bitmap, const TOrvoGifSettings& Settings, int StartDeg,
                                    int ElementCount)
{
    (this->*PaintedPattern(Settings.Pattern).Painter)(Bitmap, Settings, StartDeg, ElementCount);
}

} // namespace spinnaroo
