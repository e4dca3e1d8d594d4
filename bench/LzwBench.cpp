// LZW throughput of our codec against giflib on three 2048 x 2048 8-bit index
// images: a flat spinner ring, a photo-like gradient with noise, and noise.
// Both decoders read the same data: our encoder's output.
#include "lzw/Lzw.h"
#include "platform/Streams.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace spinnaroo {
namespace {

// Each test image is 2048 × 2048 one-byte indices, 4,194,304 pixels, which SetThroughput counts
// once per iteration.
constexpr int kSide = 2048;

// The values are the benchmark argument, 0 to 2 in this order, passed through state.range(0) and
// cast back.
enum TImageKind { ikRing, ikPhoto, ikNoise };

// Indices top row first.
std::vector<uint8_t> MakeImage(TImageKind kind)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide);
    // A fixed seed makes every call for the same kind give the same image, so each benchmark and
    // both decoders see equal data; only the photo and noise kinds draw from it.
    std::mt19937 random(12345);
    const double centre = kSide / 2.0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t& pixel = pixels[static_cast<size_t>(y) * kSide + x];
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            switch (kind) {
            case ikRing: {
                // Twelve segments fading from index 1 to 12 on background 0.
                const double radius = std::sqrt(dx * dx + dy * dy);
                // Adding π moves atan2's −π…π to 0…2π, so angle / 2π × 12 gives a segment 0 to 11,
                // and % 12 folds the exact 2π case back to 0. A pixel straight right of centre has
                // angle π, segment 6, index 7.
                const double angle = std::atan2(dy, dx) + M_PI;
                // The ring covers radii between 614.4 and 921.6 pixels; the centre and the corners
                // stay index 0.
                pixel = radius > 0.3 * kSide && radius < 0.45 * kSide
                            ? static_cast<uint8_t>(1 + static_cast<int>(angle / (2 * M_PI) * 12) % 12)
                            : 0;
                break;
            }
            case ikPhoto: {
                // Diagonal gradient plus −3…+3 of noise: at (0, 0) the base is the noise alone, at
                // (2047, 2047) it is 4094 × 255 / 4096 = 254 plus noise, so the clamp is needed at
                // both ends.
                const int base = (x + y) * 255 / (2 * kSide) + static_cast<int>(random() % 7) - 3;
                pixel = static_cast<uint8_t>(std::clamp(base, 0, 255));
                break;
            }
            // Keeps the low byte of each 32-bit draw, so every index 0 to 255 occurs and runs are
            // rare.
            case ikNoise: pixel = static_cast<uint8_t>(random()); break;
            }
        }
    return pixels;
}

// Bottom row first, as a device-independent bitmap stores them (8-bit rows need no padding here).
std::vector<uint8_t> ToDibRows(const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> rows(pixels.size());
    // Row y lands at row kSide − 1 − y, so row 0 becomes row 2047.
    for (int y = 0; y < kSide; ++y)
        std::memcpy(&rows[static_cast<size_t>(kSide - 1 - y) * kSide],
                    &pixels[static_cast<size_t>(y) * kSide], kSide);
    return rows;
}

// Width and height 2048 at 8 bits per pixel, the description both our encoder and our decoder
// receive.
BITMAPINFOHEADER Header()
{
    BITMAPINFOHEADER header;
    header.biWidth = kSide;
    header.biHeight = kSide;
    header.biBitCount = 8;
    return header;
}

std::vector<uint8_t> OurImageData(const std::vector<uint8_t>& dibRows)
{
    // Our encoder's output; BM_OurDecode reads it as it is and BM_GiflibDecode reads it wrapped by
    // WrapInGif.
    TMemoryStream data;
    CompressImageData(data, Header(), false, nullptr, dibRows.data());
    return data.Bytes();
}

// The image data in a minimal GIF with a 256-entry global table, for giflib.
std::vector<uint8_t> WrapInGif(const std::vector<uint8_t>& imageData)
{
    // Sizes are written low byte first, so 2048 becomes the bytes 0, 8.
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '7', 'a', kSide & 0xFF, kSide >> 8,
                                kSide & 0xFF, kSide >> 8, 0xF7, 0, 0};
    // The table's 768 bytes (3 × 256) stay zero: only the indices are read back.
    gif.resize(gif.size() + 3 * 256);
    // The image sits at 0, 0 and is as large as the screen; the encoded data follows it at once.
    const uint8_t descriptor[] = {0x2C, 0, 0, 0, 0, kSide & 0xFF, kSide >> 8, kSide & 0xFF,
                                  kSide >> 8, 0};
    gif.insert(gif.end(), std::begin(descriptor), std::end(descriptor));
    gif.insert(gif.end(), imageData.begin(), imageData.end());
    gif.push_back(0x3B);
    return gif;
}

void SetThroughput(benchmark::State& state)
{
    // kIsRate divides the total by the elapsed seconds; each iteration adds 4.194304 megapixels.
    state.counters["MPix/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSide * kSide / 1e6, benchmark::Counter::kIsRate);
}

void BM_OurEncode(benchmark::State& state)
{
    // The image is made and reordered before the timed loop, so only the compression is measured.
    const std::vector<uint8_t> rows = ToDibRows(MakeImage(static_cast<TImageKind>(state.range(0))));
    const BITMAPINFOHEADER header = Header();
    for (auto _ : state) {
        // A new stream each pass, so every compression starts from an empty buffer.
        TMemoryStream data;
        CompressImageData(data, header, false, nullptr, rows.data());
        benchmark::DoNotOptimize(data.Memory());
    }
    SetThroughput(state);
}

int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count)
{
    // UserData is the vector EGifOpen was given; returning count tells giflib every byte was
    // taken.
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

void BM_GiflibEncode(benchmark::State& state)
{
    // giflib takes rows top first, so no bottom-up copy is made here.
    std::vector<uint8_t> pixels = MakeImage(static_cast<TImageKind>(state.range(0)));
    // One 256-entry map, made once outside the timed loop and freed after it.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (auto _ : state) {
        std::vector<uint8_t> out;
        int error = 0;
        GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
        // A failure at any step throws rather than timing a partial file.
        if (!gif || EGifPutScreenDesc(gif, kSide, kSide, 8, 0, map) == GIF_ERROR ||
            EGifPutImageDesc(gif, 0, 0, kSide, kSide, false, nullptr) == GIF_ERROR)
            throw std::runtime_error("giflib could not start the image");
        for (int y = 0; y < kSide; ++y)
            if (EGifPutLine(gif, &pixels[static_cast<size_t>(y) * kSide], kSide) == GIF_ERROR)
                throw std::runtime_error("giflib could not encode a row");
        // Closing flushes the last codes into out and releases the handle.
        EGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(out.data());
    }
    GifFreeMapObject(map);
    SetThroughput(state);
}

void BM_OurDecode(benchmark::State& state)
{
    TMemoryStream data;
    const std::vector<uint8_t> bytes =
        OurImageData(ToDibRows(MakeImage(static_cast<TImageKind>(state.range(0)))));
    // The encoded bytes are written once; each pass rewinds to position 0 and decodes the whole
    // stream.
    data.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    const BITMAPINFOHEADER header = Header();
    // One output buffer reused by every pass keeps allocation out of the timing.
    std::vector<uint8_t> rows(static_cast<size_t>(kSide) * kSide);
    for (auto _ : state) {
        data.SetPosition(0);
        bool damaged = false;
        DecompressImageData(data, header, false, nullptr, damaged, rows.data(), 8, true);
        benchmark::DoNotOptimize(rows.data());
    }
    SetThroughput(state);
}

// Read state for ReadFromVector: the GIF bytes and how many of them giflib has consumed so far.
struct TReadSource {
    const std::vector<uint8_t>* Bytes;
    size_t Position;
};

int ReadFromVector(GifFileType* gif, GifByteType* bytes, int count)
{
    auto* source = static_cast<TReadSource*>(gif->UserData);
    // Copies at most what is left: with 10 bytes left and count 256 it returns 10, and 0 once all
    // are read.
    const size_t n = std::min(static_cast<size_t>(count), source->Bytes->size() - source->Position);
    std::memcpy(bytes, source->Bytes->data() + source->Position, n);
    source->Position += n;
    return static_cast<int>(n);
}

void BM_GiflibDecode(benchmark::State& state)
{
    const std::vector<uint8_t> gifBytes = WrapInGif(
        OurImageData(ToDibRows(MakeImage(static_cast<TImageKind>(state.range(0))))));
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide);
    for (auto _ : state) {
        // A fresh read position per pass, so every decode starts at the GIF header.
        TReadSource source{&gifBytes, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&source, ReadFromVector, &error);
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        // WrapInGif puts the image descriptor straight after the colour table, so the first record
        // must be that descriptor.
        if (!gif || DGifGetRecordType(gif, &record) == GIF_ERROR ||
            record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR)
            throw std::runtime_error("giflib could not open the image");
        // Rows come back top first, the order MakeImage produced.
        for (int y = 0; y < kSide; ++y)
            if (DGifGetLine(gif, &pixels[static_cast<size_t>(y) * kSide], kSide) == GIF_ERROR)
                throw std::runtime_error("giflib could not decode a row");
        DGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(pixels.data());
    }
    SetThroughput(state);
}

void ImageKinds(benchmark::internal::Benchmark* benchmark)
{
    // Registers each benchmark three times, once per TImageKind, reported as image:0, image:1 and
    // image:2 in milliseconds.
    benchmark->ArgName("image")->Arg(ikRing)->Arg(ikPhoto)->Arg(ikNoise)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OurEncode)->Apply(ImageKinds);
BENCHMARK(BM_GiflibEncode)->Apply(ImageKinds);
BENCHMARK(BM_OurDecode)->Apply(ImageKinds);
BENCHMARK(BM_GiflibDecode)->Apply(ImageKinds);

} // namespace
} // namespace spinnaroo
