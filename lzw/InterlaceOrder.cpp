#include "lzw/Lzw.h"

#include <algorithm>
#include <climits>

namespace spinnaroo {

int NextInterlacedRow(int row, int height, int& pass)
{
    static constexpr int kStep[] = {8, 8, 4, 2};
    const int64_t next = static_cast<int64_t>(row) + kStep[std::clamp(pass, 0, 3)];
    if (next < height)
        return static_cast<int>(next);
    switch (pass) {
    case 0:
        pass = 1;
        if (4 < height)
            return 4;
        [[fallthrough]];
    case 1:
        pass = 2;
        if (2 < height)
            return 2;
        [[fallthrough]];
    case 2:
        // Row 1 even when the image is a single row: the caller's loop stops on it.
        pass = 3;
        return 1;
    default:
        pass = 4;
        return static_cast<int>(std::min<int64_t>(next, INT_MAX));
    }
}

} // namespace spinnaroo
