#pragma once
// Independent readers of the animations we write: libpng with a small chunk
// reader of our own for APNG, libwebp's animation decoder for WebP. Each
// gives the composed canvas of every frame as straight RGBA.
#include <cstdint>
#include <string>
#include <vector>

namespace spinnaroo::test {

struct TDecodedAnimation {
    int Width = 0;
    int Height = 0;
    int LoopCount = -1;                      // 0: for ever
    std::vector<double> DelaysMs;            // per frame
    std::vector<std::vector<uint8_t>> Frames; // RGBA canvases
};

struct TRawChunk {
    std::string Type;
    std::vector<uint8_t> Data;
};

// Every chunk after the signature; fails the current test on a bad CRC or length.
std::vector<TRawChunk> ReadChunks(const std::vector<uint8_t>& png);
uint32_t BigEndian32(const uint8_t* bytes);
uint16_t BigEndian16(const uint8_t* bytes);

// Full-canvas frames only (offset 0, the canvas size): what our writer makes.
TDecodedAnimation DecodeApng(const std::vector<uint8_t>& png);
TDecodedAnimation DecodeWebp(const std::vector<uint8_t>& webp);
// A still PNG through libpng's simplified reader, as RGBA.
TDecodedAnimation DecodePng(const std::vector<uint8_t>& png);

} // namespace spinnaroo::test
