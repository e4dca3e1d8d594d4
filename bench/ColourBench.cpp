// Colour reduction of 2048 x 2048 true-colour frames: a spinner-like frame
// (a key colour and a dozen ramp colours) and a photo-like one (smooth
// gradients with noise, far more than 2049 colours, so popularity coarsens).
// Each method is timed alone on the 24-bit snapshot and through the whole
// BitmapToMemoryStream call.
#include "colour/ColorReduction.h"
#include "colour/Reducers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace spinnaroo {
namespace {

// Frames are 2048 x 2048, so each has 4,194,304 pixels, which is the item count both runners
// report for each round.
constexpr int kSize = 2048;

// Draws a ring between radii 614.4 and 921.6 px (0.3 and 0.45 of the side), split into 12 spokes,
// and gives every other pixel the key colour. atan2 plus pi spans 0 to 2 pi, so the spoke value
// runs from 0 to 12, and the modulo folds 12 back to 0. The levels therefore run from 255 at spoke
// 0 down to 35 at spoke 11, which makes 13 colours in all.
TColor SpinnerPixel(int x, int y)
{
    const double dx = x - kSize / 2.0;
    const double dy = y - kSize / 2.0;
    const double radius = std::sqrt(dx * dx + dy * dy);
    if (radius < kSize * 0.3 || radius > kSize * 0.45)
        return RGB(0x3A, 0x7F, 0x15); // the transparent key colour
    const int spoke = static_cast<int>((std::atan2(dy, dx) + M_PI) / (2 * M_PI) * 12) % 12;
    const auto level = static_cast<uint8_t>(255 - spoke * 20);
    return RGB(level, level, 255);
}

TColor PhotoPixel(int x, int y)
{
    const uint32_t noise = (static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u) * 2654435761u;
    // The top five bits of the hashed product give 0 to 31, so n lies from -16 to 15 and nudges
    // each channel a little per pixel.
    const int n = static_cast<int>(noise >> 27) - 16;
    const auto clampByte = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    // Red climbs with x and green with y, one step per 8 px (0 to 255 over 2048 px), and blue
    // follows a sine from 28 to 228 along the diagonals. The noise can push a channel outside 0 to
    // 255, and clampByte cuts it back.
    return RGB(clampByte(x / 8 + n), clampByte(y / 8 + n / 2),
               clampByte(static_cast<int>(128 + 100 * std::sin((x + y) / 300.0)) + n));
}

// Paints the frame once, pixel by pixel, into the caller's cache and returns that same bitmap on
// every later call. The slow painting therefore happens on first use, before any timed loop.
TBitmap& Frame(const std::function<TColor(int, int)>& pixel, std::unique_ptr<TBitmap>& cache)
{
    if (!cache) {
        cache = std::make_unique<TBitmap>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                cache->SetPixel(x, y, pixel(x, y));
    }
    return *cache;
}

TBitmap& SpinnerFrame()
{
    // This is static so that every benchmark on this frame shares one painted bitmap.
    static std::unique_ptr<TBitmap> frame;
    return Frame(SpinnerPixel, frame);
}

TBitmap& PhotoFrame()
{
    static std::unique_ptr<TBitmap> frame;
    return Frame(PhotoPixel, frame);
}

// The frame's 24-bit snapshot: header and rows, as the reducers receive them.
struct TSnapshot {
    BITMAPINFOHEADER Header;
    std::vector<uint8_t> Rows;
};

TSnapshot SnapshotOf(TBitmap& bitmap)
{
    const auto stream = BitmapToMemoryStream(bitmap, pf24bit, crPopularity);
    TSnapshot snapshot;
    // The info header sits right after the file header, and the rows are taken as everything after
    // the 54 bytes of both headers.
    std::memcpy(&snapshot.Header, stream->Memory() + sizeof(BITMAPFILEHEADER), sizeof(BITMAPINFOHEADER));
    snapshot.Rows.assign(stream->Memory() + 54, stream->Memory() + stream->Size());
    return snapshot;
}

using TReducer = void (*)(const BITMAPINFOHEADER&, RGBQUAD*, uint8_t*);

void Popularity(const BITMAPINFOHEADER& h, RGBQUAD* colors, uint8_t* rows)
{
    // The rows serve as both source and destination, so the reduction happens in place.
    ReduceByPopularity(h, colors, rows, 256, rows);
}
void MedianCut(const BITMAPINFOHEADER& h, RGBQUAD* colors, uint8_t* rows)
{
    // count starts at 256, the size of the colour table passed in.
    int count = 256;
    QuantizeMedianCut(h, rows, rows, colors, count);
}
void Uniform784(const BITMAPINFOHEADER& h, RGBQUAD* colors, uint8_t* rows) { ReduceUniform784(h, colors, rows, rows); }
void Uniform666(const BITMAPINFOHEADER& h, RGBQUAD* colors, uint8_t* rows) { ReduceUniform666(h, colors, rows, rows); }

// The reducer alone, in place on a fresh copy of the snapshot each round.
void RunReducer(benchmark::State& state, TBitmap& frame, TReducer reduce)
{
    const TSnapshot snapshot = SnapshotOf(frame);
    std::vector<uint8_t> rows(snapshot.Rows.size());
    RGBQUAD colors[256];
    for (auto _ : state) {
        // The reducer overwrites the rows, so each round restores the 24-bit copy with the clock
        // stopped. Otherwise later rounds would reduce data that was already reduced, and the
        // copying would be timed.
        state.PauseTiming();
        rows = snapshot.Rows;
        state.ResumeTiming();
        reduce(snapshot.Header, colors, rows.data());
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

// The whole call: snapshot, reduction and the file image in a stream.
void RunWholeCall(benchmark::State& state, TBitmap& frame, TColorReduction method)
{
    for (auto _ : state) {
        auto stream = BitmapToMemoryStream(frame, pf8bit, method);
        benchmark::DoNotOptimize(stream->Memory());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

// The spinner frame is measured only with popularity; the photo frame is measured with all four
// reducers.
void BM_PopularitySpinner(benchmark::State& state) { RunReducer(state, SpinnerFrame(), Popularity); }
void BM_PopularityPhoto(benchmark::State& state) { RunReducer(state, PhotoFrame(), Popularity); }
void BM_MedianCutPhoto(benchmark::State& state) { RunReducer(state, PhotoFrame(), MedianCut); }
void BM_Uniform784Photo(benchmark::State& state) { RunReducer(state, PhotoFrame(), Uniform784); }
void BM_Uniform666Photo(benchmark::State& state) { RunReducer(state, PhotoFrame(), Uniform666); }
void BM_BitmapToMemoryStreamPopularitySpinner(benchmark::State& state) { RunWholeCall(state, SpinnerFrame(), crPopularity); }
void BM_BitmapToMemoryStreamPopularityPhoto(benchmark::State& state) { RunWholeCall(state, PhotoFrame(), crPopularity); }
void BM_BitmapToMemoryStreamMedianCutPhoto(benchmark::State& state) { RunWholeCall(state, PhotoFrame(), crMedianCut); }

BENCHMARK(BM_PopularitySpinner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopularityPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MedianCutPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uniform784Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uniform666Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapToMemoryStreamPopularitySpinner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapToMemoryStreamPopularityPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapToMemoryStreamMedianCutPhoto)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace spinnaroo
