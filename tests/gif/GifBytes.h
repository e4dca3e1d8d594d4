#pragma once
// Hand-written GIF fragments for reader tests: each helper returns the bytes
// of one block, so a test reads as the file it builds.
#include "gif/GifImage.h"
#include "platform/Streams.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace spinnaroo::gifbytes {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline const Bytes kGif89a = Text("GIF89a");
inline const Bytes kGif87a = Text("GIF87a");
inline const Bytes kTrailer = {0x3B};

// Logical screen descriptor: width, height, packed fields, background index, aspect ratio.
inline Bytes Screen(uint16_t width, uint16_t height, uint8_t packed, uint8_t background = 0)
{
    return {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8), packed,
            background, 0x00};
}

// A colour table of `count` entries: entry i is (i, i, i) unless given.
inline Bytes Table(int count, std::initializer_list<Bytes> firstEntries = {})
{
    Bytes table;
    for (const Bytes& entry : firstEntries)
        table = table + entry;
    for (int i = static_cast<int>(firstEntries.size()); i < count; ++i)
        table = table + Bytes{uint8_t(i), uint8_t(i), uint8_t(i)};
    return table;
}

// Image descriptor: separator, left, top, width, height, packed fields.
inline Bytes Descriptor(uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t packed)
{
    return {0x2C, uint8_t(left), uint8_t(left >> 8), uint8_t(top), uint8_t(top >> 8),
            uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8), packed};
}

// LZW data for pixels of index 0: minimum code size 2, one sub-block holding
// clear (4), 0, end (5) packed as 3-bit codes, then the terminator. Fills a
// 1 x 1 frame exactly; larger frames are left at 0 as well.
inline const Bytes kDotData = {0x02, 0x02, 0x44, 0x01, 0x00};

// A 1 x 1 image at (0, 0) using the global table.
inline const Bytes kDot = Descriptor(0, 0, 1, 1, 0x00) + kDotData;

// Graphic control extension: packed fields (bit 0 transparent, bits 2-4
// disposal), delay in hundredths, transparent index.
inline Bytes Gce(uint8_t packed, uint16_t delay, uint8_t transparentIndex)
{
    return {0x21, 0xF9, 0x04, packed, uint8_t(delay), uint8_t(delay >> 8), transparentIndex, 0x00};
}

// Comment extension with one sub-block per line.
inline Bytes Comment(std::initializer_list<std::string> lines)
{
    Bytes block = {0x21, 0xFE};
    for (const std::string& line : lines)
        block = block + Bytes{uint8_t(line.size())} + Text(line);
    return block + Bytes{0x00};
}

// Application extension: 11-byte identifier and authentication code, then one sub-block.
inline Bytes Application(const std::string& identifier, const Bytes& subBlock)
{
    return Bytes{0x21, 0xFF, 0x0B} + Text(identifier) + Bytes{uint8_t(subBlock.size())} + subBlock +
           Bytes{0x00};
}

// Plain text extension: the 12-byte text grid and one line of text.
inline Bytes PlainText(const std::string& text)
{
    return Bytes{0x21, 0x01, 0x0C, 0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 1, 0} + Bytes{uint8_t(text.size())} +
           Text(text) + Bytes{0x00};
}

// The usual start: GIF89a, a 1 x 1 screen with a 2-entry table black, white.
inline Bytes Start89(uint16_t width = 1, uint16_t height = 1)
{
    return kGif89a + Screen(width, height, 0x80) + Table(2, {{0, 0, 0}, {255, 255, 255}});
}

inline void LoadBytes(TGIFImage& image, const Bytes& bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    image.LoadFromStream(stream);
}

} // namespace spinnaroo::gifbytes
