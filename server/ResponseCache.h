#pragma once
// Finished spinner responses kept in memory, bounded in bytes, the least
// recently used out first. Safe to use from any thread.
#include "server/SpinnerRender.h"

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace spinnaroo {

class TResponseCache {
public:
    // A cache of at most `CapacityBytes`; 0 keeps nothing.
    explicit TResponseCache(size_t CapacityBytes) : FCapacity(CapacityBytes) {}

    // The response kept under `Key`, now the most recently used; null when there is none.
    std::shared_ptr<const TRenderedSpinner> Find(const std::string& Key);
    // Keeps `Response` under `Key`, letting the least recently used go until
    // it fits; a response larger than the whole cache is not kept.
    void Keep(const std::string& Key, std::shared_ptr<const TRenderedSpinner> Response);

    size_t Bytes() const;
    size_t Count() const;

private:
    struct TEntry {
        std::string Key;
        std::shared_ptr<const TRenderedSpinner> Response;
        size_t Bytes;
    };
    using TOrder = std::list<TEntry>; // most recently used first

    const size_t FCapacity;
    mutable std::mutex FMutex;
    TOrder FOrder;
    std::unordered_map<std::string, TOrder::iterator> FIndex;
    size_t FBytes = 0;
};

} // namespace spinnaroo
