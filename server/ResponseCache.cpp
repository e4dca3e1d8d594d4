/*
 * Keeps rendered responses in a list ordered most recently used first, plus a hash map from each
 * key to its list node, and changes both together under one mutex. Find moves a hit to the front.
 * Keep evicts from the back until the new entry's byte estimate fits. FBytes is the sum of the
 * kept entries' estimates.
 */
#include "server/ResponseCache.h"

namespace spinnaroo {

std::shared_ptr<const TRenderedSpinner> TResponseCache::Find(const std::string& Key)
{
    const std::lock_guard lock(FMutex);
    const auto found = FIndex.find(Key);
    if (found == FIndex.end())
        return nullptr;
    // splice relinks the node in place, so the iterator stored in FIndex stays valid.
    FOrder.splice(FOrder.begin(), FOrder, found->second);
    return found->second->Response;
}

void TResponseCache::Keep(const std::string& Key, std::shared_ptr<const TRenderedSpinner> Response)
{
    // The key is held twice, by the list and the index.
    const size_t bytes = Response->MemoryBytes() + 2 * Key.size();
    // The size test needs no shared state, so it runs before the lock; with capacity 0 nothing is
    // ever kept.
    if (bytes > FCapacity)
        return;
    const std::lock_guard lock(FMutex);
    if (FIndex.contains(Key))
        return;
    while (FBytes + bytes > FCapacity) {
        FBytes -= FOrder.back().Bytes;
        FIndex.erase(FOrder.back().Key);
        FOrder.pop_back();
    }
    FOrder.push_front({Key, std::move(Response), bytes});
    FIndex.emplace(Key, FOrder.begin());
    FBytes += bytes;
}

size_t TResponseCache::Bytes() const
{
    const std::lock_guard lock(FMutex);
    return FBytes;
}

size_t TResponseCache::Count() const
{
    const std::lock_guard lock(FMutex);
    return FOrder.size();
}

} // namespace spinnaroo
