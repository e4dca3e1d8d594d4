#pragma once
// GIF table-based image data for pixels that may each be written as one of two
// palette indices: a pixel that the screen already shows can be written as its
// colour or as the transparent index. The encoder picks, pixel by pixel, the
// index that continues the string it is matching, and once the string table is
// full it weighs clearing the table against matching on with it as it is.
#include "platform/Streams.h"

#include <cstdint>

namespace spinnaroo {

// The pixels of one frame, top row first, one byte each. `Preferred[i]` is
// the index to write where both continue a string equally; `Other[i]` is the
// alternative, equal to `Preferred[i]` where the pixel has no choice.
struct TPixelChoices {
    const uint8_t* Preferred;
    const uint8_t* Other;
    int64_t Count;
};

// Appends the minimum code size byte (2 to 8; every index must be below
// 2^minCodeSize), the data sub-blocks and the terminator to `dest`.
void CompressPixelChoices(TStream& dest, const TPixelChoices& pixels, int minCodeSize);

} // namespace spinnaroo
