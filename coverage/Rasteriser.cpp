// The coverage rasteriser. Each pixel row is crossed by kSubRows evenly spaced
// lines; on each line every shape's exact horizontal extent is found, the
// shapes are taken from the top one down, and each keeps only what the shapes
// above it left uncovered, so the visible lengths never add up to more than
// the line. A row of pixels adds these lengths up, pixel by pixel.
//
// With n lines per pixel row (32 here), the area a lone shape covers of a
// pixel is off by less than 1/n: each line measures its length across the
// pixel exactly, so only the height is sampled, and the shape's upper and
// lower edges in the pixel together gain or lose less than one line's share.
#include "coverage/Coverage.h"
#include "coverage/ScanShape.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace spinnaroo {

namespace {

using coverage::TScanShape;
using coverage::TSpan;
using coverage::TSpanSet;

constexpr int kSubRows = 32;

// What a unit of visible length adds to a pixel.
struct TInk {
    float Area = 0;
    float Red = 0;
    float Green = 0;
    float Blue = 0;
    float Weight = 0;

    TInk& operator+=(const TInk& other)
    {
        Area += other.Area;
        Red += other.Red;
        Green += other.Green;
        Blue += other.Blue;
        Weight += other.Weight;
        return *this;
    }
    TInk& operator-=(const TInk& other)
    {
        Area -= other.Area;
        Red -= other.Red;
        Green -= other.Green;
        Blue -= other.Blue;
        Weight -= other.Weight;
        return *this;
    }
    TInk operator*(float factor) const
    {
        return {Area * factor, Red * factor, Green * factor, Blue * factor, Weight * factor};
    }
};

struct TPreparedShape {
    TScanShape Scan;
    TInk Ink; // per unit of length on one line
};

// The row's running sums: partial pixels directly, whole-pixel runs as
// differences that one pass at the end of the row adds up.
class TRowAccumulator {
public:
    explicit TRowAccumulator(int width)
        : FPartial(static_cast<size_t>(width) + 1), FRun(static_cast<size_t>(width) + 1)
    {
    }

    void Clear()
    {
        std::fill(FPartial.begin(), FPartial.end(), TInk{});
        std::fill(FRun.begin(), FRun.end(), TInk{});
    }
    // [left, right) within [0, width].
    void Add(double left, double right, const TInk& ink)
    {
        const int first = static_cast<int>(left);
        const int last = static_cast<int>(right);
        if (first == last) {
            FPartial[static_cast<size_t>(first)] += ink * static_cast<float>(right - left);
            return;
        }
        FPartial[static_cast<size_t>(first)] += ink * static_cast<float>(first + 1 - left);
        FPartial[static_cast<size_t>(last)] += ink * static_cast<float>(right - last);
        FRun[static_cast<size_t>(first) + 1] += ink;
        FRun[static_cast<size_t>(last)] -= ink;
    }
    // The sums are lengths on kSubRows lines: whole pixels add up exactly
    // before the one division.
    void Store(TCoverageRaster& raster, int y) const
    {
        constexpr float perLine = 1.0f / kSubRows;
        TInk run;
        for (int x = 0; x < raster.Width(); ++x) {
            run += FRun[static_cast<size_t>(x)];
            const TInk& partial = FPartial[static_cast<size_t>(x)];
            TCoveragePixel& pixel = raster.Pixel(x, y);
            pixel.Area = std::clamp((run.Area + partial.Area) * perLine, 0.0f, 1.0f);
            pixel.Red = std::max((run.Red + partial.Red) * perLine, 0.0f);
            pixel.Green = std::max((run.Green + partial.Green) * perLine, 0.0f);
            pixel.Blue = std::max((run.Blue + partial.Blue) * perLine, 0.0f);
            pixel.Weight = std::max((run.Weight + partial.Weight) * perLine, 0.0f);
        }
    }

private:
    std::vector<TInk> FPartial;
    std::vector<TInk> FRun;
};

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
    for (const TShape& shape : shapes) {
        TScanShape scan(shape);
        if (!scan.HasArea())
            continue;
        const float weight =
            std::isfinite(shape.Weight) ? static_cast<float>(std::clamp(shape.Weight, 0.0, 1.0)) : 0.0f;
        const TInk ink{1.0f, static_cast<float>(GetRValue(shape.Colour)),
                       static_cast<float>(GetGValue(shape.Colour)),
                       static_cast<float>(GetBValue(shape.Colour)), weight};
        prepared.push_back({scan, ink});
    }
    return prepared;
}

} // namespace

TCoverageRaster::TCoverageRaster(int width, int height) : FWidth(width), FHeight(height)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Coverage raster of negative size " + std::to_string(width) + " x " +
                                       std::to_string(height));
    FPixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

TCoverageRaster RasteriseShapes(const TShapeList& shapes, int width, int height)
{
    TCoverageRaster raster(width, height);
    if (width == 0 || height == 0)
        return raster;
    const std::vector<TPreparedShape> prepared = Prepare(shapes);
    TRowAccumulator row(width);
    TCoveredLine line;
    TSpanSet spans;
    coverage::TChords chords;
    std::vector<const TPreparedShape*> active; // top shape first
    for (int y = 0; y < height; ++y) {
        active.clear();
        for (auto shape = prepared.rbegin(); shape != prepared.rend(); ++shape)
            if (shape->Scan.Top() < y + 1 && shape->Scan.Bottom() > y)
                active.push_back(&*shape);
        if (active.empty())
            continue;
        row.Clear();
        for (int k = 0; k < kSubRows; ++k) {
            const double lineY = y + (k + 0.5) / kSubRows;
            line.Clear();
            for (const TPreparedShape* shape : active) {
                shape->Scan.Crossing(lineY, spans, chords);
                for (int i = 0; i < spans.Count; ++i) {
                    const double left = std::max(spans.Spans[i].Left, 0.0);
                    const double right = std::min(spans.Spans[i].Right, static_cast<double>(width));
                    if (left < right)
                        line.Take({left, right},
                                  [&](double from, double to) { row.Add(from, to, shape->Ink); });
                }
                if (line.Covers(0, width))
                    break;
            }
        }
        row.Store(raster, y);
    }
    return raster;
}

} // namespace spinnaroo
