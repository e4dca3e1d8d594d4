/*
 * Records the rasteriser's terms and replays them with the shapes' inks into pixels. Each row of a
 * tape is a run of segments: first the exact-area segment opened by BeginRow, then any sampled
 * spans opened by BeginSampledSpan. FRowStarts points at each row's first segment, so a span must
 * be begun only after its row. TTapeReplay::Row sums the exact segment and adds it up along the
 * row. Each sampled span then replaces pixels [Left, Right) with its own sums, scaled by kPerLine.
 */
#include "coverage/CoverageTape.h"

#include <algorithm>

namespace spinnaroo::coverage {

namespace {

// The sums of the sampled lines are lengths on kSampledLines lines: whole
// pixels add up exactly before the one division.
constexpr float kPerLine = 1.0f / kSampledLines;

TInk Value(const TTerm& term, std::span<const TInk> inks)
{
    // The product is taken as (ink × First) × Second, the order TTerm describes; another grouping
    // could round differently and break the bit-for-bit match.
    return inks[term.Shape] * term.First * term.Second;
}

} // namespace

void TCoverageTape::Clear()
{
    FTerms.clear();
    FSegments.clear();
    FRowStarts.clear();
}

void TCoverageTape::BeginRow()
{
    // The exact-area segment gets Left = Right = 0, so only sampled spans have Left < Right.
    FRowStarts.push_back(FSegments.size());
    FSegments.push_back({FTerms.size(), 0, 0});
}

void TCoverageTape::BeginSampledSpan(int left, int right)
{
    FSegments.push_back({FTerms.size(), left, right});
}

std::size_t TCoverageTape::SegmentEnd(std::size_t segment) const
{
    // A segment ends where the next one begins, and the last one ends with the terms.
    return segment + 1 < FSegments.size() ? FSegments[segment + 1].Begin : FTerms.size();
}

void TCoverageTape::Compact()
{
    FTerms.shrink_to_fit();
    FSegments.shrink_to_fit();
    FRowStarts.shrink_to_fit();
}

std::size_t TCoverageTape::Bytes() const
{
    // Capacities are counted rather than sizes, so calling Compact first makes this the memory
    // actually held.
    return sizeof(*this) + FTerms.capacity() * sizeof(TTerm) + FSegments.capacity() * sizeof(TSegment) +
           FRowStarts.capacity() * sizeof(std::size_t);
}

// Exact-area terms reach cells 0 to width + 1 and run terms cells 0 to width, hence the two sizes.
TTapeReplay::TTapeReplay(int width)
    : FCells(static_cast<size_t>(width) + 2), FRuns(static_cast<size_t>(width) + 1)
{
}

void TTapeReplay::SumCells(const TTerm* begin, const TTerm* end, std::span<const TInk> inks, bool sampled)
{
    std::fill(FCells.begin(), FCells.end(), TInk{});
    if (sampled)
        std::fill(FRuns.begin(), FRuns.end(), TInk{});
    for (const TTerm* term = begin; term != end; ++term) {
        // The Run bit picks the run accumulator and is masked off to give the cell.
        TInk& cell = (term->Cell & TTerm::Run) != 0 ? FRuns[term->Cell & ~TTerm::Run] : FCells[term->Cell];
        cell += Value(*term, inks);
    }
}

void TTapeReplay::Row(const TCoverageTape& tape, int index, std::span<const TInk> inks,
                      std::vector<TCoveragePixel>& pixels)
{
    const auto row = static_cast<size_t>(index);
    const size_t first = tape.FRowStarts[row];
    const size_t last = row + 1 < tape.FRowStarts.size() ? tape.FRowStarts[row + 1] : tape.FSegments.size();
    const TTerm* terms = tape.FTerms.data();
    // The exact areas are already fractions of a pixel: a prefix sum over the cells with scale 1
    // gives every pixel.
    SumCells(terms + tape.FSegments[first].Begin, terms + tape.SegmentEnd(first), inks, false);
    TInk sum;
    for (int x = 0; x < tape.FWidth; ++x) {
        sum += FCells[static_cast<size_t>(x)];
        pixels[static_cast<size_t>(x)] = sum.Pixel(1.0f);
    }
    for (size_t segment = first + 1; segment < last; ++segment) {
        const TCoverageTape::TSegment& span = tape.FSegments[segment];
        SumCells(terms + span.Begin, terms + tape.SegmentEnd(segment), inks, true);
        TInk running;
        // Runs left of span.Left still carry into the span. For example, a line over [2.25, 4.5)
        // gives cell 2 0.75, cell 4 0.5, run +1 at 3 and −1 at 4, so pixel 3 sums to 1 and pixel 4
        // to 0.5.
        for (int x = 0; x < span.Right; ++x) {
            running += FRuns[static_cast<size_t>(x)];
            if (x >= span.Left) {
                TInk pixel = running;
                pixel += FCells[static_cast<size_t>(x)];
                pixels[static_cast<size_t>(x)] = pixel.Pixel(kPerLine);
            }
        }
    }
}

} // namespace spinnaroo::coverage
