#include "designer/SpinnerDesigner.h"

namespace spinnaroo {

int TSpinnerDesigner::ElementCount(int Deg, int Pattern)
{
    int count = 360 / Deg;
    // The remainder takes the sign of Pattern: only odd positive numbers are half patterns.
    if (Pattern % 2 == 1)
        count /= 2;
    return count;
}

void TSpinnerDesigner::PaintPattern(TBitmap& Bitmap, const TOrvoGifSettings& Settings, int StartDeg,
                                    int ElementCount)
{
    switch (Settings.Pattern) {
    case 0:
    case 1: DrawSpokes(Bitmap, Settings, StartDeg, ElementCount); break;
    case 2:
    case 3: DrawDots(Bitmap, Settings, StartDeg, ElementCount); break;
    case 4:
    case 5: DrawShrinkingDots(Bitmap, Settings, StartDeg, ElementCount); break;
    case 6:
    case 7: DrawArcs(Bitmap, Settings, StartDeg, ElementCount); break;
    default: DrawRing(Bitmap, Settings, StartDeg, ElementCount); break;
    }
}

} // namespace spinnaroo
