/*
 * Draws bitmaps stretched or shrunk onto a canvas's bitmap by nearest-neighbour sampling, and can
 * leave out one key colour so the destination shows through. The destination area is clipped to
 * the raster, and samples that fall outside the source are skipped. A bitmap drawn onto itself is
 * copied first.
 */
#include "platform/Bitmap.h"
#include "platform/SpanMath.h"

#include <optional>

namespace spinnaroo {

using namespace spanmath;

namespace {

// Source coordinate sampled by the centre of destination pixel `at` (nearest neighbour).
int64_t SourceAt(int64_t at, int64_t destStart, int64_t destSize, int64_t sourceStart, int64_t sourceSize)
{
    // Centres are compared in doubled units: a destination 4 wide drawn from a source 2 wide gives
    // source columns 0, 0, 1, 1 for at 0 to 3.
    return sourceStart + static_cast<int64_t>(FloorDiv(TWide{2 * (at - destStart) + 1} * sourceSize,
                                                       TWide{2} * destSize));
}

void StretchCopy(TBitmap& dest, const TRect& destRect, TBitmap& source, const TRect& sourceRect,
                 std::optional<TColor> leaveOut)
{
    const int64_t destW = int64_t{destRect.Right} - destRect.Left;
    const int64_t destH = int64_t{destRect.Bottom} - destRect.Top;
    const int64_t sourceW = int64_t{sourceRect.Right} - sourceRect.Left;
    const int64_t sourceH = int64_t{sourceRect.Bottom} - sourceRect.Top;
    // Empty or inverted rectangles draw nothing.
    if (destW <= 0 || destH <= 0 || sourceW <= 0 || sourceH <= 0)
        return;
    const bool paletted = IsPalettedFormat(dest.PixelFormat());
    TColor lastColour = 0;
    // lastRaw must start as the raw value of lastColour, which is black.
    uint32_t lastRaw = paletted ? dest.NearestPaletteIndex(0) : 0;
    // Clipping to the raster here keeps the int casts below in range.
    const int64_t top = std::max<int64_t>(destRect.Top, 0);
    const int64_t bottom = std::min<int64_t>(destRect.Bottom, dest.Height());
    const int64_t left = std::max<int64_t>(destRect.Left, 0);
    const int64_t right = std::min<int64_t>(destRect.Right, dest.Width());
    for (int64_t y = top; y < bottom; ++y) {
        const int64_t sy = SourceAt(y, destRect.Top, destH, sourceRect.Top, sourceH);
        // Destination rows that map outside the source keep their pixels.
        if (sy < 0 || sy >= source.Height())
            continue;
        for (int64_t x = left; x < right; ++x) {
            const int64_t sx = SourceAt(x, destRect.Left, destW, sourceRect.Left, sourceW);
            if (sx < 0 || sx >= source.Width())
                continue;
            // Clearing the high byte makes pixels comparable with the key.
            const TColor colour = source.Pixel(static_cast<int>(sx), static_cast<int>(sy)) & 0x00FFFFFF;
            if (leaveOut && colour == *leaveOut)
                continue;
            // A run of one colour costs only a single palette lookup.
            if (colour != lastColour) {
                lastColour = colour;
                lastRaw = paletted ? dest.NearestPaletteIndex(colour) : colour;
            }
            dest.SetRawPixel(static_cast<int>(x), static_cast<int>(y), lastRaw);
        }
    }
}

// Drawing a bitmap onto itself reads from a copy, so no pixel is read after it was overwritten.
void StretchCopySafe(TBitmap& dest, const TRect& destRect, TBitmap& source, const TRect& sourceRect,
                     std::optional<TColor> leaveOut)
{
    if (&dest != &source) {
        StretchCopy(dest, destRect, source, sourceRect, leaveOut);
        return;
    }
    TBitmap copy;
    copy.Assign(&source);
    StretchCopy(dest, destRect, copy, sourceRect, leaveOut);
}

} // namespace

void TBitmap::Draw(TCanvas& canvas, const TRect& rect)
{
    if (Empty())
        return;
    // The whole bitmap is the source, stretched over rect.
    const TRect all = Rect(0, 0, FWidth, FHeight);
    if (!Transparent()) {
        StretchCopySafe(canvas.Bitmap(), rect, *this, all, std::nullopt);
        return;
    }
    // Without a colour of its own a transparent bitmap leaves out the colour of
    // its bottom-left pixel (white for a monochrome one).
    TColor key = FTransparentColor;
    if (key == clDefault)
        key = Monochrome() ? clWhite : Pixel(0, FHeight - 1);
    TransparentStretchDraw(canvas, rect, *this, all, key);
}

void TransparentStretchDraw(TCanvas& dest, const TRect& destRect, TBitmap& source, const TRect& sourceRect,
                            TColor transparentColor)
{
    // The key is resolved and masked the same way as the source pixels, so a system colour matches
    // the RGB it stands for.
    StretchCopySafe(dest.Bitmap(), destRect, source, sourceRect, ColorToRGB(transparentColor) & 0x00FFFFFF);
}

} // namespace spinnaroo
