#pragma once
// Frames decoded on another core ahead of composing them. Frame by frame,
// whichever side gets to a frame first decodes it, so neither ever waits for
// the other to reach a frame, in whatever order the two run.
#include "gif/FrameComposer.h"
#include "gif/FrameIndices.h"

#include <atomic>
#include <memory>
#include <vector>

namespace spinnaroo {

class TDecodingAhead {
public:
    // Ahead of `composer`, which composes `image`.
    TDecodingAhead(TGIFImage& image, const TFrameComposer& composer);

    // Decodes a frame the composer has not taken yet; false when none is left.
    // Decoding goes from the last frame back while composing goes from the
    // first on, so that the two meet halfway rather than the composer waiting
    // for the frame being decoded next.
    bool DecodeNext();
    // Frame k decoded ahead, or null where the composer is to decode it.
    std::unique_ptr<TFrameIndices> Take(int k);
    // Decodes no further frames.
    void Stop() { FStopped.store(true); }

private:
    enum : int { Waiting, Decoding, Decoded, ForComposer };

    TGIFImage& FImage;
    std::vector<std::atomic<int>> FStates;
    std::vector<std::unique_ptr<TFrameIndices>> FDecoded;
    size_t FUndecided; // the frames before it are still to be decoded ahead
    std::atomic<bool> FStopped{false};
};

} // namespace spinnaroo
