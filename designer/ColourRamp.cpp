#include "designer/SpinnerDesigner.h"

#include <cstddef>

namespace spinnaroo {

TColArray TSpinnerDesigner::MakeColArray(TColor LastColor, TColor FirstColor, int Count)
{
    TColArray ramp(Count > 0 ? static_cast<std::size_t>(Count) : 0);
    // A single entry is the leading element, in the last colour; the ramp
    // formula would divide by zero there.
    if (Count == 1) {
        ramp[0] = LastColor & 0x00FFFFFF;
        return ramp;
    }
    for (int i = 0; i < Count; ++i) {
        TColor entry = 0;
        for (const int shift : {0, 8, 16}) {
            const int last = static_cast<int>((LastColor >> shift) & 0xFF);
            const int first = static_cast<int>((FirstColor >> shift) & 0xFF);
            entry |= static_cast<TColor>(first + (last - first) * i / (Count - 1)) << shift;
        }
        ramp[static_cast<std::size_t>(i)] = entry;
    }
    return ramp;
}

} // namespace spinnaroo
