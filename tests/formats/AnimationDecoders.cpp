/*
 * Independent decoders turn written PNG, APNG and WebP bytes into a TDecodedAnimation of full RGBA
 * canvases with their delays and loop count. For APNG, ReadChunks splits the file and checks each
 * CRC. The frame sequence is then checked, and each frame's data is rebuilt into a still PNG from
 * the copied header chunks and decoded by libpng's simplified reader. WebP goes through libwebp's
 * animation decoder. Problems are reported through gtest failures rather than exceptions, and the
 * part decoded so far is returned.
 */
#include "AnimationDecoders.h"

#include <gtest/gtest.h>
#include <png.h>
#include <webp/demux.h>
#include <zlib.h>

#include <cstring>

namespace spinnaroo::test {

uint32_t BigEndian32(const uint8_t* bytes)
{
    // Most significant byte first: {0, 0, 1, 2} gives 258. The caller must make sure four bytes
    // are readable.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

uint16_t BigEndian16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

std::vector<TRawChunk> ReadChunks(const std::vector<uint8_t>& png)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<TRawChunk> chunks;
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) {
        ADD_FAILURE() << "no PNG signature";
        return chunks;
    }
    size_t at = 8;
    // Each chunk costs 12 bytes besides its data: the length, the type and the CRC. The loop runs
    // while at least an empty chunk still fits.
    while (at + 12 <= png.size()) {
        const uint32_t length = BigEndian32(&png[at]);
        if (at + 12 + length > png.size()) {
            ADD_FAILURE() << "chunk past the end at " << at;
            return chunks;
        }
        const uint8_t* type = &png[at + 4];
        // The CRC covers the type and the data but not the length, so it is computed from the type
        // on.
        const uLong crc = crc32(crc32(0, type, 4), type + 4, length);
        EXPECT_EQ(BigEndian32(type + 4 + length), crc) << "CRC of chunk at " << at;
        chunks.push_back({std::string(type, type + 4), std::vector<uint8_t>(type + 4, type + 4 + length)});
        at += 12 + length;
    }
    // A tail shorter than 12 bytes ends the loop without being read, so it is flagged here.
    EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
    return chunks;
}

namespace {

// The length goes in big-endian first, then the type and data. The CRC is taken from `start`,
// which is the type, over everything appended after it.
void AppendChunk(std::vector<uint8_t>& png, const std::string& type, const uint8_t* data, size_t length)
{
    for (const int shift : {24, 16, 8, 0})
        png.push_back(static_cast<uint8_t>(length >> shift));
    const size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    // IEND is appended with null data and zero length, so nothing is copied from the pointer in
    // that case.
    if (length > 0)
        png.insert(png.end(), data, data + length);
    const uLong crc = crc32(0, &png[start], static_cast<uInt>(png.size() - start));
    for (const int shift : {24, 16, 8, 0})
        png.push_back(static_cast<uint8_t>(crc >> shift));
}

std::vector<uint8_t> DecodeStill(const std::vector<uint8_t>& png, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        ADD_FAILURE() << "libpng: " << image.message;
        return {};
    }
    // Asking for RGBA makes libpng convert any stored colour type to 8-bit straight RGBA, so
    // frames compare byte for byte.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows are packed one after another, width * 4 bytes each.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng: " << image.message;
        return {};
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

} // namespace

// A still has one frame and no delays, and its LoopCount stays -1.
TDecodedAnimation DecodePng(const std::vector<uint8_t>& png)
{
    TDecodedAnimation still;
    still.Frames.push_back(DecodeStill(png, still.Width, still.Height));
    return still;
}

TDecodedAnimation DecodeApng(const std::vector<uint8_t>& png)
{
    TDecodedAnimation animation;
    const std::vector<TRawChunk> chunks = ReadChunks(png);
    if (chunks.empty() || chunks.front().Type != "IHDR" || chunks.back().Type != "IEND") {
        ADD_FAILURE() << "IHDR first and IEND last expected";
        return animation;
    }
    // Each frame is rebuilt as a still PNG: the header chunks, its data as IDAT, IEND.
    std::vector<uint8_t> header(png.begin(), png.begin() + 8);
    // fcTL and fdAT share one sequence that counts from 0 with no gaps.
    uint32_t expectedSequence = 0;
    // The count stays -1 when there is no acTL, so the final count check fails.
    int declaredFrames = -1;
    bool seenImageData = false;
    std::vector<uint8_t> frameData;
    bool frameOpen = false;
    const auto finishFrame = [&] {
        if (!frameOpen)
            return;
        std::vector<uint8_t> still = header;
        AppendChunk(still, "IDAT", frameData.data(), frameData.size());
        AppendChunk(still, "IEND", nullptr, 0);
        int width = 0;
        int height = 0;
        // The rebuilt still's own size is discarded, because the animation's size comes from IHDR.
        animation.Frames.push_back(DecodeStill(still, width, height));
        frameData.clear();
        frameOpen = false;
    };
    for (const TRawChunk& chunk : chunks) {
        // These are the only header chunks copied into each rebuilt frame. Other chunk types are
        // skipped.
        if (chunk.Type == "IHDR" || chunk.Type == "PLTE" || chunk.Type == "tRNS") {
            EXPECT_FALSE(seenImageData) << chunk.Type << " after image data";
            AppendChunk(header, chunk.Type, chunk.Data.data(), chunk.Data.size());
            if (chunk.Type == "IHDR") {
                animation.Width = static_cast<int>(BigEndian32(&chunk.Data[0]));
                animation.Height = static_cast<int>(BigEndian32(&chunk.Data[4]));
            }
        } else if (chunk.Type == "acTL") {
            EXPECT_FALSE(seenImageData) << "acTL after image data";
            declaredFrames = static_cast<int>(BigEndian32(&chunk.Data[0]));
            animation.LoopCount = static_cast<int>(BigEndian32(&chunk.Data[4]));
        } else if (chunk.Type == "fcTL") {
            finishFrame();
            // The fields are the sequence number, the width, the height, the x and y offsets, and
            // the delay numerator and denominator. Only full-canvas frames at offset 0 pass.
            EXPECT_EQ(BigEndian32(&chunk.Data[0]), expectedSequence++);
            EXPECT_EQ(BigEndian32(&chunk.Data[4]), static_cast<uint32_t>(animation.Width));
            EXPECT_EQ(BigEndian32(&chunk.Data[8]), static_cast<uint32_t>(animation.Height));
            EXPECT_EQ(BigEndian32(&chunk.Data[12]), 0u);
            EXPECT_EQ(BigEndian32(&chunk.Data[16]), 0u);
            const int numerator = BigEndian16(&chunk.Data[20]);
            const int denominator = BigEndian16(&chunk.Data[22]);
            // A denominator of 0 stands for hundredths of a second. For example, 3/40 gives 1000 *
            // 3 / 40 = 75 ms.
            animation.DelaysMs.push_back(1000.0 * numerator / (denominator == 0 ? 100 : denominator));
            EXPECT_EQ(chunk.Data[24], 0) << "dispose op";
            EXPECT_EQ(chunk.Data[25], 0) << "blend op";
            frameOpen = true;
        } else if (chunk.Type == "IDAT") {
            // The first frame's fcTL comes before IDAT: the default image is frame 0.
            EXPECT_TRUE(frameOpen && animation.Frames.empty()) << "IDAT outside the first frame";
            frameData.insert(frameData.end(), chunk.Data.begin(), chunk.Data.end());
            seenImageData = true;
        } else if (chunk.Type == "fdAT") {
            EXPECT_TRUE(frameOpen && !animation.Frames.empty()) << "fdAT outside a later frame";
            EXPECT_EQ(BigEndian32(&chunk.Data[0]), expectedSequence++);
            // An fdAT starts with its sequence number, and the bytes after it are the frame's
            // compressed data, as in IDAT.
            frameData.insert(frameData.end(), chunk.Data.begin() + 4, chunk.Data.end());
            seenImageData = true;
        }
    }
    finishFrame();
    EXPECT_EQ(declaredFrames, static_cast<int>(animation.Frames.size()));
    return animation;
}

TDecodedAnimation DecodeWebp(const std::vector<uint8_t>& webp)
{
    TDecodedAnimation animation;
    const WebPData data{webp.data(), webp.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) {
        ADD_FAILURE() << "libwebp cannot open the animation";
        return animation;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    animation.Width = static_cast<int>(info.canvas_width);
    animation.Height = static_cast<int>(info.canvas_height);
    animation.LoopCount = static_cast<int>(info.loop_count);
    // libwebp reports when each frame ends, counted from the start, so each delay is the
    // difference. Timestamps 75 and 150 give delays of 75 and 75.
    int previous = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* canvas = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &canvas, &timestamp)) {
            ADD_FAILURE() << "libwebp cannot decode frame " << animation.Frames.size();
            break;
        }
        // The canvas belongs to the decoder and is only valid until the next call, so its bytes
        // are copied.
        animation.Frames.emplace_back(canvas, canvas + size_t{info.canvas_width} * info.canvas_height * 4);
        animation.DelaysMs.push_back(timestamp - previous);
        previous = timestamp;
    }
    // The comparison runs even after a decode failure, so the failure also shows how many frames
    // are missing.
    EXPECT_EQ(info.frame_count, animation.Frames.size());
    WebPAnimDecoderDelete(decoder);
    return animation;
}

} // namespace spinnaroo::test
