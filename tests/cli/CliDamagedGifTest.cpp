// Damaged GIF files given to info and frames: read as far as they go, the
// damage said once per damaged frame and once per fault in the blocks, and
// the pixels a cut frame's data gives written with the rest transparent.
#include "CliProcess.h"
#include "SmallGifs.h"

#include "support/GifCorpus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <fstream>
#include <memory>

namespace spinnaroo::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the bytes exactly as given, in binary mode, so no newline translation alters the GIF
// data.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Takes left by value and appends right to that copy, so neither argument changes.
Bytes Joined(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Keeps the first size bytes. size must not exceed bytes.size().
Bytes Cut(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)); }

// GIF87a, 1 x 2, local table #112233, #445566; the data's only sub-block
// announces 5 bytes and the file ends after 1 of them: clear, then the pixel 1.
const Bytes CutTallFrameGif{
    'G', 'I', 'F', '8', '7', 'a', 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
    0x02, 0x05, 0x0C,
};

// GIF87a, 3 x 1, local table #112233, #445566; LZW: clear, 1, 7 (beyond the
// table, whose next free code is 6), end.
const Bytes CodeBeyondTableGif{
    'G', 'I', 'F', '8', '7', 'a', 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
    0x02, 0x02, 0xCC, 0x0B, 0x00, 0x3B,
};

// GIF87a, a 0 x 0 screen and a 0 x 0 frame with a local table #112233,
// #445566: a frame without pixels.
const Bytes ZeroSizedGif{
    'G', 'I', 'F', '8', '7', 'a', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
    0x02, 0x02, 0x44, 0x01, 0x00, 0x3B,
};

struct TDamagedCase {
    const char* File;
    Bytes Content;
    std::vector<std::string> Args; // after the file name
    int Status;
    std::string Err;
};

// The prefix of every damage warning. Errors that refuse a file use "spinnaroo-cli: " without
// "warning".
const std::string Warning = "spinnaroo-cli: warning: ";

TEST_F(CliTest, DamagedFilesAreReadAsFarAsTheyGoAndTheDamageIsSaid)
{
    const std::string cutFrame = "frame 0 is damaged: the file ends inside its image data, its image data ends "
                                 "before its last pixel";
    // Each case is a file, its arguments, the expected exit status and the exact standard error.
    // The frames command returns 1 only when no frame at all could be read; a damaged frame that
    // was read still returns 0.
    const TDamagedCase cases[] = {
        {"header.gif", Cut(PlainGif87a, 6), {"info"}, 0,
         Warning + "header.gif: the file ends inside a block at byte 6, after 0 frames\n" + Warning +
             "header.gif: the file holds no frame\n"},
        {"header.gif", Cut(PlainGif87a, 6), {"frames", "out"}, 1,
         Warning + "header.gif: the file ends inside a block at byte 6, after 0 frames\n"
                   "spinnaroo-cli: header.gif: no frame to write\n"},
        {"screen.gif", Cut(InterlacedGif, 19), {"info"}, 0,
         Warning + "screen.gif: the file ends without the GIF trailer at byte 19, after 0 frames\n" + Warning +
             "screen.gif: the file holds no frame\n"},
        {"screen.gif", Cut(InterlacedGif, 19), {"frames", "out"}, 1,
         Warning + "screen.gif: the file ends without the GIF trailer at byte 19, after 0 frames\n"
                   "spinnaroo-cli: screen.gif: no frame to write\n"},
        {"notrailer.gif", Cut(PlainGif87a, PlainGif87a.size() - 1), {"info"}, 0,
         Warning + "notrailer.gif: the file ends without the GIF trailer at byte 34, after 1 frame\n"},
        {"table.gif", Cut(PlainGif87a, 26), {"frames", "out"}, 1,
         Warning + "table.gif: the file ends inside a block at byte 26, after 0 frames\n"
                   "spinnaroo-cli: table.gif: no frame to write\n"},
        {"tall.gif", CutTallFrameGif, {"info"}, 0, Warning + "tall.gif: " + cutFrame + "\n"},
        {"tall.gif", CutTallFrameGif, {"frames", "out"}, 0,
         Warning + "tall.gif: " + cutFrame + "; frame-000.png holds the pixels its data gives, the rest transparent\n"},
        {"tall.gif", CutTallFrameGif, {"frames", "out", "--format", "bmp"}, 0,
         Warning + "tall.gif: " + cutFrame + "; frame-000.bmp holds the pixels its data gives, the rest in its first colour\n"},
        {"truncated.gif", TruncatedGif, {"frames", "out", "--format", "bmp"}, 0,
         Warning + "truncated.gif: " + cutFrame +
             "; frame-000.bmp holds the pixels its data gives, the rest in its transparent colour\n"},
        {"beyond.gif", CodeBeyondTableGif, {"frames", "out"}, 0,
         Warning + "beyond.gif: frame 0 is damaged: its image data holds LZW codes beyond the code table; "
                   "frame-000.png holds it as decoded\n"},
        // The outer frames' last code is one beyond the table (4 bits are read where 3 were written).
        {"middle.gif", MiddleFrameDamagedGif, {"info"}, 0,
         Warning + "middle.gif: frame 0 is damaged: its image data holds LZW codes beyond the code table\n" + Warning +
             "middle.gif: frame 1 is damaged: its LZW minimum code size is outside 2 to 9, its image data "
             "ends before its last pixel\n" + Warning + "middle.gif: frame 2 is damaged: its image data holds LZW codes beyond the code table\n"},
        {"stray.gif", Joined(Cut(PlainGif87a, 34), {'x', 'y', 0x3B}), {"info"}, 0,
         Warning + "stray.gif: a byte that starts no GIF block at byte 34, after 1 frame; the rest of the file "
                   "is not read\n"},
        // Errors that are no damage are still refused, in English.
        {"zero.gif", ZeroSizedGif, {"info"}, 1,
         "spinnaroo-cli: zero.gif: a frame without pixels (width or height 0)\n"},
        {"label.gif", Joined(Cut(PlainGif87a, 34), {0x21, 0x2A, 0x00, 0x3B}), {"info"}, 0,
         Warning + "label.gif: an extension block GIF does not define at byte 35, after 1 frame; the rest of "
                   "the file is not read\n"},
    };
    for (const TDamagedCase& c : cases) {
        WriteFile(Path(c.File), c.Content);
        // The file name goes right after the subcommand. For example, {"frames", "out",
        // "--format", "bmp"} runs frames tall.gif out --format bmp.
        std::vector<std::string> args{c.Args[0], c.File};
        args.insert(args.end(), c.Args.begin() + 1, c.Args.end());
        const TCliResult result = Run(args);
        EXPECT_EQ(result.Status, c.Status) << JoinArguments(args);
        EXPECT_EQ(result.Err, c.Err) << JoinArguments(args);
        // Only a successful info run prints JSON, and each damaged file must be marked as
        // corrupted in it.
        if (c.Args[0] == "info" && result.Status == 0) {
            EXPECT_EQ(nlohmann::json::parse(result.Out)["corrupted"], true) << JoinArguments(args);
        }
        // Removes the output folder after each case, so one case's written frames never stay
        // behind for the next.
        std::filesystem::remove_all(Path("out"));
    }
}

TEST_F(CliTest, InfoSaysWhichFramesAreDamagedAndWhy)
{
    // Cut inside the third frame's image descriptor.
    WriteFile(Path("cut.gif"), Cut(MiddleFrameDamagedGif, 64));
    // Status 0 even though the file is cut: info reports what it could read.
    const TCliResult result = Run({"info", "cut.gif"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const nlohmann::json info = nlohmann::json::parse(result.Out);
    EXPECT_EQ(info["corrupted"], true);
    // The file-level damage records where reading stopped (byte 64) and how many whole frames came
    // before it.
    EXPECT_EQ(info["damage"], nlohmann::json::parse(R"([{"reason": "cut_short", "offset": 64, "after_frames": 2}])"));
    // Only the two frames before the cut are listed. Their reasons match the warnings for the
    // whole file in the test above.
    ASSERT_EQ(info["frames"].size(), 2u);
    EXPECT_EQ(info["frames"][0]["corrupted"], true);
    EXPECT_EQ(info["frames"][0]["damage"], nlohmann::json::parse(R"(["code_out_of_range"])"));
    EXPECT_EQ(info["frames"][1]["corrupted"], true);
    EXPECT_EQ(info["frames"][1]["damage"], nlohmann::json::parse(R"(["code_size_out_of_range", "pixels_missing"])"));
}

// Pixels as red, green, blue, alpha, top row first.
std::vector<uint8_t> LoadRgba(const std::filesystem::path& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds. The unique_ptr
    // frees the pixels with stbi_image_free.
    std::unique_ptr<uint8_t, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                     stbi_image_free);
    // A file that cannot be loaded gives an empty vector, so the comparison fails instead of
    // reading a null pointer.
    if (!pixels)
        return {};
    // The size is computed as size_t before multiplying, giving width × height × 4 bytes.
    return std::vector<uint8_t>(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
}

TEST_F(CliTest, ACutFrameIsWrittenWithThePixelsItsDataGivesAndTheRestTransparent)
{
    WriteFile(Path("tall.gif"), CutTallFrameGif);
    ASSERT_EQ(Run({"frames", "tall.gif", "png", "-q"}).Status, 0);
    // The one pixel the data gives is #445566, opaque. The pixel the cut removed is written fully
    // transparent in PNG.
    EXPECT_EQ(LoadRgba(Path("png/frame-000.png")), (Bytes{0x44, 0x55, 0x66, 255, 0, 0, 0, 0}));
    ASSERT_EQ(Run({"frames", "tall.gif", "bmp", "-q", "--format", "bmp"}).Status, 0);
    // BMP has no transparency here, so the missing pixel takes the table's first colour, #112233,
    // as the warning for this case says.
    EXPECT_EQ(LoadRgba(Path("bmp/frame-000.bmp")), (Bytes{0x44, 0x55, 0x66, 255, 0x11, 0x22, 0x33, 255}));
}

} // namespace
} // namespace spinnaroo::test
