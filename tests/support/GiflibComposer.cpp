/*
 * Paints each decoded frame onto a screen buffer that persists across frames, and stores a copy of
 * the screen after each frame is painted. The frame's disposal then decides what the next frame
 * starts from. Disposal 2 clears the frame's rectangle to 0. Disposal 3 puts back the screen as it
 * was before the frame. Any other value keeps the painted pixels.
 */
#include "support/GiflibComposer.h"

#include <stdexcept>

namespace spinnaroo {

namespace {

void ForEachScreenPixel(const TGiflibImage& image, const TGiflibFrame& frame,
                        const auto& action) // action(screen index, frame index)
{
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const int sx = frame.Left + x;
            const int sy = frame.Top + y;
            // Parts of a frame that reach past the right or bottom edge of the screen are skipped,
            // not wrapped.
            if (sx < image.ScreenWidth && sy < image.ScreenHeight)
                action(static_cast<size_t>(sy) * image.ScreenWidth + sx,
                       static_cast<size_t>(y) * frame.Width + x);
        }
}

} // namespace

std::vector<std::vector<uint32_t>> ComposeGiflibFrames(const TGiflibImage& image)
{
    std::vector<std::vector<uint32_t>> composed;
    std::vector<uint32_t> screen(static_cast<size_t>(image.ScreenWidth) * image.ScreenHeight, 0);
    for (const TGiflibFrame& frame : image.Frames) {
        const std::vector<TGiflibRgb>& colors = frame.LocalColors.empty() ? image.GlobalColors : frame.LocalColors;
        // The screen as it was before this frame is kept so that disposal 3 can restore it after
        // the frame has been stored.
        const std::vector<uint32_t> before = screen;
        ForEachScreenPixel(image, frame, [&](size_t at, size_t i) {
            const int index = frame.Indices[i];
            // Transparent pixels leave whatever the earlier frames put there. A TransparentIndex
            // of -1 never matches an index.
            if (index == frame.TransparentIndex)
                return;
            if (static_cast<size_t>(index) >= colors.size())
                throw std::runtime_error("a pixel names no entry of its colour table");
            const TGiflibRgb& rgb = colors[static_cast<size_t>(index)];
            screen[at] = 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
        });
        composed.push_back(screen);
        if (frame.Disposal == 2)
            ForEachScreenPixel(image, frame, [&](size_t at, size_t) { screen[at] = 0; });
        else if (frame.Disposal == 3)
            screen = before;
    }
    return composed;
}

} // namespace spinnaroo
