// libFuzzer target: load arbitrary bytes as a GIF, decode every frame, save
// the image and load the result again. Errors of our own (Exception) are
// expected answers to bad input; anything else escaping, a sanitizer report,
// a hang or a runaway allocation is a finding.
#include "gif/GifImage.h"
#include "platform/Clipboard.h"
#include "platform/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace spinnaroo {
namespace {

// Frames up to the decoder's own limit (2^28 pixels) take over a gigabyte and
// seconds each; the fuzzer decodes small frames only, and not too many pixels
// per input, so that it keeps its pace. The limit itself is covered by the
// unit tests.
constexpr int64_t kFuzzFramePixels = int64_t{1} << 16;
constexpr int64_t kFuzzImagePixels = int64_t{1} << 18;

int64_t FramePixels(const TGIFFrame& frame)
{
    const TPoint size = frame.Size();
    return int64_t{size.X} * size.Y;
}

bool SmallEnough(const TGIFFrame& frame) { return FramePixels(frame) <= kFuzzFramePixels; }

bool AllSmallEnough(TGIFImage& image)
{
    int64_t total = 0;
    for (int i = 0; i < image.Count(); ++i) {
        if (!SmallEnough(*image.Frames(i)))
            return false;
        total += FramePixels(*image.Frames(i));
    }
    return total <= kFuzzImagePixels;
}

void DecodeFrames(TGIFImage& image)
{
    int64_t budget = kFuzzImagePixels;
    for (int i = 0; i < image.Count(); ++i) {
        TGIFFrame& frame = *image.Frames(i);
        if (!SmallEnough(frame) || FramePixels(frame) > budget)
            continue;
        budget -= FramePixels(frame);
        try {
            frame.Bitmap();
        } catch (const Exception&) {
        }
    }
}

// The clipboard import reads without decoding the first frame, so the size of
// that frame can be looked at before LoadFromStream decodes it.
void LoadWithoutDecoding(TGIFImage& image, const uint8_t* data, size_t size)
{
    auto block = std::make_shared<std::vector<uint8_t>>(4 + size);
    const uint32_t length = static_cast<uint32_t>(size);
    for (int i = 0; i < 4; ++i)
        (*block)[i] = static_cast<uint8_t>(length >> (8 * i));
    std::copy(data, data + size, block->begin() + 4);
    Clipboard().Clear();
    Clipboard().SetAsHandle(GifClipboardFormat, block);
    image.LoadFromClipboardFormat(GifClipboardFormat, block, nullptr);
}

void LoadFromBytes(TGIFImage& image, const uint8_t* data, size_t size)
{
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    image.LoadFromStream(stream);
}

} // namespace
} // namespace spinnaroo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace spinnaroo;
    TGIFImage image;
    try {
        LoadWithoutDecoding(image, data, size);
    } catch (const Exception&) {
        return 0;
    }
    if (image.Count() > 0 && SmallEnough(*image.Frames(0))) {
        try {
            LoadFromBytes(image, data, size);
        } catch (const Exception&) {
            return 0;
        }
    }
    DecodeFrames(image);
    // Saving measures every frame, which decodes it.
    if (!AllSmallEnough(image))
        return 0;

    TMemoryStream saved;
    try {
        image.SaveToStream(saved);
    } catch (const Exception&) {
        return 0;
    }
    TGIFImage again;
    try {
        LoadWithoutDecoding(again, saved.Memory(), static_cast<size_t>(saved.Size()));
        DecodeFrames(again);
    } catch (const Exception&) {
    }
    return 0;
}
