// Reading GIF files: our reader (parse, then decode every frame into a raster;
// and the parse alone) against giflib's DGifSlurp (parse and decode every
// frame into index rows)
// on the same bytes: libnsgif's waves.gif, a real 186 KB animation, and a
// 1024 x 1024 eight-frame animation written by our own writer.
#include "gif/GifImage.h"
#include "platform/Clipboard.h"
#include "platform/Streams.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace spinnaroo {
namespace {

std::vector<uint8_t> ReadWaves()
{
    // The corpus path is built from this source file's own location, so the test data must stay at
    // that place beside the sources. A missing file stops the run with a runtime_error.
    const std::string source = __FILE__;
    const std::string path = source.substr(0, source.rfind('/')) + "/../tests/data/corpus/libnsgif/waves.gif";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    // Binary mode and the stream-buffer iterators take every byte unchanged, whitespace included.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Eight 1024 x 1024 frames of moving diagonal bands in 200 colours.
std::vector<uint8_t> MakeLargeAnimation()
{
    constexpr int kSide = 1024;
    TGIFImage image;
    for (int frame = 0; frame < 8; ++frame) {
        TBitmap bitmap(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Each band is 8 px wide across the diagonal, and each frame moves the bands 16
                // px, which is two bands. For example, pixel 0,0 has band 0 (RGB 0, 255, 0) in
                // frame 0 and band 2 in frame 1. Blue is band times 7 cut to a byte, so it wraps
                // from band 37 on, while green alone keeps the 200 bands apart.
                const int band = ((x + y + frame * 16) / 8) % 200;
                bitmap.SetPixel(x, y, RGB(uint8_t(band), uint8_t(255 - band), uint8_t(band * 7)));
            }
        image.Frames(image.AddFrame(&bitmap))->SetAnimateInterval(100);
        image.EncodeAllFrames();
    }
    image.SetLooping(true);
    TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

const std::vector<uint8_t>& Input(int which)
{
    // Both inputs are built on the first call and kept, so the file read and the eight-frame build
    // happen once, before any timed loop. Any argument but 0 selects the large animation.
    static const std::vector<uint8_t> waves = ReadWaves();
    static const std::vector<uint8_t> large = MakeLargeAnimation();
    return which == 0 ? waves : large;
}

void OursLoadAndDecodeAll(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Input(static_cast<int>(state.range(0)));
    // The bytes go into the stream once, and each round only rewinds it.
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    for (auto _ : state) {
        stream.SetPosition(0);
        TGIFImage image;
        image.LoadFromStream(stream);
        for (int i = 0; i < image.Count(); ++i)
            benchmark::DoNotOptimize(image.Frames(i)->Bitmap().Width());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// The reader alone: the clipboard import parses without decoding any frame.
void OursParseOnly(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Input(static_cast<int>(state.range(0)));
    auto block = std::make_shared<std::vector<uint8_t>>(4 + bytes.size());
    // The block is a 4-byte length, lowest byte first, followed by the file; a size of 0x12345
    // becomes 45 23 01 00.
    for (int i = 0; i < 4; ++i)
        (*block)[i] = static_cast<uint8_t>(bytes.size() >> (8 * i));
    std::copy(bytes.begin(), bytes.end(), block->begin() + 4);
    // The clipboard is cleared and given the same block before timing, so the rounds measure only
    // LoadFromClipboardFormat.
    Clipboard().Clear();
    Clipboard().SetAsHandle(GifClipboardFormat, block);
    for (auto _ : state) {
        TGIFImage image;
        image.LoadFromClipboardFormat(GifClipboardFormat, block, nullptr);
        benchmark::DoNotOptimize(image.Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

struct TMemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* reader = static_cast<TMemoryReader*>(gif->UserData);
    // Copies no more than what remains after position, so once the input is used up the callback
    // returns fewer bytes, down to 0, instead of reading past the end. With 10 bytes left and
    // count 16, it copies 10.
    const size_t n = std::min<size_t>(static_cast<size_t>(count), reader->bytes->size() - reader->position);
    std::memcpy(buffer, reader->bytes->data() + reader->position, n);
    reader->position += n;
    return static_cast<int>(n);
}

void GiflibSlurp(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh reader starts at position 0 each round, because the previous round moved its
        // cursor to the end.
        TMemoryReader reader{&bytes, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK)
            state.SkipWithError("giflib could not read the input");
        benchmark::DoNotOptimize(gif->ImageCount);
        DGifCloseFile(gif, &error);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// Argument 0: waves.gif; 1: the large animation.
BENCHMARK(OursLoadAndDecodeAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OursParseOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GiflibSlurp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace spinnaroo
