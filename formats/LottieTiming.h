#pragma once
// The time base of a Lottie file: a whole number of frames a second, and the
// whole number of those frames each spinner frame is held. Players step or
// render at the file's rate, so it stays at most MaxLottieFrameRate.
namespace spinnaroo {

inline constexpr int MaxLottieFrameRate = 120;

struct TLottieTiming {
    int FrameRate = 0;     // Lottie frames a second
    int FramesPerStep = 0; // Lottie frames each spinner frame lasts
    // What a spinner frame lasts at this rate, in milliseconds.
    double StepMSec() const { return FramesPerStep * 1000.0 / FrameRate; }
};

// The lowest rate at which a whole number of frames lasts exactly `MSec`
// milliseconds; where no rate up to MaxLottieFrameRate does, the rate and count
// that come nearest (the lower rate of equals).
TLottieTiming LottieTiming(int MSec);

} // namespace spinnaroo
