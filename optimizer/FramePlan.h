#pragma once
// What each frame of the optimised layout must write, worked out from the
// composed frames: the rectangle that changes, the disposal that clears what
// the next frame no longer shows, and per pixel the colour to show and whether
// the screen already shows it (then the pixel may as well be transparent).
#include "optimizer/ScreenSequence.h"

#include <cstdint>
#include <vector>

namespace spinnaroo {

struct TFramePlan {
    TRect Area;
    TDisposalMethod Disposal = dmLeave;
    // The composed colours the frame must write (those the screen does not
    // show already), each once, in the order first shown.
    std::vector<uint16_t> Written;
    bool ShowsSeeThrough = false; // some pixel can only be written transparent
};

// The pixels of a plan's rectangle, top row first: an index into the
// composed colours or TScreenSequence::SeeThrough, and whether the screen
// shows it already.
struct TFramePixels {
    std::vector<uint16_t> Shown;
    std::vector<uint8_t> Kept;
};

// Plans frames one after another, each over what the viewer shows after the
// previous one, as soon as they are composed.
class TFramePlanner {
public:
    explicit TFramePlanner(const TScreenSequence& frames) : FFrames(frames) {}

    // Plans the next frame where the first `composed` frames hold the frames
    // it needs: itself and the next one (the last frame's is the first).
    TBesideStep Step(size_t composed);
    const std::vector<TFramePlan>& Plans() const { return FPlans; }

private:
    const TScreenSequence& FFrames;
    std::vector<uint16_t> FScreen; // what the viewer shows before the next frame
    std::vector<TFramePlan> FPlans;
};

// The pixels frame k of `plans` writes.
TFramePixels FramePixels(const TScreenSequence& frames, const std::vector<TFramePlan>& plans, size_t k);

} // namespace spinnaroo
