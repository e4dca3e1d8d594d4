#pragma once
// Growing a vector of millions of small items by half of what it holds
// rather than doubling it, so that what it holds and what it takes stay
// close: at most half as much again, and two and a half times while it moves.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace spinnaroo {

// Makes room in `items` for `extra` more; appending them then moves nothing.
template <class T>
void ReserveGently(std::vector<T>& items, size_t extra)
{
    const size_t needed = items.size() + extra;
    if (needed > items.capacity())
        items.reserve(std::max(needed, items.capacity() + items.capacity() / 2));
}

} // namespace spinnaroo
