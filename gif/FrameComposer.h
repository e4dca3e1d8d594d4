#pragma once
// Frame composition for playback: each frame drawn over what the previous
// frame's disposal left on the logical screen, transparent pixels left out.
// No GUI toolkit: the preview, the tests and the command line share it.
#include "gif/GifImage.h"

#include <cstdint>
#include <vector>

namespace spinnaroo {

class TFrameComposer {
public:
    explicit TFrameComposer(TGIFImage& image);

    // The logical screen.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Back to an empty screen before the first frame.
    void Rewind();
    // Composes frames in order up to `index`; going back rewinds and replays from 0.
    void ComposeFrame(int index);
    // The last composed frame, -1 after Rewind.
    int CurrentIndex() const { return FCurrent; }
    // Width x Height, top row first, 0xAARRGGBB: alpha 0xFF where some frame has
    // painted, 0 where nothing is.
    const std::vector<uint32_t>& Pixels() const { return FPixels; }

private:
    void DisposeCurrent();
    void PaintFrame(int index);
    // Paints a width x height frame at `origin`: rowPixels(y, row) fills `row`
    // with what the frame's row y puts on the screen, 0 where it leaves the
    // screen as it is.
    template <typename TRowPixels>
    void PaintRows(const TPoint& origin, int width, int height, const TRowPixels& rowPixels);

    TGIFImage& FImage;
    int FWidth = 0;
    int FHeight = 0;
    int FCurrent = -1;
    std::vector<uint32_t> FPixels;
    std::vector<uint32_t> FSaved; // the screen before a restore-previous frame
};

} // namespace spinnaroo
