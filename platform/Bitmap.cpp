/*
 * Implements TBitmap's raster as one row-major vector of width × height values, each a TColor or,
 * in paletted formats, an index into FPalette. SetSize, SetPixelFormat and SetMonochrome rebuild
 * or remap that vector. Pixel and SetPixel translate through the palette, picking the nearest
 * entry by squared RGB distance. Each change to size, format, palette or transparent colour ends
 * in Changed().
 */
#include "platform/Bitmap.h"

#include "platform/Exceptions.h"

#include <algorithm>

namespace spinnaroo {

int PixelFormatBits(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit: return 15;
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pfDevice:
    case pf32bit:
    case pfCustom: return 32;
    }
    return 32;
}

bool IsPalettedFormat(TPixelFormat format)
{
    return format == pf1bit || format == pf4bit || format == pf8bit;
}

namespace {

// The palette a paletted bitmap gets when it is converted without one.
TPaletteEntries DefaultPalette(TPixelFormat format)
{
    TPaletteEntries palette;
    if (format == pf1bit) {
        palette = {clBlack, clWhite};
    } else if (format == pf4bit) {
        palette = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                   clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    } else {
        // 6 x 6 x 6 colour cube followed by 40 greys.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    palette.push_back(RGB(static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                                          static_cast<uint8_t>(b * 51)));
        // After the 216 cube colours, the 40 greys bring the palette to 256 entries, all that 8
        // bits can index.
        for (int i = 0; i < 40; ++i) {
            // Spreads the greys evenly over 0..255: i = 13 gives 85 and i = 39 gives 255.
            const auto v = static_cast<uint8_t>(i * 255 / 39);
            palette.push_back(RGB(v, v, v));
        }
    }
    return palette;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TBitmap*>(source);
    // A null source empties the bitmap, a non-bitmap goes to TPersistent::Assign, and
    // self-assignment returns before anything is rebuilt.
    if (source == nullptr) {
        SetSize(0, 0);
        Changed();
        return;
    }
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    FWidth = other->FWidth;
    FHeight = other->FHeight;
    FPixelFormat = other->FPixelFormat;
    FHandleType = other->FHandleType;
    FTransparentColor = other->FTransparentColor;
    // Pixels and palette are copied by value; the canvas stays with this bitmap.
    FPixels = other->FPixels;
    FPalette = other->FPalette;
    TGraphic::SetTransparent(other->TGraphic::Transparent());
    Changed();
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    // New pixels start at 0: black in true colour, index 0 in paletted formats. Only the overlap
    // of the old and new sizes is copied, row by row, because the row length changes with the
    // width.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const int w = std::min(width, FWidth);
    const int h = std::min(height, FHeight);
    for (int y = 0; y < h; ++y)
        std::copy_n(FPixels.begin() + static_cast<std::ptrdiff_t>(Offset(0, y)), w,
                    pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * width));
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat value)
{
    if (value == FPixelFormat)
        return;
    const bool wasPaletted = IsPalettedFormat(FPixelFormat);
    if (IsPalettedFormat(value)) {
        // For pf4bit the limit is 16. A palette that is empty or larger than that is replaced by
        // the default, and each pixel is first turned back into a colour through the old palette,
        // then matched to the new one.
        const size_t limit = size_t{1} << PixelFormatBits(value);
        TPaletteEntries oldPalette = FPalette;
        if (FPalette.empty() || FPalette.size() > limit)
            FPalette = DefaultPalette(value);
        for (auto& pixel : FPixels) {
            const TColor colour = wasPaletted ? (pixel < oldPalette.size() ? oldPalette[pixel] : clBlack)
                                              : pixel;
            pixel = NearestPaletteIndex(colour);
        }
    } else {
        if (wasPaletted) {
            // Leaving a paletted format, each index becomes its palette colour (black past the
            // end), and the palette is dropped.
            for (auto& pixel : FPixels)
                pixel = pixel < FPalette.size() ? FPalette[pixel] : clBlack;
        }
        FPalette.clear();
    }
    FPixelFormat = value;
    Changed();
}

HPALETTE TBitmap::Palette()
{
    // Points at this bitmap's own FPalette, so it sees later palette changes and lives only as
    // long as the bitmap.
    return IsPalettedFormat(FPixelFormat) && !FPalette.empty() ? &FPalette : nullptr;
}

void TBitmap::SetPaletteEntries(const TPaletteEntries& entries)
{
    // Indices are left as they are, so each pixel shows whatever colour the new palette has at its
    // index.
    FPalette = entries;
    SetPaletteModified(true);
    Changed();
}

bool TBitmap::Monochrome() const
{
    return FPixelFormat == pf1bit && FPalette.size() == 2 && FPalette[0] == clBlack &&
           FPalette[1] == clWhite;
}

void TBitmap::SetMonochrome(bool value)
{
    if (value == Monochrome())
        return;
    if (value) {
        // Passes through true colour first so each pixel holds its colour; then only exact black
        // becomes index 0, and every other colour becomes index 1, which is white.
        SetPixelFormat(pfDevice);
        FPalette = {clBlack, clWhite};
        for (auto& pixel : FPixels)
            pixel = pixel == clBlack ? 0 : 1;
        FPixelFormat = pf1bit;
        Changed();
    } else {
        SetPixelFormat(pfDevice);
    }
}

void TBitmap::SetTransparentColor(TColor value)
{
    FTransparentColor = value;
    Changed();
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(*this);
    return *FCanvas;
}

TColor TBitmap::Pixel(int x, int y) const
{
    const uint32_t raw = FPixels[Offset(x, y)];
    if (!IsPalettedFormat(FPixelFormat))
        return raw;
    return raw < FPalette.size() ? FPalette[raw] : clBlack;
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    FPixels[Offset(x, y)] = IsPalettedFormat(FPixelFormat) ? NearestPaletteIndex(color) : color;
}

uint8_t TBitmap::NearestPaletteIndex(TColor color) const
{
    int best = 0;
    // Starts above any real distance, which is at most 3 × 255² = 195075. The strict comparison
    // keeps the lowest index on ties, and an empty palette yields 0.
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < FPalette.size(); ++i) {
        const int dr = GetRValue(FPalette[i]) - GetRValue(color);
        const int dg = GetGValue(FPalette[i]) - GetGValue(color);
        const int db = GetBValue(FPalette[i]) - GetBValue(color);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<uint8_t>(best);
}

} // namespace spinnaroo
