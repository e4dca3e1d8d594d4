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
    // order they are summed. The row's exact areas (cells 0 to width + 1):
    // each cell's sum is added on along the row up to the last pixel.
    void BeginRow(std::span<const TTerm> areas);
    // Pixels [left, right) of the last row measured again by sampling (cells
    // 0 to width): each pixel is the running sum of `runs` up to it plus its
    // `partials`, lengths on kSampledLines lines.
    void AddSampledSpan(int left, int right, std::span<const TTerm> partials, std::span<const TTerm> runs);

    // Gives back the room kept for more rows.
    void Compact();
    std::size_t Bytes() const;

private:
    friend class TTapeReplay;

    struct TRowRecord {
        uint32_t AreasBegin;
        uint32_t AreasEnd;
        uint32_t SpansBegin;
        uint32_t SpansEnd;
    };
    struct TSpanRecord {
        int Left;
        int Right;
        uint32_t PartialsBegin;
        uint32_t RunsBegin;
        uint32_t RunsEnd;
    };

    uint32_t Append(std::span<const TTerm> terms);

    int FWidth;
    std::vector<TTerm> FTerms;
    std::vector<TSpanRecord> FSpans;
    std::vector<TRowRecord> FRows;
};

// The tape of `shapes` on a width x height raster.
TCoverageTape RecordCoverageTape(const TShapeList& shapes, int width, int height);

// Sums rows of tapes of one width, with room for their cells.
class TTapeReplay {
public:
    explicit TTapeReplay(int width);
    // Row `index` of `tape` summed with `inks` (one for each shape of the list
    // the tape was recorded from) into `pixels` (the width of them).
    void Row(const TCoverageTape& tape, int index, std::span<const TInk> inks, std::vector<TCoveragePixel>& pixels);

private:
    // Every cell's terms added up, from zero, in their order.
    void SumCells(const TTerm* begin, const TTerm* end, std::span<const TInk> inks, std::vector<TInk>& cells);

    std::vector<TInk> FCells;
    std::vector<TInk> FRuns;
};

} // namespace spinnaroo::coverage
