/*
 * Counts answered requests by status and spinner format, and render times in a cumulative
 * histogram, then writes them with the cache figures it is given as Prometheus text. Pairs of a
 * common status and a common format go to lock-free atomics. Every other pair, and the histogram,
 * are updated under FMutex, which Text also holds while it reads them.
 */
#include "server/Metrics.h"

#include <sstream>

namespace spinnaroo {

void TMetrics::CountRequest(unsigned Status, const std::string& Format)
{
    // Scans the 11 by 6 table of common pairs. A match returns before the map, so a common pair
    // never appears in FOtherRequests.
    for (size_t s = 0; s < CommonStatuses.size(); ++s)
        for (size_t f = 0; f < CommonFormats.size(); ++f)
            if (Status == CommonStatuses[s] && Format == CommonFormats[f]) {
                FRequests[s][f].fetch_add(1, std::memory_order_relaxed);
                return;
            }
    const std::lock_guard lock(FMutex);
    ++FOtherRequests[{Status, Format}];
}

void TMetrics::CountRender(double Seconds)
{
    const std::lock_guard lock(FMutex);
    // Cumulative, as Prometheus histograms are: a 0.003 s render counts in every bucket from 0.005
    // up, eight in all. A 7 s render counts in none and shows only in the +Inf line through
    // FRenderCount.
    for (size_t i = 0; i < RenderBuckets.size(); ++i)
        if (Seconds <= RenderBuckets[i])
            ++FRenderBucketCounts[i];
    ++FRenderCount;
    FRenderSeconds += Seconds;
}

std::string TMetrics::Text(size_t CacheBytes, size_t CacheEntries,
                           const coverage::TCoverageTapeFigures& Outlines) const
{
    std::ostringstream text;
    // The classic locale keeps '.' as the decimal point and stops thousands separators in the
    // numbers.
    text.imbue(std::locale::classic());
    const std::lock_guard lock(FMutex);
    text << "# HELP spinnaroo_requests_total Requests answered, by status and spinner format.\n"
            "# TYPE spinnaroo_requests_total counter\n";
    // Works on a copy with the atomic counts merged in. Only nonzero counts are added, so unseen
    // pairs print no line. The map orders the lines by status, then format.
    std::map<std::pair<unsigned, std::string>, uint64_t> requests = FOtherRequests;
    for (size_t s = 0; s < CommonStatuses.size(); ++s)
        for (size_t f = 0; f < CommonFormats.size(); ++f)
            if (const uint64_t count = FRequests[s][f].load(std::memory_order_relaxed))
                requests[{CommonStatuses[s], CommonFormats[f]}] = count;
    for (const auto& [labels, count] : requests)
        text << "spinnaroo_requests_total{status=\"" << labels.first << "\",format=\""
             << (labels.second.empty() ? "none" : labels.second) << "\"} " << count << '\n';
    text << "# HELP spinnaroo_render_seconds Time to make a spinner's file.\n"
            "# TYPE spinnaroo_render_seconds histogram\n";
    for (size_t i = 0; i < RenderBuckets.size(); ++i)
        text << "spinnaroo_render_seconds_bucket{le=\"" << RenderBuckets[i] << "\"} " << FRenderBucketCounts[i]
             << '\n';
    text << "spinnaroo_render_seconds_bucket{le=\"+Inf\"} " << FRenderCount << '\n'
         << "spinnaroo_render_seconds_sum " << FRenderSeconds << '\n'
         << "spinnaroo_render_seconds_count " << FRenderCount << '\n';
    text << "# HELP spinnaroo_cache_hits_total Spinner requests answered from the cache.\n"
            "# TYPE spinnaroo_cache_hits_total counter\n"
         << "spinnaroo_cache_hits_total " << FCacheHits.load() << '\n'
         << "# HELP spinnaroo_cache_misses_total Spinner requests that had to be made.\n"
            "# TYPE spinnaroo_cache_misses_total counter\n"
         << "spinnaroo_cache_misses_total " << FCacheMisses.load() << '\n'
         << "# HELP spinnaroo_cache_bytes Memory the cached responses take.\n"
            "# TYPE spinnaroo_cache_bytes gauge\n"
         << "spinnaroo_cache_bytes " << CacheBytes << '\n'
         << "# HELP spinnaroo_cache_entries Responses in the cache.\n"
            "# TYPE spinnaroo_cache_entries gauge\n"
         << "spinnaroo_cache_entries " << CacheEntries << '\n'
         << "# HELP spinnaroo_outline_cache_hits_total Frames drawn from an outline kept before.\n"
            "# TYPE spinnaroo_outline_cache_hits_total counter\n"
         << "spinnaroo_outline_cache_hits_total " << Outlines.Hits << '\n'
         << "# HELP spinnaroo_outline_cache_misses_total Frames whose outline was worked out.\n"
            "# TYPE spinnaroo_outline_cache_misses_total counter\n"
         << "spinnaroo_outline_cache_misses_total " << Outlines.Misses << '\n'
         << "# HELP spinnaroo_outline_cache_bytes Memory the kept outlines take.\n"
            "# TYPE spinnaroo_outline_cache_bytes gauge\n"
         << "spinnaroo_outline_cache_bytes " << Outlines.Bytes << '\n'
         << "# HELP spinnaroo_renders_in_flight Spinners being made now.\n"
            "# TYPE spinnaroo_renders_in_flight gauge\n"
         << "spinnaroo_renders_in_flight " << FRendersInFlight.load() << '\n'
         << "# HELP spinnaroo_queue_rejections_total Requests refused with 503 because the render queue was full.\n"
            "# TYPE spinnaroo_queue_rejections_total counter\n"
         << "spinnaroo_queue_rejections_total " << FQueueRejections.load() << '\n';
    return text.str();
}

} // namespace spinnaroo
