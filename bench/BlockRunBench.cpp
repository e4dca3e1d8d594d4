// Reading runs of many small extension blocks: the cost must grow with the
// number of blocks, not with its square. Two shapes, each at several lengths,
// with Google Benchmark's complexity fit over the lengths:
// - one 1 x 1 image followed by N empty comment blocks;
// - N graphic control blocks followed by one plain-text block, which drops them.
#include "gif/GifImage.h"
#include "platform/Streams.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace spinnaroo {
namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kHeader = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
const Bytes kImage = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00};
const Bytes kEmptyComment = {0x21, 0xFE, 0x00};
const Bytes kGraphicControl = {0x21, 0xF9, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00};
const Bytes kPlainText = {0x21, 0x01, 0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};
const Bytes kTrailer = {0x3B};

void Append(Bytes& file, const Bytes& block, int64_t times = 1)
{
    for (int64_t i = 0; i < times; ++i)
        file.insert(file.end(), block.begin(), block.end());
}

void ReadFile(benchmark::State& state, const Bytes& file)
{
    for (auto _ : state) {
        TMemoryStream stream;
        stream.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
        stream.SetPosition(0);
        TGIFImage image;
        image.LoadFromStream(stream);
        benchmark::DoNotOptimize(image.Count());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

void BM_CommentsAfterTheImage(benchmark::State& state)
{
    Bytes file = kHeader;
    Append(file, kImage);
    Append(file, kEmptyComment, state.range(0));
    Append(file, kTrailer);
    ReadFile(state, file);
}

void BM_GraphicControlsBeforePlainText(benchmark::State& state)
{
    Bytes file = kHeader;
    Append(file, kGraphicControl, state.range(0));
    Append(file, kPlainText);
    Append(file, kImage);
    Append(file, kTrailer);
    ReadFile(state, file);
}

BENCHMARK(BM_CommentsAfterTheImage)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicControlsBeforePlainText)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace spinnaroo
