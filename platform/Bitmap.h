#pragma once
// TBitmap: a raster in memory. True-colour formats (pfDevice, pf24bit,
// pf32bit, ...) keep one exact TColor per pixel; paletted formats (pf1bit,
// pf4bit, pf8bit) keep one palette index per pixel and a palette.
#include "platform/Canvas.h"
#include "platform/Graphic.h"

#include <memory>
#include <vector>

namespace spinnaroo {

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TBitmapHandleType : uint8_t { bmDIB, bmDDB };

class TBitmap;
struct TBmpLayout;
struct TBmpView;
// A bitmap handle: the bitmap itself, or nullptr for a bitmap without an image.
using HBITMAP = const TBitmap*;

// Bits per pixel of a format; pfDevice is a 32-bit device.
int PixelFormatBits(TPixelFormat format);
bool IsPalettedFormat(TPixelFormat format);

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    std::string ClassName() const override { return "TBitmap"; }
    void Assign(TPersistent* source) override;

    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool Empty() override { return FWidth == 0 || FHeight == 0; }
    int Width() override { return FWidth; }
    int Height() override { return FHeight; }
    void SetWidth(int value) override { SetSize(value, FHeight); }
    void SetHeight(int value) override { SetSize(FWidth, value); }
    // Keeps the pixels of the overlapping area; new pixels are black (index 0).
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Converts the pixels: true colour keeps every colour; a paletted format maps
    // each colour to the nearest palette entry (a default palette when none is set).
    void SetPixelFormat(TPixelFormat value);
    HPALETTE Palette() override;
    const TPaletteEntries& PaletteEntries() const { return FPalette; }
    // Sets the palette of a paletted bitmap (indices are kept).
    void SetPaletteEntries(const TPaletteEntries& entries);
    bool Monochrome() const;
    void SetMonochrome(bool value);
    TBitmapHandleType HandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType value) { FHandleType = value; }
    HBITMAP Handle() const { return FWidth > 0 && FHeight > 0 ? this : nullptr; }

    // Set by SetTransparentColor; clDefault until then.
    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor value);

    TCanvas& Canvas();

    // Pixel access: colours (through the palette for paletted formats)...
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // ...and raw values: palette indices or TColors, rows top-down.
    uint32_t RawPixel(int x, int y) const { return FPixels[Offset(x, y)]; }
    void SetRawPixel(int x, int y, uint32_t value) { FPixels[Offset(x, y)] = value; }
    uint32_t* ScanLine(int y) { return FPixels.data() + Offset(0, y); }
    const uint32_t* ScanLine(int y) const { return FPixels.data() + Offset(0, y); }

    // BMP file image (1, 4, 8, 24 and 32 bits), bottom row first.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // SaveToStream for a bitmap that is not empty; the layout written.
    TBmpLayout WriteBmp(TStream& stream);
    // Takes the pixels of BMP parts already in memory: `bmp.Info` with a bit
    // count of 1, 4, 8, 24 or 32, a positive width and a height other than 0
    // (negative: top row first); for 8 bits or fewer `bmp.Table` holds
    // biClrUsed entries, 2^bits where that is 0.
    void LoadFromBmp(const TBmpView& bmp);
    void LoadFromClipboardFormat(TClipboardFormat format, HGLOBAL data, HPALETTE palette) override;
    void SaveToClipboardFormat(TClipboardFormat& format, HGLOBAL& data, HPALETTE& palette) override;

    // Index of the palette entry nearest to `color` (lowest index on ties).
    uint8_t NearestPaletteIndex(TColor color) const;

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>(y) * FWidth + x; }

    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    TBitmapHandleType FHandleType = bmDIB;
    TColor FTransparentColor = clDefault;
    std::vector<uint32_t> FPixels;
    TPaletteEntries FPalette;
    std::unique_ptr<TCanvas> FCanvas;
};

} // namespace spinnaroo
