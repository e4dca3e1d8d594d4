// crUniform784 and crUniform666: fixed colour cubes, each pixel mapped
// through the nearest-level lookups.
#include "colour/LevelTables.h"
#include "colour/Reducers.h"

namespace spinnaroo {

namespace {

using TRowMapper = void (*)(const TLevelLookup& lookup, const uint8_t* source, uint8_t* dest,
                            int width);

// Fetches the lookups once, then hands each row to the row mapper.
void MapRows(const BITMAPINFOHEADER& header, const uint8_t* source, uint8_t* dest, TRowMapper mapRow)
{
    const TLevelLookup& lookup = BuildLevelTables();
    const int64_t sourceStride = DibRowStride(header.biWidth, 24);
    const int64_t destStride = DibRowStride(header.biWidth, 8);
    // Dest row y starts at y * destStride, which is never past y * sourceStride, so an in-place
    // write stays behind the 24-bit row being read.
    for (int y = 0; y < header.biHeight; ++y)
        mapRow(lookup, source + y * sourceStride, dest + y * destStride, header.biWidth);
}

// Entries past the cube are filler grey.
void FillGrey(RGBQUAD* colors)
{
    for (int i = 0; i < 256; ++i)
        colors[i] = RGBQUAD{128, 128, 128, 0};
}

// Source bytes are blue, green, red. With 7 red, 8 green and 4 blue levels the index reaches at
// most 6*32 + 7*4 + 3 = 223. For example, red 200, green 100, blue 0 map to levels 5, 3 and 0,
// which gives index 172.
void MapRow784(const TLevelLookup& lookup, const uint8_t* source, uint8_t* dest, int width)
{
    for (int x = 0; x < width; ++x, source += 3)
        dest[x] = static_cast<uint8_t>(lookup.Nearest7[source[2]] * 32 + lookup.Nearest8[source[1]] * 4 +
                                       lookup.Nearest4[source[0]]);
}

// Six levels per channel, so the index tops out at 5*36 + 5*6 + 5 = 215.
void MapRow666(const TLevelLookup& lookup, const uint8_t* source, uint8_t* dest, int width)
{
    for (int x = 0; x < width; ++x, source += 3)
        dest[x] = static_cast<uint8_t>(lookup.Nearest6[source[2]] * 36 + lookup.Nearest6[source[1]] * 6 +
                                       lookup.Nearest6[source[0]]);
}

} // namespace

void ReduceUniform784(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                      uint8_t* dest)
{
    // Filled first, so the entries past the 224-colour cube (224..255) stay grey.
    FillGrey(colors);
    // Uses the same index formula as MapRow784, so each index names the colour made of its level
    // triple.
    for (int r = 0; r < 7; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b)
                colors[r * 32 + g * 4 + b] = RGBQUAD{kLevels4[b], kLevels8[g], kLevels7[r], 0};
    MapRows(header, source, dest, MapRow784);
}

void ReduceUniform666(const BITMAPINFOHEADER& header, RGBQUAD* colors, const uint8_t* source,
                      uint8_t* dest)
{
    // Entries 216..255 stay grey after the 216-colour cube is written over the rest.
    FillGrey(colors);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colors[r * 36 + g * 6 + b] = RGBQUAD{kLevels6[b], kLevels6[g], kLevels6[r], 0};
    MapRows(header, source, dest, MapRow666);
}

} // namespace spinnaroo
