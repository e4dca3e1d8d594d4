#include "gif/FrameComposer.h"

#include "gif/FrameIndices.h"
#include "gif/GifLimits.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <array>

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
    const TColor transparent = frame.TransparentColor();
    const TColor transparentRGB = transparent == clNone ? clNone : ColorToRGB(transparent);
    // An encoded frame without a raster is painted from its indices: decoding
    // a raster for it would keep one 32-bit copy per frame for nothing.
    // Single-bit frames load as monochrome rasters, so they take the raster path.
    const bool fromIndices = !frame.HasBitmap() && frame.Item().HasImageData() && frame.Item().FBitsPerPixel > 1;
    if (fromIndices) {
        const TFrameIndices indices = frame.DecodeIndices();
        RGBQUAD palette[256];
        ColorTableToPalette(frame.Item().FColorMap, palette);
        std::array<TColor, 256> colours;
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = RGB(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
        const int bits = indices.BitCount();
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        PaintRows(frame.Origin(), indices.Width(), indices.Height(), transparentRGB, [&](int x, int y) {
            const uint8_t* row = indices.ImageRow(y);
            if (row == nullptr)
                return colours[0];
            const int shift = 8 - bits * (x % perByte + 1);
            return colours[(row[x / perByte] >> shift) & mask];
        });
        return;
    }
    TBitmap& raster = frame.Bitmap();
    PaintRows(frame.Origin(), raster.Width(), raster.Height(), transparentRGB,
              [&](int x, int y) { return raster.Pixel(x, y); });
}

template <typename TColourAt>
void TFrameComposer::PaintRows(const TPoint& origin, int width, int height, TColor transparentRGB,
                               const TColourAt& colourAt)
{
    for (int y = 0; y < height; ++y) {
        const int screenY = origin.Y + y;
        if (screenY < 0 || screenY >= FHeight)
            continue;
        for (int x = 0; x < width; ++x) {
            const int screenX = origin.X + x;
            if (screenX < 0 || screenX >= FWidth)
                continue;
            const TColor colour = colourAt(x, y);
            if (colour == transparentRGB)
                continue;
            FPixels[static_cast<size_t>(screenY) * FWidth + screenX] = ScreenPixel(colour);
        }
    }
}

} // namespace spinnaroo
