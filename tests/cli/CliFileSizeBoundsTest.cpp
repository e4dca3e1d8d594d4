// info and frames on small files that declare far more pixels than they hold:
// each runs within a 200 MB address space, where keeping the declared frames
// decoded (gigabytes) would fail. How long they take is shown in bench/README.md.
#include "CliProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <vector>

namespace spinnaroo::test {
namespace {

constexpr int64_t kMemoryLimit = 200 << 20;

using TBytes = std::vector<uint8_t>;

void Append(TBytes& bytes, std::initializer_list<uint8_t> more) { bytes.insert(bytes.end(), more); }

// GIF89a with a `width` x `height` screen and a black-and-white table, then
// `frames` frames of that size, each holding only the pixels 1, 1 (clear, 1,
// 1, then its data ends; the rest of the frame is index 0).
TBytes SparseGif(uint16_t width, uint16_t height, int frames)
{
    const auto lo = [](uint16_t v) { return static_cast<uint8_t>(v); };
    const auto hi = [](uint16_t v) { return static_cast<uint8_t>(v >> 8); };
    TBytes bytes{'G', 'I', 'F', '8', '9', 'a'};
    Append(bytes, {lo(width), hi(width), lo(height), hi(height), 0x80, 0x00, 0x00, 0, 0, 0, 255, 255, 255});
    for (int i = 0; i < frames; ++i) {
        Append(bytes, {0x2C, 0, 0, 0, 0, lo(width), hi(width), lo(height), hi(height), 0x00});
        Append(bytes, {0x02, 0x02, 0x4C, 0x00, 0x00});
    }
    bytes.push_back(0x3B);
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const TBytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(CliTest, InfoOfATinyFileDeclaringAHugeFrameFitsIn200MB)
{
    const TBytes file = SparseGif(16384, 16384, 1);
    ASSERT_LT(file.size(), 47u);
    WriteFile(Path("huge.gif"), file);
    const TCliResult result = RunWithin(kMemoryLimit, {"info", "huge.gif"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const nlohmann::json info = nlohmann::json::parse(result.Out);
    EXPECT_EQ(info["frames"][0]["width"], 16384);
    EXPECT_EQ(info["frames"][0]["height"], 16384);
    // One pixel's data for 2^28 pixels.
    EXPECT_EQ(info["frames"][0]["corrupted"], true);
}

TEST_F(CliTest, FramesOfATinyFileDeclaringAHugeFrameFitIn200MB)
{
    WriteFile(Path("huge.gif"), SparseGif(16384, 16384, 1));
    const TCliResult result = RunWithin(kMemoryLimit, {"frames", "huge.gif", "out", "--format", "bmp"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // A 1-bit BMP: 62 bytes of headers and table, then 2048-byte rows, bottom row first.
    const std::filesystem::path bmp = Path("out/frame-000.bmp");
    ASSERT_EQ(std::filesystem::file_size(bmp), 62u + 2048u * 16384u);
    std::ifstream in(bmp, std::ios::binary);
    in.seekg(62 + 2048 * 16383);
    EXPECT_EQ(in.get(), 0xC0); // the top row: pixels 1, 1, then 0
    EXPECT_EQ(in.get(), 0x00);
    in.seekg(62);
    EXPECT_EQ(in.get(), 0x00);
}

TEST_F(CliTest, PngFramesOfATinyFileDeclaringAHugeFrameFitIn200MB)
{
    WriteFile(Path("huge.gif"), SparseGif(16384, 16384, 1));
    const TCliResult result = RunWithin(kMemoryLimit, {"frames", "huge.gif", "out"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The PNG's header: 16384 x 16384, RGBA, for the pixels the data does not reach are transparent.
    std::ifstream in(Path("out/frame-000.png"), std::ios::binary);
    std::vector<uint8_t> header(26);
    in.read(reinterpret_cast<char*>(header.data()), 26);
    const std::vector<uint8_t> expected{0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 8, 6};
    EXPECT_EQ(std::vector<uint8_t>(header.begin() + 16, header.end()), expected);
}

TEST_F(CliTest, ManyLargeSparseFramesFitIn200MB)
{
    WriteFile(Path("many.gif"), SparseGif(1000, 1000, 250));
    const TCliResult info = RunWithin(kMemoryLimit, {"info", "many.gif"});
    ASSERT_EQ(info.Status, 0) << info.Err;
    EXPECT_EQ(nlohmann::json::parse(info.Out)["frames"].size(), 250u);
    const TCliResult frames = RunWithin(kMemoryLimit, {"frames", "many.gif", "out", "--format", "bmp"});
    ASSERT_EQ(frames.Status, 0) << frames.Err;
    EXPECT_TRUE(std::filesystem::exists(Path("out/frame-249.bmp")));
}

} // namespace
} // namespace spinnaroo::test
