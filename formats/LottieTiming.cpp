/*
 * Searches every frame rate from 1 to MaxLottieFrameRate for the one whose rounded whole frame
 * count lasts nearest the spinner's frame time.
 */
#include "formats/LottieTiming.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace spinnaroo {

TLottieTiming LottieTiming(int MSec)
{
    if (MSec < 1)
        throw EInvalidGraphicOperation("A Lottie animation needs a frame time of at least 1 ms");
    TLottieTiming best;
    double bestError = 0;
    for (int rate = 1; rate <= MaxLottieFrameRate; ++rate) {
        // Rounded to the nearest whole frame, at least one.
        const int64_t frames = std::max<int64_t>(1, (int64_t{MSec} * rate + 500) / 1000);
        // The miss in milliseconds: for 50 ms, rate 1 rounds to no frames, raised to one (950 ms
        // off), while rate 20 holds one frame of exactly 50 ms, which ends the search.
        const double error = std::abs(static_cast<double>(frames * 1000 - int64_t{MSec} * rate)) / rate;
        if (best.FrameRate == 0 || error < bestError) {
            best = {rate, static_cast<int>(frames)};
            bestError = error;
        }
        if (error == 0)
            break;
    }
    return best;
}

} // namespace spinnaroo
