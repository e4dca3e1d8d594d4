#pragma once
// Every frame of an image as a viewer shows it, reduced to indices into the
// list of distinct colours the viewer ever shows: the picture the optimised
// layout must keep, pixel for pixel.
#include "gif/GifImage.h"

#include <cstdint>
#include <vector>

namespace spinnaroo {

struct TComposedFrames {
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

// Composes every frame of `image` in turn. Returns false, leaving `result`
// unspecified, when the frames show more than MaxColors colours.
bool ComposeAllFrames(TGIFImage& image, TComposedFrames& result);

} // namespace spinnaroo
