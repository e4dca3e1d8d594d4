#include "coverage/CoverageTape.h"

#include "platform/Exceptions.h"

#include <algorithm>

namespace spinnaroo::coverage {

namespace {

// The sums of the sampled lines are lengths on kSampledLines lines: whole
// pixels add up exactly before the one division.
constexpr float kPerLine = 1.0f / kSampledLines;

TInk Value(const TTerm& term, std::span<const TInk> inks)
{
    return inks[term.Shape] * term.First * term.Second;
}

} // namespace

void TCoverageTape::Clear()
{
    FTerms.clear();
    FSpans.clear();
    FRows.clear();
}

uint32_t TCoverageTape::Append(std::span<const TTerm> terms)
{
    if (FTerms.size() + terms.size() > UINT32_MAX)
        throw EInvalidGraphicOperation("Coverage tape too long");
    FTerms.insert(FTerms.end(), terms.begin(), terms.end());
    return static_cast<uint32_t>(FTerms.size());
}

void TCoverageTape::BeginRow(std::span<const TTerm> areas)
{
    const auto begin = static_cast<uint32_t>(FTerms.size());
    const uint32_t end = Append(areas);
    const auto spans = static_cast<uint32_t>(FSpans.size());
    FRows.push_back({begin, end, spans, spans});
}

void TCoverageTape::AddSampledSpan(int left, int right, std::span<const TTerm> partials, std::span<const TTerm> runs)
{
    const auto partialsBegin = static_cast<uint32_t>(FTerms.size());
    const uint32_t runsBegin = Append(partials);
    const uint32_t runsEnd = Append(runs);
    FSpans.push_back({left, right, partialsBegin, runsBegin, runsEnd});
    FRows.back().SpansEnd = static_cast<uint32_t>(FSpans.size());
}

void TCoverageTape::Compact()
{
    FTerms.shrink_to_fit();
    FSpans.shrink_to_fit();
    FRows.shrink_to_fit();
}

std::size_t TCoverageTape::Bytes() const
{
    return sizeof(*this) + FTerms.capacity() * sizeof(TTerm) + FSpans.capacity() * sizeof(TSpanRecord) +
           FRows.capacity() * sizeof(TRowRecord);
}

TTapeReplay::TTapeReplay(int width)
    : FCells(static_cast<size_t>(width) + 2), FRuns(static_cast<size_t>(width) + 1)
{
}

void TTapeReplay::SumCells(const TTerm* begin, const TTerm* end, std::span<const TInk> inks, std::vector<TInk>& cells)
{
    std::fill(cells.begin(), cells.end(), TInk{});
    for (const TTerm* term = begin; term != end; ++term)
        cells[term->Cell] += Value(*term, inks);
}

void TTapeReplay::Row(const TCoverageTape& tape, int index, std::span<const TInk> inks,
                      std::vector<TCoveragePixel>& pixels)
{
    const TCoverageTape::TRowRecord& row = tape.FRows[static_cast<size_t>(index)];
    const TTerm* terms = tape.FTerms.data();
    SumCells(terms + row.AreasBegin, terms + row.AreasEnd, inks, FCells);
    TInk sum;
    for (int x = 0; x < tape.FWidth; ++x) {
        sum += FCells[static_cast<size_t>(x)];
        pixels[static_cast<size_t>(x)] = sum.Pixel(1.0f);
    }
    for (uint32_t s = row.SpansBegin; s < row.SpansEnd; ++s) {
        const TCoverageTape::TSpanRecord& span = tape.FSpans[s];
        SumCells(terms + span.PartialsBegin, terms + span.RunsBegin, inks, FCells);
        SumCells(terms + span.RunsBegin, terms + span.RunsEnd, inks, FRuns);
        TInk running;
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
