#include "gif/FrameComposer.h"

#include "gif/GifLimits.h"

#include "platform/Exceptions.h"

#include <algorithm>

namespace spinnaroo {

namespace {

constexpr uint32_t Opaque = 0xFF000000;

uint32_t ScreenPixel(TColor color)
{
    return Opaque | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
}

} // namespace

TFrameComposer::TFrameComposer(TGIFImage& image) : FImage(image) { Rewind(); }

void TFrameComposer::Rewind()
{
    FWidth = FImage.ScreenWidth();
    FHeight = FImage.ScreenHeight();
    // The screen size comes from the file: bound it as a decoded frame is bounded.
    CheckFrameSize(FWidth, FHeight);
    FPixels.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), 0);
    FSaved.clear();
    FCurrent = -1;
}

void TFrameComposer::ComposeFrame(int index)
{
    CheckListIndex(index, FImage.Count());
    if (index <= FCurrent)
        Rewind();
    while (FCurrent < index) {
        DisposeCurrent();
        ++FCurrent;
        PaintFrame(FCurrent);
    }
}

// What the current frame asks to happen to its area before the next frame.
void TFrameComposer::DisposeCurrent()
{
    if (FCurrent < 0)
        return;
    TGIFFrame& frame = *FImage.Frames(FCurrent);
    switch (frame.DisposalMethod()) {
    case dmRestoreBackground: {
        // As browsers do: the area becomes see-through, not the background colour.
        const TPoint origin = frame.Origin();
        const int left = std::clamp(origin.X, 0, FWidth);
        const int top = std::clamp(origin.Y, 0, FHeight);
        const int right = std::clamp(origin.X + frame.Width(), 0, FWidth);
        const int bottom = std::clamp(origin.Y + frame.Height(), 0, FHeight);
        for (int y = top; y < bottom; ++y)
            std::fill_n(FPixels.begin() + static_cast<std::ptrdiff_t>(y) * FWidth + left,
                        right - left, 0u);
        break;
    }
    case dmRestorePrevious:
        FPixels = FSaved;
        break;
    default:
        break;
    }
}

void TFrameComposer::PaintFrame(int index)
{
    TGIFFrame& frame = *FImage.Frames(index);
    if (frame.DisposalMethod() == dmRestorePrevious)
        FSaved = FPixels;
    TBitmap& raster = frame.Bitmap();
    const TPoint origin = frame.Origin();
    const TColor transparent = frame.TransparentColor();
    const TColor transparentRGB = transparent == clNone ? clNone : ColorToRGB(transparent);
    for (int y = 0; y < raster.Height(); ++y) {
        const int screenY = origin.Y + y;
        if (screenY < 0 || screenY >= FHeight)
            continue;
        for (int x = 0; x < raster.Width(); ++x) {
            const int screenX = origin.X + x;
            if (screenX < 0 || screenX >= FWidth)
                continue;
            const TColor colour = raster.Pixel(x, y);
            if (colour == transparentRGB)
                continue;
            FPixels[static_cast<size_t>(screenY) * FWidth + screenX] = ScreenPixel(colour);
        }
    }
}

} // namespace spinnaroo
