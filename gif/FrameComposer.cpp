#include "gif/FrameComposer.h"

#include "gif/FrameIndices.h"
#include "gif/GifLimits.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <array>
#include <optional>

namespace spinnaroo {

namespace {

constexpr uint32_t Opaque = 0xFF000000;

uint32_t ScreenPixel(TColor color)
{
    return Opaque | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
}

} // namespace

TFrameComposer::TFrameComposer(TGIFImage& image) : TFrameComposer(image, ScreenPixel) {}

TFrameComposer::TFrameComposer(TGIFImage& image, TScreenPixelOf pixelOf) : FImage(image), FPixelOf(std::move(pixelOf))
{
    Rewind();
}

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
        PaintFrame(FCurrent, nullptr);
    }
}

bool TFrameComposer::PaintsFromIndices(int index) const
{
    // An encoded frame (or one awaiting compression) without a raster is
    // painted from its indices: decoding a raster for it would keep one
    // 32-bit copy per frame for nothing.
    // Single-bit frames load as monochrome rasters, so they take the raster path.
    const TGIFFrame& frame = *FImage.Frames(index);
    return !frame.HasBitmap() && frame.Item().HasIndexedPixels() && frame.Item().FBitsPerPixel > 1;
}

void TFrameComposer::ComposeNextFrame(const TFrameIndices& decoded)
{
    CheckListIndex(FCurrent + 1, FImage.Count());
    DisposeCurrent();
    ++FCurrent;
    PaintFrame(FCurrent, &decoded);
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

void TFrameComposer::PaintFrame(int index, const TFrameIndices* decoded)
{
    TGIFFrame& frame = *FImage.Frames(index);
    if (frame.DisposalMethod() == dmRestorePrevious)
        FSaved = FPixels;
    const TColor transparent = frame.TransparentColor();
    const TColor transparentRGB = transparent == clNone ? clNone : ColorToRGB(transparent);
    // What a pixel of colour `colour` puts on the screen; 0, which no painted
    // pixel is, leaves the screen as it is.
    const auto screenPixel = [&](TColor colour) { return colour == transparentRGB ? 0u : FPixelOf(colour); };
    if (decoded != nullptr || PaintsFromIndices(index)) {
        std::optional<TFrameIndices> ownIndices;
        if (decoded == nullptr)
            ownIndices.emplace(frame.DecodeIndices());
        const TFrameIndices& indices = decoded != nullptr ? *decoded : *ownIndices;
        RGBQUAD palette[256];
        ColorTableToPalette(frame.Item().FColorMap, palette);
        std::array<uint32_t, 256> pixels;
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = screenPixel(RGB(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue));
        const int bits = indices.BitCount();
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        PaintRows(frame.Origin(), indices.Width(), indices.Height(), [&](int y, uint32_t* row) {
            const uint8_t* entries = indices.ImageRow(y);
            if (entries == nullptr) {
                std::fill_n(row, indices.Width(), pixels[0]);
            } else if (bits == 8) {
                for (int x = 0; x < indices.Width(); ++x)
                    row[x] = pixels[entries[x]];
            } else {
                for (int x = 0; x < indices.Width(); ++x)
                    row[x] = pixels[(entries[x / perByte] >> (8 - bits * (x % perByte + 1))) & mask];
            }
        });
        return;
    }
    TBitmap& raster = frame.Bitmap();
    // Runs of one colour are the rule: the mapping is asked where the colour changes.
    std::optional<TColor> last;
    uint32_t lastPixel = 0;
    PaintRows(frame.Origin(), raster.Width(), raster.Height(), [&](int y, uint32_t* row) {
        for (int x = 0; x < raster.Width(); ++x) {
            const TColor colour = raster.Pixel(x, y);
            if (colour != last) {
                last = colour;
                lastPixel = screenPixel(colour);
            }
            row[x] = lastPixel;
        }
    });
}

template <typename TRowPixels>
void TFrameComposer::PaintRows(const TPoint& origin, int width, int height, const TRowPixels& rowPixels)
{
    const int left = std::clamp(-origin.X, 0, width);
    const int right = std::clamp(FWidth - origin.X, left, width);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        const int screenY = origin.Y + y;
        if (screenY < 0 || screenY >= FHeight)
            continue;
        rowPixels(y, row.data());
        uint32_t* screen = FPixels.data() + static_cast<size_t>(screenY) * FWidth;
        for (int x = left; x < right; ++x)
            screen[origin.X + x] = row[x] != 0 ? row[x] : screen[origin.X + x];
    }
}

} // namespace spinnaroo
