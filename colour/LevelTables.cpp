/*
 * Finds the nearest of the fixed palette levels to a channel value and precomputes that answer for
 * every value 0..255 in each of the four level tables. BuildLevelTables makes all four lookups
 * together and returns the same object on every call.
 */
#include "colour/LevelTables.h"

#include <cstdlib>

namespace spinnaroo {

int NearestLevel(int value, const uint8_t* levels, int lastIndex)
{
    int nearest = 0;
    int distance = std::abs(value - levels[0]);
    for (int i = 1; i <= lastIndex; ++i) {
        const int d = std::abs(value - levels[i]);
        // The strict comparison keeps the earlier index on ties: with kLevels8, the value 18 is 18
        // away from both 0 and 36, so it maps to index 0.
        if (d < distance) {
            distance = d;
            nearest = i;
        }
    }
    return nearest;
}

namespace {

template <size_t N>
std::array<uint8_t, 256> LookupFor(const std::array<uint8_t, N>& levels)
{
    std::array<uint8_t, 256> lookup{};
    for (int value = 0; value < 256; ++value)
        lookup[value] = static_cast<uint8_t>(NearestLevel(value, levels.data(), N - 1));
    return lookup;
}

} // namespace

const TLevelLookup& BuildLevelTables()
{
    static const TLevelLookup tables{LookupFor(kLevels4), LookupFor(kLevels6), LookupFor(kLevels7),
                                     LookupFor(kLevels8)};
    return tables;
}

} // namespace spinnaroo
