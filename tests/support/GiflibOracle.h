#pragma once
// giflib as an independent reference for our GIF files and LZW image data:
// encodes frames of palette indices into GIF bytes and decodes GIF bytes back
// into frames with their descriptors, colour maps and control blocks. Every
// failure raises std::runtime_error carrying giflib's own error text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace spinnaroo {

using TGiflibRgb = std::array<uint8_t, 3>; // red, green, blue

struct TGiflibFrame {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Interlaced = false;
    std::vector<TGiflibRgb> LocalColors; // empty: the frame uses the global table
    bool HasGraphicControl = false;      // the fields below come from that block
    int DelayTime = 0;                   // hundredths of a second
    int Disposal = 0;                    // the GIF disposal field, 0 to 7
    int TransparentIndex = -1;           // -1: no transparent colour
    std::vector<uint8_t> Indices;        // Width x Height, top row first, as displayed
};

struct TGiflibImage {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int BackgroundIndex = 0;
    std::vector<TGiflibRgb> GlobalColors; // empty: no global table
    int LoopCount = -1;                   // NETSCAPE2.0 repeat count (0 = forever); -1: no block
    std::vector<TGiflibFrame> Frames;
};

// Colour tables must hold 2, 4, ..., 256 entries. Interlaced frames are given
// in display order; the encoder writes their rows in interlace order.
std::vector<uint8_t> GiflibEncode(const TGiflibImage& image);

// Interlaced frames come back in display order.
TGiflibImage GiflibDecode(const uint8_t* gif, size_t size);
TGiflibImage GiflibDecode(const std::vector<uint8_t>& gif);

// A grey colour table of 2^bits entries.
std::vector<TGiflibRgb> GreyColorTable(int bits);

// A one-frame GIF89a around table-based image data (minimum code size byte,
// sub-blocks and terminator), with a grey global table of 2^colorBits entries.
std::vector<uint8_t> WrapImageData(int width, int height, int colorBits, bool interlaced,
                                   const std::vector<uint8_t>& imageData);

// giflib's table-based image data for one frame of indices (display order)
// with a colour table of 2^colorBits entries.
std::vector<uint8_t> GiflibImageData(int width, int height, int colorBits, bool interlaced,
                                     const std::vector<uint8_t>& indices);

// Image rows in the order a GIF stream stores them.
std::vector<int> GifRowOrder(int height, bool interlaced);

} // namespace spinnaroo
