#include "formats/ApngWriter.h"

#include "formats/PngChunks.h"
#include "formats/PngEncoding.h"
#include "platform/Exceptions.h"
#include "platform/SideBySide.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace spinnaroo {

namespace {

// The frames the layout is chosen from are kept for encoding where they take
// at most this many bytes together; larger animations are made a second time.
constexpr int64_t kKeptFrameBytes = int64_t{64} << 20;

// The chunks of libpng's file for one frame that the animation keeps.
struct TEncodedFrame {
    std::vector<TPngChunk> Header; // IHDR, then PLTE and tRNS where present
    std::vector<uint8_t> ImageData; // every IDAT's data, in order
};

TEncodedFrame EncodeFrame(const TRgbaImage& image, const TPngLayout& layout)
{
    TEncodedFrame frame;
    for (TPngChunk& chunk : ReadPngChunks(EncodePng(image, layout))) {
        if (chunk.Type == "IDAT")
            frame.ImageData.insert(frame.ImageData.end(), chunk.Data.begin(), chunk.Data.end());
        else if (chunk.Type != "IEND")
            frame.Header.push_back(std::move(chunk));
    }
    return frame;
}

// acTL: number of frames, number of plays (0: for ever).
std::vector<uint8_t> AnimationControl(int frameCount)
{
    std::vector<uint8_t> data;
    AppendUInt32(data, static_cast<uint32_t>(frameCount));
    AppendUInt32(data, 0);
    return data;
}

// fcTL: sequence number, the frame's size and offset, its delay as a fraction
// of a second, dispose op NONE and blend op SOURCE: every frame covers the whole
// canvas and replaces it.
std::vector<uint8_t> FrameControl(uint32_t sequence, const TRgbaAnimation& animation)
{
    const int gcd = std::gcd(animation.FrameMSec(), 1000);
    std::vector<uint8_t> data;
    AppendUInt32(data, sequence);
    AppendUInt32(data, static_cast<uint32_t>(animation.Width()));
    AppendUInt32(data, static_cast<uint32_t>(animation.Height()));
    AppendUInt32(data, 0);
    AppendUInt32(data, 0);
    AppendUInt16(data, static_cast<uint16_t>(animation.FrameMSec() / gcd));
    AppendUInt16(data, static_cast<uint16_t>(1000 / gcd));
    data.push_back(0);
    data.push_back(0);
    return data;
}

// fdAT: sequence number, then image data as IDAT would hold it.
std::vector<uint8_t> FrameData(uint32_t sequence, const std::vector<uint8_t>& imageData)
{
    std::vector<uint8_t> data;
    data.reserve(imageData.size() + 4);
    AppendUInt32(data, sequence);
    data.insert(data.end(), imageData.begin(), imageData.end());
    return data;
}

} // namespace

void WriteApng(const TRgbaAnimation& Animation, TStream& Stream)
{
    if (Animation.Count() < 1 || Animation.FrameMSec() < 1 || Animation.FrameMSec() > 65535)
        throw EInvalidGraphicOperation("An animated PNG needs at least one frame and a frame time of 1 to 65535 ms");
    const int count = Animation.Count();
    const bool keepFrames = int64_t{count} * Animation.Width() * Animation.Height() * 4 <= kKeptFrameBytes;
    // Frames are made and looked at side by side.
    std::vector<TRgbaImage> kept(keepFrames ? static_cast<size_t>(count) : 0);
    std::vector<TFrameColours> colours(static_cast<size_t>(count));
    ForEachSideBySide(count, [&](int index) {
        TRgbaImage frame = Animation.Frame(index);
        colours[static_cast<size_t>(index)] = ColoursOfFrame(frame);
        if (keepFrames)
            kept[static_cast<size_t>(index)] = std::move(frame);
    });
    const TPngLayout layout = ChoosePngLayout(colours);
    WritePngSignature(Stream);
    uint32_t sequence = 0;
    // Frames are compressed side by side, all at once when kept, else one per
    // core at a time, made again; they are written in order.
    const int together = keepFrames ? count : std::min(CoresToUse(), count);
    std::vector<TEncodedFrame> batch(static_cast<size_t>(together));
    for (int index = 0; index < count; ++index) {
        const int first = index / together * together;
        if (index == first)
            ForEachSideBySide(std::min(together, count - first), [&](int i) {
                const auto made = static_cast<size_t>(first + i);
                batch[static_cast<size_t>(i)] =
                    EncodeFrame(keepFrames ? std::exchange(kept[made], {}) : Animation.Frame(first + i), layout);
            });
        const TEncodedFrame encoded = std::move(batch[static_cast<size_t>(index - first)]);
        if (index == 0) {
            // acTL goes before the first image data; IHDR stays first.
            WritePngChunk(Stream, "IHDR", encoded.Header.front().Data);
            WritePngChunk(Stream, "acTL", AnimationControl(count));
            for (size_t i = 1; i < encoded.Header.size(); ++i)
                WritePngChunk(Stream, encoded.Header[i].Type.c_str(), encoded.Header[i].Data);
        }
        WritePngChunk(Stream, "fcTL", FrameControl(sequence++, Animation));
        // The first frame is also the default image shown where animation is not supported.
        if (index == 0)
            WritePngChunk(Stream, "IDAT", encoded.ImageData);
        else
            WritePngChunk(Stream, "fdAT", FrameData(sequence++, encoded.ImageData));
    }
    WritePngChunk(Stream, "IEND", {});
}

} // namespace spinnaroo
