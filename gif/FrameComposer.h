#pragma once
// Frame composition for playback: each frame drawn over what the previous
// frame's disposal left on the logical screen, transparent pixels left out.
// No GUI toolkit: the preview, the tests and the command line share it.
#include "gif/FrameIndices.h"
#include "gif/GifImage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace spinnaroo {

class TFrameComposer {
public:
    // What a colour a frame shows becomes on the screen: never 0, which is
    // where nothing is painted.
    using TScreenPixelOf = std::function<uint32_t(TColor)>;

    // The screen in 0xAARRGGBB.
    explicit TFrameComposer(TGIFImage& image);
    // The screen in what `pixelOf` makes of each colour shown.
    TFrameComposer(TGIFImage& image, TScreenPixelOf pixelOf);

    // The logical screen.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Back to an empty screen before the first frame.
    void Rewind();
    // Composes frames in order up to `index`; going back rewinds and replays from 0.
    void ComposeFrame(int index);
    // Whether frame `index` is painted from its indices (TGIFFrame::DecodeIndices)
    // rather than from its raster.
    bool PaintsFromIndices(int index) const;
    // Composes the frame after the current one from `decoded`, what its
    // DecodeIndices gave, when PaintsFromIndices holds for it.
    void ComposeNextFrame(const TFrameIndices& decoded);
    // The last composed frame, -1 after Rewind.
    int CurrentIndex() const { return FCurrent; }
    // Width x Height, top row first, 0xAARRGGBB (or what the pixel mapping
    // gives): alpha 0xFF where some frame has painted, 0 where nothing is.
    const std::vector<uint32_t>& Pixels() const { return FPixels; }

private:
    void DisposeCurrent();
    // Paints frame `index`; from `decoded` where given, else from what the frame holds.
    void PaintFrame(int index, const TFrameIndices* decoded);
    // Paints a width x height frame at `origin`: rowPixels(y, row) fills `row`
    // with what the frame's row y puts on the screen, 0 where it leaves the
    // screen as it is.
    template <typename TRowPixels>
    void PaintRows(const TPoint& origin, int width, int height, const TRowPixels& rowPixels);

    TGIFImage& FImage;
    TScreenPixelOf FPixelOf;
    int FWidth = 0;
    int FHeight = 0;
    int FCurrent = -1;
    std::vector<uint32_t> FPixels;
    std::vector<uint32_t> FSaved; // the screen before a restore-previous frame
};

} // namespace spinnaroo
