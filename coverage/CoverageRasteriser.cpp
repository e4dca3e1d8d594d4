// The coverage rasteriser. Each shape's exact area is summed into the pixels
// (SignedAreaRows), which is right wherever shapes do not overlap. Where two shapes
// may overlap, the pixels are measured by sampling instead: each pixel row is
// crossed by kSampledLines evenly spaced lines; on each line every shape's exact
// horizontal extent is found, the shapes are taken from the top one down, and
// each keeps only what the shapes above it left uncovered.
//
// With n lines per pixel row (32 here), the area a lone shape covers of a
// pixel is off by less than 1/n: each line measures its length across the
// pixel exactly, so only the height is sampled, and the shape's upper and
// lower edges in the pixel together gain or lose less than one line's share.
#include "coverage/SignedAreaRows.h"
#include "coverage/Coverage.h"
#include "coverage/CoverageTapeCache.h"
#include "coverage/ScanShape.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace spinnaroo {

namespace {

using coverage::TSignedAreaRows;
using coverage::kSampledLines;
using coverage::TCoverageTape;
using coverage::TTapeReplay;
using coverage::TInk;
using coverage::TTerm;
using coverage::TScanShape;
using coverage::TSpan;
using coverage::TSpanSet;
using coverage::WithinOneTurn;

struct TPreparedShape {
    const TShape* Shape;
    TScanShape Scan;
    uint32_t Index; // in the shape list
};

// A length [left, right) within [0, width] of one sampled line, as terms:
// partial pixels directly, whole-pixel runs as differences that one pass
// along the row adds up.
void AddLength(TCoverageTape& tape, double left, double right, uint32_t shape)
{
    const int first = static_cast<int>(left);
    const int last = static_cast<int>(right);
    const auto cell = [](int x) { return static_cast<uint32_t>(x); };
    if (first == last) {
        tape.Add({cell(first), shape, static_cast<float>(right - left), 1});
        return;
    }
    tape.Add({cell(first), shape, static_cast<float>(first + 1 - left), 1});
    tape.Add({cell(last), shape, static_cast<float>(right - last), 1});
    tape.Add({cell(first + 1) | TTerm::Run, shape, 1, 1});
    tape.Add({cell(last) | TTerm::Run, shape, 1, -1});
}

// The parts of one line already taken by shapes above, left to right, disjoint.
class TCoveredLine {
public:
    void Clear() { FSpans.clear(); }
    bool Covers(double left, double right) const
    {
        return FSpans.size() == 1 && FSpans[0].Left <= left && FSpans[0].Right >= right;
    }
    // Hands the uncovered parts of `span` to `visible`, then takes the span.
    template <typename Visible>
    void Take(TSpan span, Visible&& visible)
    {
        if (FSpans.empty()) {
            visible(span.Left, span.Right);
            FSpans.push_back(span);
            return;
        }
        // The covered spans from `first` to `last` (exclusive) touch the new one.
        size_t first = 0;
        while (first < FSpans.size() && FSpans[first].Right < span.Left)
            ++first;
        size_t last = first;
        double from = span.Left;
        for (; last < FSpans.size() && FSpans[last].Left <= span.Right; ++last) {
            if (FSpans[last].Left > from)
                visible(from, FSpans[last].Left);
            from = std::max(from, FSpans[last].Right);
        }
        if (from < span.Right)
            visible(from, span.Right);
        if (first == last) {
            FSpans.insert(FSpans.begin() + static_cast<std::ptrdiff_t>(first), span);
            return;
        }
        TSpan& merged = FSpans[first];
        merged.Left = std::min(merged.Left, span.Left);
        merged.Right = std::max(FSpans[last - 1].Right, span.Right);
        FSpans.erase(FSpans.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                     FSpans.begin() + static_cast<std::ptrdiff_t>(last));
    }

private:
    std::vector<TSpan> FSpans;
};

std::vector<TPreparedShape> Prepare(const TShapeList& shapes)
{
    std::vector<TPreparedShape> prepared;
    prepared.reserve(shapes.size());
    for (size_t index = 0; index < shapes.size(); ++index) {
        TScanShape scan(shapes[index]);
        if (scan.HasArea())
            prepared.push_back({&shapes[index], scan, static_cast<uint32_t>(index)});
    }
    return prepared;
}

// Shapes that cannot overlap, told apart cheaply: the segments of one ring
// (same centre) that share no radius or no angle, and disks apart.
bool Disjoint(const TShape& a, const TShape& b)
{
    constexpr double kTouching = 1e-9; // degrees: a seam, not an overlap
    const auto* ringA = std::get_if<TRingSegment>(&a.Geometry);
    const auto* ringB = std::get_if<TRingSegment>(&b.Geometry);
    if (ringA && ringB && ringA->Centre.X == ringB->Centre.X && ringA->Centre.Y == ringB->Centre.Y) {
        if (ringA->OuterRadius <= ringB->InnerRadius || ringB->OuterRadius <= ringA->InnerRadius)
            return true;
        if (ringA->SweepDeg >= 360 || ringB->SweepDeg >= 360)
            return false;
        const double gap = WithinOneTurn(ringB->StartDeg - ringA->StartDeg);
        return gap >= ringA->SweepDeg - kTouching && gap + ringB->SweepDeg <= 360 + kTouching;
    }
    const auto* diskA = std::get_if<TDisk>(&a.Geometry);
    const auto* diskB = std::get_if<TDisk>(&b.Geometry);
    if (diskA && diskB)
        return std::hypot(diskA->Centre.X - diskB->Centre.X, diskA->Centre.Y - diskB->Centre.Y) >=
               diskA->Radius + diskB->Radius;
    return false;
}

// Pixels where two shapes may overlap: the rectangles their extents share.
struct TPixelBox {
    int Left, Top, Right, Bottom;
};

std::vector<TPixelBox> OverlapBoxes(const std::vector<TPreparedShape>& shapes, int width, int height)
{
    std::vector<size_t> byLeft(shapes.size());
    for (size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](size_t a, size_t b) { return shapes[a].Scan.Left() < shapes[b].Scan.Left(); });
    std::vector<TPixelBox> boxes;
    for (size_t i = 0; i < byLeft.size(); ++i) {
        const TScanShape& a = shapes[byLeft[i]].Scan;
        for (size_t j = i + 1; j < byLeft.size() && shapes[byLeft[j]].Scan.Left() < a.Right(); ++j) {
            const TScanShape& b = shapes[byLeft[j]].Scan;
            const double left = b.Left();
            const double right = std::min(a.Right(), b.Right());
            const double top = std::max(a.Top(), b.Top());
            const double bottom = std::min(a.Bottom(), b.Bottom());
            if (left >= right || top >= bottom ||
                Disjoint(*shapes[byLeft[i]].Shape, *shapes[byLeft[j]].Shape))
                continue;
            const TPixelBox box{std::max(0, static_cast<int>(std::floor(std::max(left, 0.0)))),
                                std::max(0, static_cast<int>(std::floor(std::max(top, 0.0)))),
                                static_cast<int>(std::ceil(std::min(right, static_cast<double>(width)))),
                                static_cast<int>(std::ceil(std::min(bottom, static_cast<double>(height))))};
            if (box.Left < box.Right && box.Top < box.Bottom)
                boxes.push_back(box);
        }
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const TPixelBox& a, const TPixelBox& b) { return a.Top < b.Top; });
    return boxes;
}

// The spans of one row that the overlap boxes reach, merged, left to right.
class TOverlapRows {
public:
    explicit TOverlapRows(std::vector<TPixelBox> boxes) : FBoxes(std::move(boxes)) {}
    const std::vector<std::pair<int, int>>& Row(int y)
    {
        while (FNext < FBoxes.size() && FBoxes[FNext].Top <= y)
            FActive.push_back(FBoxes[FNext++]);
        std::erase_if(FActive, [y](const TPixelBox& box) { return box.Bottom <= y; });
        FSpans.clear();
        for (const TPixelBox& box : FActive)
            FSpans.emplace_back(box.Left, box.Right);
        std::sort(FSpans.begin(), FSpans.end());
        size_t merged = 0;
        for (const auto& span : FSpans) {
            if (merged > 0 && span.first <= FSpans[merged - 1].second)
                FSpans[merged - 1].second = std::max(FSpans[merged - 1].second, span.second);
            else
                FSpans[merged++] = span;
        }
        FSpans.resize(merged);
        return FSpans;
    }

private:
    std::vector<TPixelBox> FBoxes;
    size_t FNext = 0;
    std::vector<TPixelBox> FActive;
    std::vector<std::pair<int, int>> FSpans;
};

// Measures pixels [left, right) of row y by sampling lines, the shapes taken
// from the top one down.
class TLineSampler {
public:
    explicit TLineSampler(const std::vector<TPreparedShape>& shapes) : FShapes(shapes) {}

    void Sample(int y, int left, int right, TCoverageTape& tape)
    {
        FActive.clear();
        for (auto shape = FShapes.rbegin(); shape != FShapes.rend(); ++shape)
            if (shape->Scan.Top() < y + 1 && shape->Scan.Bottom() > y && shape->Scan.Left() < right &&
                shape->Scan.Right() > left)
                FActive.push_back(&*shape);
        for (int k = 0; k < kSampledLines; ++k) {
            const double lineY = y + (k + 0.5) / kSampledLines;
            FLine.Clear();
            for (const TPreparedShape* shape : FActive) {
                shape->Scan.Crossing(lineY, FSpans, FChords);
                for (int i = 0; i < FSpans.Count; ++i) {
                    const double from = std::max<double>(FSpans.Spans[i].Left, left);
                    const double to = std::min<double>(FSpans.Spans[i].Right, right);
                    if (from < to)
                        FLine.Take({from, to}, [&](double a, double b) { AddLength(tape, a, b, shape->Index); });
                }
                if (FLine.Covers(left, right))
                    break;
            }
        }
    }

private:
    const std::vector<TPreparedShape>& FShapes;
    TCoveredLine FLine;
    TSpanSet FSpans;
    coverage::TChords FChords;
    std::vector<const TPreparedShape*> FActive; // top shape first
};

// The tape of a shape list, recorded a row at a time from the top.
class TTapeRecorder {
public:
    TTapeRecorder(const TShapeList& shapes, int width, int height)
        : FPrepared(Prepare(shapes)), FAreas(width, height), FOverlaps(OverlapBoxes(FPrepared, width, height)),
          FSampler(FPrepared)
    {
        for (const TPreparedShape& shape : FPrepared)
            FAreas.AddShape(*shape.Shape, shape.Index);
    }
    TTapeRecorder(const TTapeRecorder&) = delete;
    TTapeRecorder& operator=(const TTapeRecorder&) = delete;

    void Record(int y, TCoverageTape& tape)
    {
        tape.BeginRow();
        FAreas.Row(y, tape);
        for (const auto& [left, right] : FOverlaps.Row(y)) {
            tape.BeginSampledSpan(left, right);
            FSampler.Sample(y, left, right, tape);
        }
    }

private:
    const std::vector<TPreparedShape> FPrepared;
    TSignedAreaRows FAreas;
    TOverlapRows FOverlaps;
    TLineSampler FSampler;
};

std::vector<TInk> InksOf(const TShapeList& shapes)
{
    std::vector<TInk> inks;
    inks.reserve(shapes.size());
    for (const TShape& shape : shapes)
        inks.push_back(TInk::Of(shape));
    return inks;
}

} // namespace

namespace coverage {

TCoverageTape RecordCoverageTape(const TShapeList& shapes, int width, int height)
{
    TCoverageTape tape(width);
    TTapeRecorder recorder(shapes, width, height);
    for (int y = 0; y < height; ++y)
        recorder.Record(y, tape);
    tape.Compact();
    return tape;
}

} // namespace coverage

TCoverageRaster::TCoverageRaster(int width, int height) : FWidth(width), FHeight(height)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Coverage raster of negative size " + std::to_string(width) + " x " +
                                       std::to_string(height));
    FPixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

void RasteriseRows(const TShapeList& shapes, int width, int height,
                   const std::function<void(int y, const std::vector<TCoveragePixel>& pixels)>& row)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Coverage raster of negative size " + std::to_string(width) + " x " +
                                       std::to_string(height));
    const std::vector<TInk> inks = InksOf(shapes);
    std::vector<TCoveragePixel> pixels(static_cast<size_t>(width));
    TTapeReplay replay(width);
    if (const auto kept = coverage::KeptCoverageTape(shapes, width, height)) {
        for (int y = 0; y < height; ++y) {
            replay.Row(*kept, y, inks, pixels);
            row(y, pixels);
        }
        return;
    }
    // Only the row being drawn is held.
    TTapeRecorder recorder(shapes, width, height);
    TCoverageTape tape(width);
    for (int y = 0; y < height; ++y) {
        tape.Clear();
        recorder.Record(y, tape);
        replay.Row(tape, 0, inks, pixels);
        row(y, pixels);
    }
}

TCoverageRaster RasteriseShapes(const TShapeList& shapes, int width, int height)
{
    TCoverageRaster raster(width, height);
    if (width > 0)
        RasteriseRows(shapes, width, height, [&](int y, const std::vector<TCoveragePixel>& pixels) {
            std::copy(pixels.begin(), pixels.end(), &raster.Pixel(0, y));
        });
    return raster;
}

} // namespace spinnaroo
