#pragma once
// An animation of true-colour frames of one size that loops for ever, each
// frame shown for the same time: what the APNG and WebP writers take.
#include "formats/RgbaImage.h"

namespace spinnaroo {

class TRgbaAnimation {
public:
    virtual ~TRgbaAnimation() = default;
    virtual int Count() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Time each frame is shown, in milliseconds.
    virtual int FrameMSec() const = 0;
    // Frame `Index`, 0 to Count() - 1; a writer asks for each frame as it needs
    // it, and may ask for several at once from different threads.
    virtual TRgbaImage Frame(int Index) const = 0;
};

} // namespace spinnaroo
