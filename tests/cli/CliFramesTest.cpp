// frames --format bmp: every decoded frame as a palette BMP that an independent
// reader (stb_image) loads with the expected pixels.
#include "CliProcess.h"
#include "FixedDesigner.h"
#include "SmallGifs.h"

#include "gif/GifImage.h"
#include "support/GifCorpus.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <memory>

namespace spinnaroo::test {
namespace {

// Pixels as stb_image returns them: three bytes per pixel, in rows with no padding.
struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;

    TColor Pixel(int x, int y) const
    {
        const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
        // Red goes into the low byte, then green, then blue, so the value compares directly with
        // the decoder's TColor values.
        return p[0] | p[1] << 8 | p[2] << 16;
    }
};

TRgbImage LoadWithStb(const std::filesystem::path& path)
{
    TRgbImage image;
    int channels = 0;
    // Passing 3 makes stb_image return RGB whatever the file's channels. unique_ptr frees the
    // buffer with stbi_image_free.
    std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &image.Width, &image.Height, &channels, 3), stbi_image_free);
    // On a failed load the image stays 0 by 0 with no pixels, so the size asserts that follow fail
    // without reading past the buffer.
    if (pixels)
        image.Rgb.assign(pixels.get(), pixels.get() + static_cast<size_t>(image.Width) * image.Height * 3);
    return image;
}

int BmpBitCount(const std::filesystem::path& path)
{
    const std::vector<uint8_t> bytes = ReadFileBytes(path.string());
    // The bit count is the little-endian 16-bit field at offset 28. A file of 29 bytes or fewer
    // gives 0.
    return bytes.size() > 29 ? bytes[28] | bytes[29] << 8 : 0;
}

TEST_F(CliTest, FramesOfAMadeSpinnerMatchTheDesignersDecodedFrames)
{
    // Settings the test expects to describe the same spinner as the make command below.
    const TOrvoGifSettings settings{32, 75, 30, 0, clNavy, false, clYellow, 0};
    ASSERT_EQ(Run({"make", "--opaque", "--fore", "Navy", "--back", "Yellow", "-o", "s.gif"}).Status, 0);
    // frames must create the nested folder deep/er itself.
    const TCliResult result = Run({"frames", "s.gif", "deep/er", "--format", "bmp"});
    ASSERT_EQ(result.Status, 0) << result.Err;

    TFixedDesigner designer(settings);
    const std::unique_ptr<TGIFImage> reference = designer.CreateGif(false);
    std::vector<std::string> expectedNames;
    for (int index = 0; index < reference->Count(); ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%03d.bmp", index);
        expectedNames.push_back(name);
        const std::filesystem::path file = Path("deep/er") / name;
        // Frames of the made spinner must be 8-bit palette BMPs.
        EXPECT_EQ(BmpBitCount(file), 8) << name;
        const TRgbImage frame = LoadWithStb(file);
        ASSERT_EQ(frame.Width, 32) << name;
        ASSERT_EQ(frame.Height, 32) << name;
        TBitmap& decoded = reference->Frames(index)->Bitmap();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(frame.Pixel(x, y), decoded.Pixel(x, y)) << name << " at " << x << "," << y;
        // The two corners must show the yellow background in every frame.
        EXPECT_EQ(frame.Pixel(0, 0), clYellow) << name;
        EXPECT_EQ(frame.Pixel(31, 31), clYellow) << name;
    }
    // The leading spoke of the first frame points straight up from the centre.
    EXPECT_EQ(LoadWithStb(Path("deep/er/frame-000.bmp")).Pixel(16, 4), clNavy);

    std::vector<std::string> written;
    // The folder must hold only the frame files. The sorted listing must equal the expected names
    // exactly.
    for (const auto& entry : std::filesystem::directory_iterator(Path("deep/er")))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expectedNames);
}

TEST_F(CliTest, FramesWritesEachFrameAtItsOwnSizeWithItsOwnColours)
{
    {
        // The stream closes at the end of this block, so the file is complete before frames reads
        // it.
        std::ofstream file(Path("interlaced.gif"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(InterlacedGif.data()), static_cast<std::streamsize>(InterlacedGif.size()));
    }
    // The folder exists already.
    std::filesystem::create_directory(Path("out"));
    const TCliResult result = Run({"frames", "interlaced.gif", "out", "--format", "bmp"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const TRgbImage frame = LoadWithStb(Path("out/frame-000.bmp"));
    ASSERT_EQ(frame.Width, 1);
    ASSERT_EQ(frame.Height, 2);
    // The colours come from the frame's local table, not from a global one.
    EXPECT_EQ(frame.Pixel(0, 0), clLime);   // index 0 of the local table
    EXPECT_EQ(frame.Pixel(0, 1), clYellow); // index 1
    // A 1 by 2 frame with two colours may be written with fewer bits than 8.
    EXPECT_LE(BmpBitCount(Path("out/frame-000.bmp")), 8);
    // This GIF has one frame, so there is no second file.
    EXPECT_FALSE(std::filesystem::exists(Path("out/frame-001.bmp")));
}

TEST_F(CliTest, FramesIntoAPlainFileFailsNamingTheFolder)
{
    ASSERT_EQ(Run({"make", "--key", "#010101", "-o", "s.gif"}).Status, 0);
    // A plain file given as the target folder is a run failure, status 1, not the usage status 2.
    const TCliResult result = Run({"frames", "s.gif", "s.gif"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("Cannot create folder \"s.gif\""), std::string::npos) << result.Err;
}

} // namespace
} // namespace spinnaroo::test
