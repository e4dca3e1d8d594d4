#pragma once
// Tapes of shape lists drawn before, kept by the shapes' outlines and the
// raster's size: a service drawing the same designs in many colours draws
// each outline once. Nothing is kept unless asked for.
#include "coverage/CoverageTape.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace spinnaroo::coverage {

// Rasters of more pixels than this are never kept: their tapes are large and
// seldom drawn twice.
constexpr long kLargestKeptRaster = 256 * 256;

// Keeps tapes up to `bytes` together, the least recently used given up first;
// 0 (the default) keeps none and gives up those kept.
void KeepCoverageTapes(std::size_t bytes);

// The tape of `shapes` on a width x height raster, kept from before or
// recorded and kept now; null where tapes are not kept or the raster is larger
// than kLargestKeptRaster.
std::shared_ptr<const TCoverageTape> KeptCoverageTape(const TShapeList& shapes, int width, int height);

// How the kept tapes have served so far.
struct TCoverageTapeFigures {
    uint64_t Hits = 0;     // rasters drawn from a tape kept before
    uint64_t Misses = 0;   // rasters whose tape was recorded then
    std::size_t Bytes = 0; // the tapes kept now
};

TCoverageTapeFigures CoverageTapeFigures();

} // namespace spinnaroo::coverage
