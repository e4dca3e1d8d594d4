#pragma once
// Channel levels of the fixed palettes and the nearest-level lookups over 0..255.
#include <array>
#include <cstdint>

namespace spinnaroo {

inline constexpr std::array<uint8_t, 4> kLevels4{0, 85, 170, 255};
inline constexpr std::array<uint8_t, 6> kLevels6{0, 51, 102, 153, 204, 255};
inline constexpr std::array<uint8_t, 7> kLevels7{0, 43, 85, 128, 170, 213, 255};
inline constexpr std::array<uint8_t, 8> kLevels8{0, 36, 73, 109, 146, 182, 219, 255};

// Index of the level nearest to `value` among levels[0..lastIndex]; the lower level wins ties.
int NearestLevel(int value, const uint8_t* levels, int lastIndex);

// For every channel value, the index of its nearest level in each table.
struct TLevelLookup {
    std::array<uint8_t, 256> Nearest4;
    std::array<uint8_t, 256> Nearest6;
    std::array<uint8_t, 256> Nearest7;
    std::array<uint8_t, 256> Nearest8;
};

// Built on the first call, once per process, even when threads race to ask first.
const TLevelLookup& BuildLevelTables();

} // namespace spinnaroo
