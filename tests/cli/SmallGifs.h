#pragma once
// Hand-made GIF files for info and frames, byte by byte.
#include <cstdint>
#include <vector>

namespace spinnaroo::test {

// GIF89a, 2 x 2 screen, global table red/blue with background index 1, looping
// 3 times; one 1 x 2 interlaced frame at (1, 0) with a local table green,
// yellow, #102030, #405060, delay 5, disposal 3, transparent index 0, pixels
// 0 then 1; the comment "hello" after the image.
inline const std::vector<uint8_t> InterlacedGif{
    'G', 'I', 'F', '8', '9', 'a',
    0x02, 0x00, 0x02, 0x00, 0x80, 0x01, 0x00,        // screen 2 x 2, 2-entry global table, background 1
    0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,              // red, blue
    0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
    0x03, 0x01, 0x03, 0x00, 0x00,                    // loop 3 times
    0x21, 0xF9, 0x04, 0x0D, 0x05, 0x00, 0x00, 0x00,  // disposal 3, transparent, delay 5, index 0
    0x2C, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0xC1, // 1 x 2 at (1, 0), local 4, interlaced
    0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60,
    0x02, 0x02, 0x44, 0x0A, 0x00,                    // LZW: clear, 0, 1, end
    0x21, 0xFE, 0x05, 'h', 'e', 'l', 'l', 'o', 0x00, // comment after the last image
    0x3B,
};

// The same image cut inside its only data sub-block (2 bytes announced, 1
// left): no comment, no trailer.
inline const std::vector<uint8_t> TruncatedGif(InterlacedGif.begin(), InterlacedGif.begin() + 71);

// GIF87a, 1 x 1, no global table; one frame with a local table #112233,
// #445566 and the single pixel 0.
inline const std::vector<uint8_t> PlainGif87a{
    'G', 'I', 'F', '8', '7', 'a',
    0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,        // screen 1 x 1, no global table
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x80, // 1 x 1, local 2
    0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
    0x02, 0x02, 0x44, 0x01, 0x00,                    // LZW: clear, 0, end
    0x3B,
};

} // namespace spinnaroo::test
