#pragma once
// Every frame of an image as a viewer shows it, reduced to indices into the
// list of distinct colours the viewer ever shows: the picture the optimised
// layout must keep, pixel for pixel.
#include "gif/GifImage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace spinnaroo {

struct TScreenSequence {
    // Where the screen shows nothing of any frame.
    static constexpr uint16_t SeeThrough = 0xFFFF;
    // The most distinct colours the indices can tell apart.
    static constexpr size_t MaxColors = SeeThrough;

    int Width = 0;
    int Height = 0;
    std::vector<TColor> Colors; // in the order first shown
    // Per frame, Width x Height indices into Colors (or SeeThrough), top row first.
    std::vector<std::vector<uint16_t>> Frames;
};

// What a step of work beside composing came to.
enum class TBesideStep { Stepped, NeedsFrames, Finished };

// Work that reads the composed frames as they come, on another core, one step
// at a time: given how many frames are composed, it takes a step if those
// allow.
using TBesideComposing = std::function<TBesideStep(size_t composed)>;

// Composes every frame of `image` in turn. Returns false, leaving `result`
// unspecified, when the frames show more than MaxColors colours. Frames holds
// an (empty) entry for every frame from the start. `beside`, where given, is
// stepped meanwhile, between frames decoded ahead, until it has Finished or
// composing has ended short of the frames it needs; it may read Width, Height
// and the first `composed` frames, nothing else of `result`.
bool ComposeAllFrames(TGIFImage& image, TScreenSequence& result, const TBesideComposing& beside = {});

} // namespace spinnaroo
