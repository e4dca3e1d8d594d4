/*
 * Encodes an RGBA animation as a looping, lossless animated WebP with libwebp. An encoder is made
 * for the canvas size, and each frame is imported into a picture and added at its start time. A
 * final empty add gives the last frame its end, and the assembled bytes go to the stream. Each
 * libwebp failure becomes an EInvalidGraphicOperation, carrying the encoder's error text where
 * there is any.
 */
#include "formats/WebpWriter.h"

#include "platform/Exceptions.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

namespace spinnaroo {

namespace {

// Lets unique_ptr delete the encoder on every exit, the throws from Fail included.
struct TEncoderDeleter {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};
using TEncoder = std::unique_ptr<WebPAnimEncoder, TEncoderDeleter>;

// A WebPPicture initialised on construction and freed on destruction; copying is deleted, since
// both copies would free the same buffers.
struct TPicture : WebPPicture {
    TPicture()
    {
        if (!WebPPictureInit(this))
            throw EInvalidGraphicOperation("WebP encoding: libwebp version mismatch");
    }
    ~TPicture() { WebPPictureFree(this); }
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
};

// Owns the assembled bytes until after the stream write, when WebPDataClear releases them.
struct TWebpData : WebPData {
    TWebpData() { WebPDataInit(this); }
    ~TWebpData() { WebPDataClear(this); }
    TWebpData(const TWebpData&) = delete;
    TWebpData& operator=(const TWebpData&) = delete;
};

[[noreturn]] void Fail(WebPAnimEncoder* encoder)
{
    // A null encoder means WebPAnimEncoderNew itself failed; that, and an empty error text, are
    // reported as out of memory.
    const char* reason = encoder != nullptr ? WebPAnimEncoderGetError(encoder) : nullptr;
    throw EInvalidGraphicOperation(std::string("WebP encoding failed: ") + (reason != nullptr && *reason ? reason : "out of memory"));
}

TEncoder CreateEncoder(const TRgbaAnimation& animation)
{
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        throw EInvalidGraphicOperation("WebP encoding: libwebp version mismatch");
    options.anim_params.loop_count = 0; // for ever
    options.anim_params.bgcolor = 0;     // transparent
    options.allow_mixed = 0;             // every frame lossless
    TEncoder encoder(WebPAnimEncoderNew(animation.Width(), animation.Height(), &options));
    if (!encoder)
        Fail(nullptr);
    return encoder;
}

WebPConfig LosslessConfig(int effort)
{
    // The range is checked before libwebp sees the level, so an effort of 10 throws here.
    if (effort < MinWebpEffort || effort > MaxWebpEffort)
        throw EInvalidGraphicOperation("The WebP effort must be 0 to 9");
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort))
        throw EInvalidGraphicOperation("WebP encoding: libwebp version mismatch");
    return config;
}

void AddFrame(WebPAnimEncoder* encoder, const TRgbaImage& image, int timestamp, const WebPConfig& config)
{
    TPicture picture;
    // The row stride is four bytes a pixel, e.g. 256 bytes for a 64-pixel row.
    picture.use_argb = 1;
    picture.width = image.Width;
    picture.height = image.Height;
    if (!WebPPictureImportRGBA(&picture, image.Pixels.data(), image.Width * 4) ||
        !WebPAnimEncoderAdd(encoder, &picture, timestamp, &config))
        Fail(encoder);
}

} // namespace

void WriteWebp(const TRgbaAnimation& Animation, TStream& Stream, int Effort)
{
    // WebP canvases are at most 16384 pixels wide and high.
    if (Animation.Count() < 1 || Animation.Width() < 1 || Animation.Width() > 16384 || Animation.Height() < 1 ||
        Animation.Height() > 16384)
        throw EInvalidGraphicOperation("An animated WebP needs at least one frame of 1 to 16384 pixels a side");
    const TEncoder encoder = CreateEncoder(Animation);
    const WebPConfig config = LosslessConfig(Effort);
    int timestamp = 0;
    for (int index = 0; index < Animation.Count(); ++index) {
        AddFrame(encoder.get(), Animation.Frame(index), timestamp, config);
        // Timestamps add up: with 40 ms frames the third frame starts at 80.
        timestamp += Animation.FrameMSec();
    }
    // The end time gives the last frame its duration.
    TWebpData data;
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr) || !WebPAnimEncoderAssemble(encoder.get(), &data))
        Fail(encoder.get());
    Stream.WriteBuffer(data.bytes, static_cast<int64_t>(data.size));
}

} // namespace spinnaroo
