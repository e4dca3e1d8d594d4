/*
 * These helpers build random palette-index images and turn them into, and back from, the bottom-up
 * packed DIB rows that CompressImageData and DecompressImageData work on. Compress and Decompress
 * wrap those two calls with memory streams, so tests pass and compare plain top-first pixel
 * vectors. Both directions go through the same row layout from DibRowStride. PackCodes builds
 * image data by hand from chosen codes and widths, for streams the encoder would never write.
 */
#pragma once
// Images of palette indices for the codec tests, their device-independent
// rows, and hand-built code streams.
#include "lzw/Lzw.h"
#include "platform/Streams.h"
#include "support/DibImage.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace spinnaroo {

struct TIndexImage {
    int Width = 0;
    int Height = 0;
    int Bits = 8;
    std::vector<uint8_t> Pixels; // top row first, as displayed
};

// A colours value of 0 or less means every value the depth allows, 1 << bits. Otherwise each pixel
// is random() % colours; for example, 4 bits with 3 colours gives only indices 0 to 2.
inline TIndexImage RandomImage(int width, int height, int bits, uint32_t seed, int colours = 0)
{
    TIndexImage image{width, height, bits, {}};
    std::mt19937 random(seed);
    const int count = colours > 0 ? colours : 1 << bits;
    for (int i = 0; i < width * height; ++i)
        image.Pixels.push_back(static_cast<uint8_t>(random() % count));
    return image;
}

// Bottom row first, pixels packed from the most significant bits, rows padded to 4 bytes.
inline std::vector<uint8_t> ToDibRows(const TIndexImage& image)
{
    const int64_t stride = DibRowStride(image.Width, image.Bits);
    std::vector<uint8_t> rows(static_cast<size_t>(stride * image.Height));
    for (int y = 0; y < image.Height; ++y) {
        // Image row y lands in DIB row Height - 1 - y, so the top image row is written last in
        // memory.
        uint8_t* row = &rows[static_cast<size_t>((image.Height - 1 - y) * stride)];
        for (int x = 0; x < image.Width; ++x) {
            const int v = image.Pixels[static_cast<size_t>(y * image.Width + x)];
            const int bitOffset = x * image.Bits;
            // The OR works because the vector starts zeroed and v fits in Bits bits. For 4 bits
            // and x = 3, the bit offset is 12, which gives byte 1 and a shift of 8 - 4 - 4 = 0, so
            // the low nibble. For 1 bit and x = 0 the shift is 7.
            row[bitOffset / 8] |= static_cast<uint8_t>(v << (8 - image.Bits - bitOffset % 8));
        }
    }
    return rows;
}

inline std::vector<uint8_t> FromDibRows(const std::vector<uint8_t>& rows, int width, int height,
                                        int bits)
{
    const int64_t stride = DibRowStride(width, bits);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &rows[static_cast<size_t>((height - 1 - y) * stride)];
        for (int x = 0; x < width; ++x) {
            const int bitOffset = x * bits;
            // This is the inverse of ToDibRows: shift the pixel down to the low bits, then mask
            // away its neighbours in the same byte.
            pixels.push_back(static_cast<uint8_t>((row[bitOffset / 8] >> (8 - bits - bitOffset % 8)) &
                                                  ((1 << bits) - 1)));
        }
    }
    return pixels;
}

inline std::vector<uint8_t> Compress(const TIndexImage& image, bool interlaced,
                                     const TProgressCallback& progress = {})
{
    TMemoryStream data;
    const std::vector<uint8_t> rows = ToDibRows(image);
    CompressImageData(data, test::InfoHeader(image.Width, image.Height, image.Bits), interlaced, progress,
                      rows.data());
    return data.Bytes();
}

struct TDecodeResult {
    std::vector<uint8_t> Pixels; // top row first
    bool Damaged = false;
    TDecodingReport Report;
};

struct TDecodeOptions {
    bool Interlaced = false;
    bool Tolerate = true;
    int BitsPerPixel = 0; // 0: the bitmap's bit count
    TProgressCallback Progress;
    uint8_t Fill = 0; // what the rows hold before decoding
};

inline TDecodeResult Decompress(const std::vector<uint8_t>& data, int width, int height, int bits,
                                const TDecodeOptions& options = {})
{
    TMemoryStream source;
    source.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    source.SetPosition(0);
    // The rows start filled with options.Fill, so a test can see which bytes the decoder left
    // unwritten.
    std::vector<uint8_t> rows(static_cast<size_t>(DibRowStride(width, bits) * height), options.Fill);
    TDecodeResult result;
    // The rows are always laid out with `bits`, while a BitsPerPixel of 0 falls back to `bits` for
    // the decoder's own pixel width.
    DecompressImageData(source, test::InfoHeader(width, height, bits), options.Interlaced, options.Progress,
                        result.Damaged, rows.data(), options.BitsPerPixel > 0 ? options.BitsPerPixel : bits,
                        options.Tolerate, &result.Report);
    // Rows the decoder skipped still hold Fill when they are unpacked here.
    result.Pixels = FromDibRows(rows, width, height, bits);
    return result;
}

// Table-based image data from (code, width) pairs: the minimum code size byte,
// codes packed least significant bit first into 255-byte sub-blocks, and the
// terminator unless `terminate` is false.
inline std::vector<uint8_t> PackCodes(int minCodeSize, const std::vector<std::pair<int, int>>& codes,
                                      bool terminate = true)
{
    std::vector<uint8_t> bytes;
    uint64_t bits = 0;
    int count = 0;
    for (const auto& [code, width] : codes) {
        // Each new code goes above the count bits still pending, and whole bytes leave from the
        // low end. For example, code 4 at width 3 and then code 5 at width 3 leave bits = 4 | 5 <<
        // 3 = 44 with count 6, so no byte is written yet.
        bits |= static_cast<uint64_t>(code) << count;
        count += width;
        for (; count >= 8; count -= 8, bits >>= 8)
            bytes.push_back(static_cast<uint8_t>(bits));
    }
    // A part-filled last byte is written with its unused high bits at zero.
    if (count > 0)
        bytes.push_back(static_cast<uint8_t>(bits));
    std::vector<uint8_t> data = {static_cast<uint8_t>(minCodeSize)};
    // The packed bytes are split into sub-blocks of at most 255, each after its length byte; 300
    // bytes give blocks of 255 and 45. No codes at all give no sub-block, only the size byte and
    // the terminator.
    for (size_t i = 0; i < bytes.size(); i += 255) {
        const size_t n = std::min<size_t>(255, bytes.size() - i);
        data.push_back(static_cast<uint8_t>(n));
        data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                    bytes.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    if (terminate)
        data.push_back(0);
    return data;
}

} // namespace spinnaroo
