/*
 * Sorts cell indices ascending by one channel's nibble. Only items is reordered; cells is read
 * only for keys. A quicksort splits the range until fewer than eight items remain, and an
 * insertion sort finishes each such run.
 */
#include "colour/MedianCut.h"

#include <utility>

namespace spinnaroo {

void SortCellsOnChannel(const TCell* cells, uint16_t* items, int count, int channel)
{
    const auto key = [&](uint16_t cell) { return cells[cell].Nibble[channel]; };
    // Runs of fewer than eight items are left to the insertion pass below.
    while (count >= 8) {
        const uint8_t pivot = key(items[count / 2]);
        int i = -1;
        int j = count;
        for (;;) {
            // The pivot's own value stops both scans, so i and j stay inside the range without
            // bounds checks.
            do
                ++i;
            while (key(items[i]) < pivot);
            do
                --j;
            while (key(items[j]) > pivot);
            if (j <= i)
                break;
            std::swap(items[i], items[j]);
        }
        // The smaller part recurses, the larger one goes round the loop.
        if (i < count / 2) {
            SortCellsOnChannel(cells, items, i, channel);
            items += i;
            count -= i;
        } else {
            SortCellsOnChannel(cells, items + i, count - i, channel);
            count = i;
        }
    }
    // A cell moves past earlier cells with the same key.
    for (int i = 1; i < count; ++i) {
        const uint16_t moving = items[i];
        int j = i - 1;
        while (j >= 0 && key(items[j]) >= key(moving)) {
            items[j + 1] = items[j];
            --j;
        }
        items[j + 1] = moving;
    }
}

} // namespace spinnaroo
