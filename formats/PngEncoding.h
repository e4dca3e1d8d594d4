#pragma once
// PNG image data through libpng: the smallest layout that keeps every pixel of
// a set of frames exactly, and one frame encoded in it as a complete PNG file
// in memory.
#include "formats/RgbaImage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spinnaroo {

struct TPngLayout {
    int ColorType = 0; // PNG_COLOR_TYPE_PALETTE, _RGB or _RGB_ALPHA
    int BitDepth = 8;  // 1, 2, 4 or 8 for a palette, else 8
    // The palette's entries as red, green, blue, alpha; the partly transparent ones first.
    std::vector<std::array<uint8_t, 4>> Palette;
};

// What a frame shows, as far as choosing a layout needs: its distinct colours
// (fully transparent pixels count as one, all zero) in the order first seen,
// at most one more than a palette holds, and whether every pixel is opaque.
struct TFrameColours {
    std::vector<std::array<uint8_t, 4>> Colours;
    bool Opaque = true;
};

TFrameColours ColoursOfFrame(const TRgbaImage& Image);

// The layout of frames showing `Frames`, in order: a palette when at most 256
// colours occur, its entries in the order first shown, else RGB when every
// pixel is opaque, else RGBA.
TPngLayout ChoosePngLayout(const std::vector<TFrameColours>& Frames);

// The same looking at frames 0 to Count - 1 one at a time.
TPngLayout ChoosePngLayout(int Count, const std::function<TRgbaImage(int)>& Frame);

// A complete PNG file of `Image` in `Layout`, compressed at zlib's strongest
// level with libpng's row filters.
std::vector<uint8_t> EncodePng(const TRgbaImage& Image, const TPngLayout& Layout);

// The pixels of `Image` as the rows of `Layout`: one byte per pixel (palette
// index) or the layout's channels, Width times that a row.
std::vector<uint8_t> PngLayoutRows(const TRgbaImage& Image, const TPngLayout& Layout);

// The same from rows handed out one at a time, top row first: each row is
// Width bytes of palette indices for a palette layout, else the layout's
// pixels, and stays valid until the next call.
std::vector<uint8_t> EncodePngRows(int Width, int Height, const TPngLayout& Layout,
                                   const std::function<const uint8_t*(int)>& Row);

} // namespace spinnaroo
