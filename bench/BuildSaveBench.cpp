// Building and saving the largest spinner the window offers: 512 x 512, a
// 30-degree step (12 frames), the continuous ring (pattern 8), transparent,
// with exact and with smooth edges in the same run.
// The whole create command (CreateGif then SaveToStream into memory) is timed,
// beside its painting share alone and giflib encoding the same 12 index frames.
#include "designer/SmoothFrame.h"
#include "designer/SpinnerDesigner.h"
#include "gif/GifImage.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <stdexcept>
#include <vector>

namespace spinnaroo {
namespace {

constexpr int kSize = 512;
constexpr int kDeg = 30;
constexpr int kPattern = 8;

class TBenchDesigner : public TSpinnerDesigner {
public:
    explicit TBenchDesigner(bool smooth = false) : FSmooth(smooth) {}

protected:
    void ReadSettings() override
    {
        gs.Size = kSize;
        gs.MSec = 75;
        gs.Deg = kDeg;
        gs.Pattern = kPattern;
        gs.Fore = clBlack;
        gs.Tran = true;
        gs.Back = clWhite;
        gs.Smooth = FSmooth;
        DrawKeyColour();
    }

private:
    bool FSmooth;
};

void BM_BuildAndSave(benchmark::State& state, bool smooth)
{
    TBenchDesigner designer(smooth);
    int64_t bytes = 0;
    for (auto _ : state) {
        const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
        TMemoryStream out;
        image->SaveToStream(out);
        bytes = out.Size();
        benchmark::DoNotOptimize(out.Memory());
    }
    state.counters["file bytes"] = static_cast<double>(bytes);
}

// Clearing and painting the 12 frames (or painting them smooth), without encoding.
void BM_PaintOnly(benchmark::State& state, bool smooth)
{
    TBenchDesigner designer;
    TOrvoGifSettings settings;
    settings.Size = kSize;
    settings.Deg = kDeg;
    settings.Pattern = kPattern;
    settings.Fore = clBlack;
    settings.Back = clWhite;
    const int elements = TSpinnerDesigner::ElementCount(kDeg, kPattern);
    TBitmap raster(kSize, kSize);
    for (auto _ : state) {
        for (int angle = 0; angle < 360; angle += kDeg) {
            if (smooth) {
                PaintSmoothFrame(raster, settings, angle - 90, elements);
                continue;
            }
            raster.Canvas().Brush().SetColor(clWhite);
            raster.Canvas().FillRect(Rect(0, 0, kSize, kSize));
            designer.PaintPattern(raster, settings, angle - 90, elements);
        }
        benchmark::DoNotOptimize(raster.ScanLine(0));
    }
}

struct TIndexFrame {
    std::vector<uint8_t> Indices; // top row first
    std::vector<GifColorType> Colors; // padded to 256
};

// The built frames as palette indices, which is what giflib encodes.
std::vector<TIndexFrame> BuiltFrames()
{
    TBenchDesigner designer;
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    std::vector<TIndexFrame> frames;
    for (int i = 0; i < image->Count(); ++i) {
        TBitmap& bitmap = image->Frames(i)->Bitmap();
        TIndexFrame frame;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                frame.Indices.push_back(static_cast<uint8_t>(bitmap.RawPixel(x, y)));
        for (TColor color : bitmap.PaletteEntries())
            frame.Colors.push_back({GetRValue(color), GetGValue(color), GetBValue(color)});
        frame.Colors.resize(256);
        frames.push_back(std::move(frame));
    }
    return frames;
}

int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// giflib encoding the same frames, each with its own 256-entry table.
void BM_GiflibEncodeFrames(benchmark::State& state)
{
    std::vector<TIndexFrame> frames = BuiltFrames();
    for (auto _ : state) {
        std::vector<uint8_t> out;
        int error = 0;
        GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
        if (gif == nullptr || EGifPutScreenDesc(gif, kSize, kSize, 8, 0, nullptr) == GIF_ERROR)
            throw std::runtime_error("giflib could not start the file");
        for (TIndexFrame& frame : frames) {
            ColorMapObject* map = GifMakeMapObject(256, frame.Colors.data());
            const bool started = EGifPutImageDesc(gif, 0, 0, kSize, kSize, false, map) != GIF_ERROR;
            GifFreeMapObject(map);
            if (!started || EGifPutLine(gif, frame.Indices.data(), kSize * kSize) == GIF_ERROR)
                throw std::runtime_error("giflib could not encode a frame");
        }
        EGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK_CAPTURE(BM_BuildAndSave, exact, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildAndSave, smooth, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintOnly, exact, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintOnly, smooth, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibEncodeFrames)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace spinnaroo
