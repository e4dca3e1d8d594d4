// Painting one 512 x 512 frame of each pattern family (full circle, 30-degree
// step): clear, then the painter, as the frame builder does for every frame.
#include "designer/SpinnerDesigner.h"
#include "platform/Bitmap.h"

#include <benchmark/benchmark.h>

namespace spinnaroo {
namespace {

constexpr int kSize = 512;
constexpr int kDeg = 30;

// ReadSettings does nothing, so the designer never fills settings itself; BM_PaintFrame hands them
// to PaintPattern directly.
class TPainterBenchDesigner : public TSpinnerDesigner {
protected:
    void ReadSettings() override {}
};

void BM_PaintFrame(benchmark::State& state)
{
    TOrvoGifSettings settings;
    settings.Size = kSize;
    settings.MSec = 75;
    settings.Deg = kDeg;
    settings.Pattern = static_cast<int>(state.range(0));
    settings.Fore = clBlack;
    settings.Back = clWhite;
    settings.TranCol = 0x00010203;
    TPainterBenchDesigner designer;
    TBitmap raster(kSize, kSize);
    // Counted once before the loop from the 30-degree step and the pattern, so the loop times only
    // clearing and painting.
    const int elements = TSpinnerDesigner::ElementCount(kDeg, settings.Pattern);
    for (auto _ : state) {
        raster.Canvas().Brush().SetColor(settings.Back);
        raster.Canvas().Brush().SetStyle(bsSolid);
        raster.Canvas().FillRect(Rect(0, 0, kSize, kSize));
        designer.PaintPattern(raster, settings, -90, elements);
        // Reading back the middle row keeps the painted raster from being optimised away.
        benchmark::DoNotOptimize(raster.ScanLine(kSize / 2));
    }
    // One item per iteration, so items per second is frames per second.
    state.SetItemsProcessed(state.iterations());
    // Any argument other than 0, 2, 4 and 6 is labelled ring, which here is 8.
    state.SetLabel(settings.Pattern == 0   ? "spokes"
                   : settings.Pattern == 2 ? "dots"
                   : settings.Pattern == 4 ? "shrinking dots"
                   : settings.Pattern == 6 ? "arcs"
                                           : "ring");
}
BENCHMARK(BM_PaintFrame)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace spinnaroo
