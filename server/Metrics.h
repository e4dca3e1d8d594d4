#pragma once
// The service's counters, written in the Prometheus text format for /metrics.
// Safe to update from any thread.
#include "coverage/CoverageTapeCache.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace spinnaroo {

class TMetrics {
public:
    // One answered request: its status and the spinner format ("" for other routes).
    void CountRequest(unsigned Status, const std::string& Format);
    void CountRender(double Seconds);
    void CountCacheHit() { FCacheHits.fetch_add(1, std::memory_order_relaxed); }
    void CountCacheMiss() { FCacheMisses.fetch_add(1, std::memory_order_relaxed); }
    void CountQueueRejection() { FQueueRejections.fetch_add(1, std::memory_order_relaxed); }
    void RenderStarted() { FRendersInFlight.fetch_add(1, std::memory_order_relaxed); }
    void RenderEnded() { FRendersInFlight.fetch_sub(1, std::memory_order_relaxed); }

    // Every counter, with the cache's present size and entry count and how
    // the kept outlines have served.
    std::string Text(size_t CacheBytes, size_t CacheEntries, const coverage::TCoverageTapeFigures& Outlines) const;

private:
    // Upper bounds of the render time buckets, in seconds.
    static constexpr std::array<double, 10> RenderBuckets{0.001, 0.0025, 0.005, 0.01, 0.025,
                                                          0.05,  0.1,    0.25,  1,     5};

    // Requests of the usual statuses and formats counted without a lock; others in FOtherRequests.
    static constexpr std::array<unsigned, 11> CommonStatuses{200, 304, 400, 404, 405, 414, 431, 500, 503, 301, 302};
    static constexpr std::array<const char*, 6> CommonFormats{"", "gif", "apng", "webp", "svg", "html"};
    std::array<std::array<std::atomic<uint64_t>, CommonFormats.size()>, CommonStatuses.size()> FRequests{};

    mutable std::mutex FMutex;
    std::map<std::pair<unsigned, std::string>, uint64_t> FOtherRequests;
    std::array<uint64_t, RenderBuckets.size()> FRenderBucketCounts{};
    uint64_t FRenderCount = 0;
    double FRenderSeconds = 0;
    std::atomic<uint64_t> FCacheHits{0};
    std::atomic<uint64_t> FCacheMisses{0};
    std::atomic<uint64_t> FQueueRejections{0};
    std::atomic<int64_t> FRendersInFlight{0};
};

} // namespace spinnaroo
