// Making distinct 64 px smooth rings as the HTTP service does with its cache
// off: a new foreground colour for every spinner, the key colour derived from
// the settings, the whole GIF written to memory. CPU time counts every thread
// of the process, so frames painted side by side are not hidden. The heap is
// set up as the service sets it up.
#include "coverage/CoverageTapeCache.h"
#include "designer/Patterns.h"
#include "designer/SettingsDesigner.h"
#include "formats/SpinnerExport.h"
#include "platform/HeapReuse.h"
#include "platform/Streams.h"

#include <benchmark/benchmark.h>

namespace spinnaroo {
namespace {

void BM_DistinctSmoothRing64(benchmark::State& state)
{
    ReuseHeapForFrames(32 << 20);
    coverage::KeepCoverageTapes(16 << 20);
    TOrvoGifSettings settings = DefaultSettings;
    settings.Size = 64;
    settings.Pattern = FindPattern("ring")->Number;
    settings.Smooth = true;
    uint32_t colour = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        colour = (colour + 0x010305) & 0xFFFFFF;
        settings.Fore = static_cast<TColor>(colour);
        settings.TranCol = DerivedKeyColour(settings);
        TMemoryStream stream;
        SaveSpinnerToStream(settings, ofGif, stream);
        bytes += stream.Size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DistinctSmoothRing64)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
} // namespace spinnaroo
