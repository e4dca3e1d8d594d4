#pragma once
// What the rasteriser's sums are made of, apart from the shapes' inks.
//
// Every value the rasteriser adds into a pixel's running sums is one shape's
// ink times one or two lengths, areas or fractions of the outline, and the
// outline alone decides them. The tape keeps those terms in the order they are
// summed, so replaying it with the shapes' inks repeats the same float
// operations in the same order: the pixels come out the same to the bit,
// whatever the colours. A raster drawn again in other colours skips the
// geometry.
#include "coverage/Ink.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace spinnaroo::coverage {

// Lines sampled across each pixel row where shapes may overlap.
constexpr int kSampledLines = 32;

// (ink of Shape × First) × Second, summed into the accumulator of Cell. A
// negative term has its sign in Second: negating is exact, so the sum is the
// same as negating the ink first.
struct TTerm {
    // In Cell, in a sampled span: the term is summed into the cell's run,
    // which carries on to the pixels right of it.
    static constexpr uint32_t Run = 0x80000000u;

    uint32_t Cell;
    uint32_t Shape; // index in the shape list
    float First;
    float Second;
};

class TCoverageTape {
public:
    // Of a raster `width` pixels wide.
    explicit TCoverageTape(int width) : FWidth(width) {}

    void Clear();
    // Recording, a row at a time, from the top; each cell's terms in the
    // order they are summed. The terms added after BeginRow are the row's
    // exact areas (cells 0 to width + 1): each cell's sum is added on along
    // the row up to the last pixel.
    void BeginRow();
    // The terms added after this measure pixels [left, right) of the row
    // again by sampling (cells 0 to width): each pixel is the running sum of
    // the runs up to it plus its other terms, lengths on kSampledLines lines.
    void BeginSampledSpan(int left, int right);
    void Add(const TTerm& term) { FTerms.push_back(term); }

    // Gives back the room kept for more rows.
    void Compact();
    std::size_t Bytes() const;

private:
    friend class TTapeReplay;

    // A run of terms: a row's exact areas, or a sampled span (Left < Right).
    struct TSegment {
        std::size_t Begin;
        int Left;
        int Right;
    };

    std::size_t SegmentEnd(std::size_t segment) const;

    int FWidth;
    std::vector<TTerm> FTerms;
    std::vector<TSegment> FSegments;     // in the order of their terms
    std::vector<std::size_t> FRowStarts; // each row's first segment, its exact areas
};

// The tape of `shapes` on a width x height raster.
TCoverageTape RecordCoverageTape(const TShapeList& shapes, int width, int height);

// Sums rows of tapes of one width, with room for their cells.
class TTapeReplay {
public:
    explicit TTapeReplay(int width);
    // Row `index` of `tape` summed with `inks` (one for each shape of the list
    // the tape was recorded from) into `pixels` (the width of them).
    void Row(const TCoverageTape& tape, int index, std::span<const TInk> inks,
             std::vector<TCoveragePixel>& pixels);

private:
    // Every cell's terms added up, from zero, in their order; a sampled
    // span's runs into FRuns.
    void SumCells(const TTerm* begin, const TTerm* end, std::span<const TInk> inks, bool sampled);

    std::vector<TInk> FCells;
    std::vector<TInk> FRuns;
};

} // namespace spinnaroo::coverage
