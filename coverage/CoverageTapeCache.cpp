/*
 * Holds recorded tapes in one process-wide cache, least recently used given up first, keyed by the
 * raster size and each shape's outline bits. KeptCoverageTape first checks the raster size and
 * whether caching is on, then builds the key. It returns a kept tape, or records one and offers it
 * to the cache. TTapeCache guards its recency list, index, byte total and figures with one mutex.
 * Tapes are shared pointers, so a tape given up by the cache stays alive while a caller replays
 * it.
 */
#include "coverage/CoverageTapeCache.h"

#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace spinnaroo::coverage {

namespace {

template <typename T>
void AppendBits(std::string& key, T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void AppendPoint(std::string& key, const TPointF& point)
{
    AppendBits(key, point.X);
    AppendBits(key, point.Y);
}

// Everything a tape depends on: the raster's size and each shape's outline,
// to the bit. Colours and weights are left out: they are the inks.
std::string OutlineKey(const TShapeList& shapes, int width, int height)
{
    std::string key;
    key.reserve(8 + shapes.size() * 64);
    AppendBits(key, width);
    AppendBits(key, height);
    for (const TShape& shape : shapes) {
        // The variant's index keeps shapes of different kinds with equal numbers apart. Any
        // alternative other than these three makes std::get throw std::bad_variant_access.
        key.push_back(static_cast<char>(shape.Geometry.index()));
        if (const auto* band = std::get_if<TBand>(&shape.Geometry)) {
            AppendPoint(key, band->From);
            AppendPoint(key, band->To);
            AppendBits(key, band->Width);
            key.push_back(band->RoundEnds ? 1 : 0);
        } else if (const auto* disk = std::get_if<TDisk>(&shape.Geometry)) {
            AppendPoint(key, disk->Centre);
            AppendBits(key, disk->Radius);
        } else {
            const auto& ring = std::get<TRingSegment>(shape.Geometry);
            AppendPoint(key, ring.Centre);
            AppendBits(key, ring.InnerRadius);
            AppendBits(key, ring.OuterRadius);
            AppendBits(key, ring.StartDeg);
            AppendBits(key, ring.SweepDeg);
            key.push_back(ring.RoundEnds ? 1 : 0);
        }
    }
    return key;
}

class TTapeCache {
public:
    void Limit(std::size_t bytes)
    {
        std::lock_guard lock(FMutex);
        FLimit = bytes;
        Trim();
    }
    bool Keeps()
    {
        std::lock_guard lock(FMutex);
        return FLimit > 0;
    }
    std::shared_ptr<const TCoverageTape> Find(const std::string& key)
    {
        std::lock_guard lock(FMutex);
        const auto found = FIndex.find(key);
        if (found == FIndex.end()) {
            ++FFigures.Misses;
            return nullptr;
        }
        ++FFigures.Hits;
        // splice moves the entry to the front without invalidating list iterators, so the index
        // stays right.
        FEntries.splice(FEntries.begin(), FEntries, found->second);
        return found->second->Tape;
    }
    TCoverageTapeFigures Figures()
    {
        std::lock_guard lock(FMutex);
        TCoverageTapeFigures figures = FFigures;
        figures.Bytes = FBytes;
        return figures;
    }
    void Keep(std::string key, std::shared_ptr<const TCoverageTape> tape)
    {
        // The key is counted twice, once in the entry and once in the index.
        const std::size_t bytes = tape->Bytes() + 2 * key.size();
        std::lock_guard lock(FMutex);
        // A tape larger than the whole limit is not kept, so with a limit of 0 nothing is. If the
        // key is already there, for example because two threads recorded the same tape, the first
        // one stays.
        if (bytes > FLimit || FIndex.contains(key))
            return;
        FEntries.push_front({key, std::move(tape), bytes});
        FIndex.emplace(std::move(key), FEntries.begin());
        FBytes += bytes;
        Trim();
    }

private:
    struct TEntry {
        std::string Key;
        std::shared_ptr<const TCoverageTape> Tape;
        std::size_t Bytes;
    };

    void Trim()
    {
        // Entries go from the back, the least recently used, until the total fits.
        while (FBytes > FLimit && !FEntries.empty()) {
            FBytes -= FEntries.back().Bytes;
            FIndex.erase(FEntries.back().Key);
            FEntries.pop_back();
        }
    }

    std::mutex FMutex;
    TCoverageTapeFigures FFigures;
    std::size_t FLimit = 0;
    std::size_t FBytes = 0;
    std::list<TEntry> FEntries; // most recently used first
    std::unordered_map<std::string, std::list<TEntry>::iterator> FIndex;
};

TTapeCache& Cache()
{
    static TTapeCache cache;
    return cache;
}

} // namespace

TCoverageTapeFigures CoverageTapeFigures() { return Cache().Figures(); }

void KeepCoverageTapes(std::size_t bytes) { Cache().Limit(bytes); }

std::shared_ptr<const TCoverageTape> KeptCoverageTape(const TShapeList& shapes, int width, int height)
{
    // The size is multiplied as long: 256 × 256 = 65536 pixels is still kept, and 257 × 256 is
    // not.
    if (static_cast<long>(width) * height > kLargestKeptRaster || !Cache().Keeps())
        return nullptr;
    std::string key = OutlineKey(shapes, width, height);
    if (auto kept = Cache().Find(key))
        return kept;
    // Recording happens outside the cache's lock, so other rasters are not held up meanwhile.
    auto tape = std::make_shared<const TCoverageTape>(RecordCoverageTape(shapes, width, height));
    Cache().Keep(std::move(key), tape);
    return tape;
}

} // namespace spinnaroo::coverage
