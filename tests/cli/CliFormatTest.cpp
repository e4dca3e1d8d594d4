// --format: make writes the format asked for or the one the output's extension
// names; disagreement and unknown extensions are usage errors naming both.
// frames writes PNG with alpha by default.
#include "CliProcess.h"

#include "support/GifCorpus.h"

#include "formats/SpinnerExport.h"
#include "gif/GifImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>

namespace spinnaroo::test {
namespace {

// The first bytes that tell each format.
std::string Kind(const std::vector<uint8_t>& bytes)
{
    // Only the first 64 bytes, or fewer for a short file, are examined. The acTL chunk is looked
    // for only within them, so an APNG is recognised only when that chunk comes early.
    const std::string head(bytes.begin(), bytes.begin() + static_cast<long>(std::min<size_t>(bytes.size(), 64)));
    // rfind starting at position 0 matches only at the start, so each of these is a prefix test.
    if (head.rfind("GIF89a", 0) == 0)
        return "gif";
    // A PNG counts as animated when the acTL chunk name appears in the examined bytes. Otherwise
    // it is a still png, as the sprite sheet's image is expected to be.
    if (head.rfind("\x89PNG\r\n\x1A\n", 0) == 0)
        return head.find("acTL") != std::string::npos ? "apng" : "png";
    // The RIFF form type sits at bytes 8 to 11.
    if (head.rfind("RIFF", 0) == 0 && head.compare(8, 4, "WEBP") == 0)
        return "webp";
    // The html and sprite checks come before svg because the svg check matches <svg anywhere in
    // the head, so it could also match those two formats.
    if (head.rfind("<div", 0) == 0 && head.find("role=\"status\"") != std::string::npos)
        return "html";
    if (head.rfind("<style>\n.sprite-", 0) == 0)
        return "sprite";
    if (head.find("<svg") != std::string::npos)
        return "svg";
    // Lottie output is recognised by JSON that starts with a v field whose value begins with 5.
    if (head.rfind("{\"v\":\"5.", 0) == 0)
        return "lottie";
    return "unknown";
}

// One make case: the arguments that follow make, the only file expected in the folder, and the
// result Kind must give for the bytes written.
struct TFormatCase {
    std::vector<std::string> Args;
    std::string File; // empty: standard output
    std::string Kind;
};

// Lets gtest print a case as its command line in failure messages.
void PrintTo(const TFormatCase& c, std::ostream* out) { *out << JoinArguments(c.Args); }

class CliFormatTest : public CliTest, public ::testing::WithParamInterface<TFormatCase> {};

TEST_P(CliFormatTest, WritesTheFormatOfTheOptionOrTheExtension)
{
    std::vector<std::string> args{"make"};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const TCliResult result = Run(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
    // A successful make must print nothing to standard error, not even a note.
    EXPECT_TRUE(result.Err.empty()) << result.Err;
    // No file: standard output.
    if (GetParam().File.empty()) {
        // With -o -, the bytes go to standard output and no file may be left in the folder.
        EXPECT_TRUE(FolderContents().empty());
        EXPECT_EQ(Kind(std::vector<uint8_t>(result.Out.begin(), result.Out.end())), GetParam().Kind);
        return;
    }
    // Exactly one file is written, with the name as given, even when the extension is upper case
    // or missing.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{GetParam().File});
    EXPECT_EQ(Kind(ReadFileBytes(Path(GetParam().File))), GetParam().Kind);
}

// Format names and extensions are accepted in any letter case. With no -o the file is default.gif.
// A name with no extension, or a name like .hidden whose extension is empty under std::filesystem
// rules, falls back to gif unless --format says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Formats, CliFormatTest,
    ::testing::Values(TFormatCase{{"-o", "s.gif"}, "s.gif", "gif"},
                      TFormatCase{{"-o", "s.png"}, "s.png", "apng"},
                      TFormatCase{{"-o", "s.APNG"}, "s.APNG", "apng"},
                      TFormatCase{{"-o", "s.webp"}, "s.webp", "webp"},
                      TFormatCase{{"-o", "s.svg"}, "s.svg", "svg"},
                      TFormatCase{{"-o", "s.json"}, "s.json", "lottie"},
                      TFormatCase{{"--format", "Lottie", "-o", "-"}, "", "lottie"},
                      TFormatCase{{"--format", "SVG", "-o", "-"}, "", "svg"},
                      TFormatCase{{"-o", "s.html"}, "s.html", "html"},
                      TFormatCase{{"--format", "sprite", "-o", "s.HTML"}, "s.HTML", "sprite"},
                      TFormatCase{{"--format", "Sprite", "--scale", "2", "-o", "-"}, "", "sprite"},
                      TFormatCase{{"--format", "html", "--fore", "CurrentColor", "--label", "待って", "-o", "-"}, "", "html"},
                      TFormatCase{{"--fore", "currentColor", "-o", "s.svg"}, "s.svg", "svg"},
                      TFormatCase{{"--format", "apng", "-o", "s.png"}, "s.png", "apng"},
                      // png stands for APNG, as the .png extension does.
                      TFormatCase{{"--format", "png", "-o", "s.png"}, "s.png", "apng"},
                      TFormatCase{{"--format", "PNG", "-o", "-"}, "", "apng"},
                      TFormatCase{{"--format", "webp", "-o", "spinner"}, "spinner", "webp"},
                      TFormatCase{{"--format", "gif"}, "default.gif", "gif"},
                      TFormatCase{{"-o", "no-extension"}, "no-extension", "gif"},
                      TFormatCase{{"-o", ".hidden"}, ".hidden", "gif"}));

TEST_F(CliTest, MakeInAnotherFormatWritesWhatSaveSpinnerWrites)
{
    // Settings the test expects to describe the same spinner as the two command lines below. Only
    // apng and webp are compared.
    const TOrvoGifSettings settings{40, 120, 45, 8, clNavy, true, clYellow, 0};
    for (const TOutputFormat format : {ofApng, ofWebp}) {
        // The file name's extension comes from OutputFormatExtension, so the first run chooses the
        // format by extension alone.
        const std::string name = std::string("s") + OutputFormatExtension(format);
        const TCliResult result = Run({"make", "--size", "40", "--msec", "120", "--deg", "45", "--pattern", "ring",
                                       "--fore", "navy", "--back", "yellow", "-o", name});
        ASSERT_EQ(result.Status, 0) << result.Err;
        TMemoryStream expected;
        // The reference bytes come from the library call, not from an earlier run of the command.
        SaveSpinnerToStream(settings, format, expected);
        EXPECT_EQ(ReadFileBytes(Path(name)), expected.Bytes()) << name;

        // The second run names the format with --format and writes to -, the other route to the
        // same bytes.
        const TCliResult piped = Run({"make", "--size", "40", "--msec", "120", "--deg", "45", "--pattern", "ring",
                                      "--fore", "navy", "--back", "yellow", "--format", OutputFormatName(format),
                                      "-o", "-"});
        ASSERT_EQ(piped.Status, 0) << piped.Err;
        // Standard output must carry exactly the file's bytes, with nothing before or after them.
        EXPECT_EQ(std::vector<uint8_t>(piped.Out.begin(), piped.Out.end()), expected.Bytes()) << name;
    }
}

// --effort reaches libwebp: the least and the most effort write what SaveSpinner
// writes at them, and the most effort a file no larger than the least.
TEST_F(CliTest, EffortSetsLibwebpsEffort)
{
    // Settings the test expects to match the command below, which sets only the size, pattern,
    // foreground and effort.
    const TOrvoGifSettings settings{64, 75, 30, 8, clNavy, true, clWhite, 0};
    std::vector<size_t> sizes;
    // 0 and 9 are the two ends of the allowed range; the usage cases refuse 10.
    for (const int effort : {0, 9}) {
        const std::string name = "e" + std::to_string(effort) + ".webp";
        const TCliResult result =
            Run({"make", "--size", "64", "--pattern", "ring", "--fore", "navy", "--effort", std::to_string(effort), "-o", name});
        ASSERT_EQ(result.Status, 0) << result.Err;
        TMemoryStream expected;
        // The effort goes to SaveSpinnerToStream as its fifth argument, with the fourth left
        // empty.
        SaveSpinnerToStream(settings, ofWebp, expected, {}, effort);
        EXPECT_EQ(ReadFileBytes(Path(name)), expected.Bytes()) << name;
        sizes.push_back(expected.Bytes().size());
    }
    // The highest effort must give a file no larger than the lowest effort; equal sizes pass.
    EXPECT_LE(sizes[1], sizes[0]);
}

// A sprite sheet named NAME.css has its sheet, a still PNG, beside it as
// NAME.png, which the CSS names as a relative URL.
TEST_F(CliTest, SpriteSheetIsWrittenAsCssBesideItsPng)
{
    // The name holds a space and a # so that the test can check how the CSS escapes them.
    const TCliResult result = Run({"make", "--pattern", "dots", "--size", "24", "-o", "my spin#1.css"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // Writing NAME.css also writes NAME.png beside it, and nothing else.
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"my spin#1.css", "my spin#1.png"}));
    // The sheet is a still image: Kind finds no acTL chunk in it.
    EXPECT_EQ(Kind(ReadFileBytes(Path("my spin#1.png"))), "png");
    const std::vector<uint8_t> css = ReadFileBytes(Path("my spin#1.css"));
    const std::string text(css.begin(), css.end());
    // In the URL the space becomes %20 and # becomes %23, and the file is named without a folder,
    // so the URL is relative to the CSS.
    EXPECT_NE(text.find("url(\"my%20spin%231.png\")"), std::string::npos) << text;
}

// A refused command, and the pieces of text its error line must contain.
struct TFormatUsageCase {
    std::vector<std::string> Args;
    std::vector<std::string> Mentions;
};

void PrintTo(const TFormatUsageCase& c, std::ostream* out) { *out << JoinArguments(c.Args); }

class CliFormatUsageTest : public CliTest, public ::testing::WithParamInterface<TFormatUsageCase> {};

TEST_P(CliFormatUsageTest, RejectsWithOneLineAndStatus2)
{
    const TCliResult result = Run(GetParam().Args);
    EXPECT_EQ(result.Status, 2);
    // The error must be exactly one line, so standard error holds a single newline in all.
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    for (const std::string& piece : GetParam().Mentions)
        EXPECT_NE(result.Err.find(piece), std::string::npos) << "missing \"" << piece << "\" in " << result.Err;
    // The test requires that no usage error leaves a file in the folder.
    EXPECT_TRUE(FolderContents().empty()) << "a usage error wrote a file";
}

// The cases cover clashes between format and extension, unknown names, the ranges of --scale,
// --effort and --label, and options given to formats that don't take them. --size 2000 at --scale
// 3 gives 6000, and the message must suggest --size 1365. A control character in a label is shown
// escaped, as \e.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliFormatUsageTest,
    ::testing::Values(
        TFormatUsageCase{{"make", "--format", "apng", "-o", "s.gif"}, {"--format", "apng", "'s.gif'", ".png or .apng"}},
        TFormatUsageCase{{"make", "--format", "gif", "-o", "s.webp"}, {"gif", "'s.webp'", "--format webp"}},
        TFormatUsageCase{{"make", "-o", "s.jpg"}, {"'s.jpg'", "'.jpg'", ".gif, .png, .apng, .webp, .svg, .json, .html or .css"}},
        TFormatUsageCase{{"make", "--format", "webp", "-o", "s.jpg"}, {"--format webp", "'s.jpg'", "'.jpg'"}},
        TFormatUsageCase{{"make", "--format", "jpeg"}, {"--format", "'jpeg'", "gif, apng, webp, svg, lottie, html or sprite"}},
        TFormatUsageCase{{"make", "--format", "sprite", "-o", "s.png"}, {"sprite", "'s.png'", ".css or .html", "--format apng"}},
        TFormatUsageCase{{"make", "--scale", "2", "-o", "s.gif"}, {"--scale", "sprite sheets", "'s.gif'", "--format sprite"}},
        TFormatUsageCase{{"make", "--scale", "2", "--format", "html", "-o", "s.html"}, {"--scale", "html"}},
        TFormatUsageCase{{"make", "--scale", "4", "-o", "s.css"}, {"--scale", "'4'", "1 to 3"}},
        TFormatUsageCase{{"make", "--size", "2000", "--scale", "3", "-o", "s.css"}, {"--scale", "6000", "--size 1365"}},
        TFormatUsageCase{{"make", "--fore", "currentColor", "-o", "s.css"}, {"--fore", "sprite", "svg or html"}},
        TFormatUsageCase{{"frames", "a.gif", "out", "--format", "gif"}, {"--format", "'gif'", "png or bmp"}},
        TFormatUsageCase{{"make", "--effort", "10", "-o", "s.webp"}, {"--effort", "'10'", "0 to 9"}},
        TFormatUsageCase{{"make", "--effort", "fast", "-o", "s.webp"}, {"--effort", "'fast'", "0 to 9"}},
        TFormatUsageCase{{"make", "--effort", "3", "-o", "s.gif"}, {"--effort", "WebP", "'s.gif'", "--format webp"}},
        TFormatUsageCase{{"make", "--effort", "3", "--format", "apng", "-o", "-"}, {"--effort", "WebP", "apng"}},
        TFormatUsageCase{{"make", "--fore", "currentColor", "-o", "s.webp"}, {"--fore", "'currentColor'", "webp", "svg or html"}},
        TFormatUsageCase{{"make", "--fore", "currentcolor"}, {"--fore", "'currentcolor'", "gif"}},
        TFormatUsageCase{{"make", "--label", "Busy", "-o", "s.png"}, {"--label", "apng", "svg or html"}},
        TFormatUsageCase{{"make", "--label", "", "-o", "s.svg"}, {"--label", "printable UTF-8 text"}},
        TFormatUsageCase{{"make", "--label", "a\x1b[2Jb", "-o", "s.svg"}, {"--label", "'a\\e[2Jb'", "printable"}},
        TFormatUsageCase{{"make", "--label", std::string(201, 'x'), "-o", "s.svg"}, {"--label", "1 to 200 bytes"}},
        TFormatUsageCase{{"gallery", "out", "--fore", "currentColor"}, {"--fore", "gif"}}));

// A frame read back with libpng as RGBA.
std::vector<uint8_t> ReadPng(const std::filesystem::path& path, int& width, int& height)
{
    // The libpng simplified API needs a zeroed png_image with its version set before reading
    // begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On a failed open, the test records a failure and returns no pixels, leaving width and height
    // unchanged.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return {};
    }
    // Asking for RGBA after begin_read makes libpng convert any colour type to 8-bit RGBA, so
    // callers index 4 bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows of width times 4 bytes.
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST_F(CliTest, FramesAsPngAreTransparentExactlyWhereTheGifFrameIs)
{
    // The test requires each frame to have at least one transparent pixel, which it expects from
    // the --key colour.
    ASSERT_EQ(Run({"make", "--pattern", "arcs", "--fore", "Navy", "--key", "#102030", "-o", "s.gif"}).Status, 0);
    // With no --format, frames writes PNG. The last check makes sure no BMP was written.
    const TCliResult result = Run({"frames", "s.gif", "out"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    TGIFImage gif;
    // The project's own GIF decoder reads the same file to give the reference pixels.
    gif.LoadFromFile(Path("s.gif").string());
    // 12 frames are expected, the number the arcs design makes with these options.
    ASSERT_EQ(gif.Count(), 12);
    for (int index = 0; index < gif.Count(); ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "out/frame-%03d.png", index);
        int width = 0;
        int height = 0;
        const std::vector<uint8_t> pixels = ReadPng(Path(name), width, height);
        ASSERT_EQ(width, 32);
        ASSERT_EQ(height, 32);
        TGIFFrame& frame = *gif.Frames(index);
        int transparent = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Rows are 32 pixels wide at 4 bytes per pixel, and alpha is at offset 3.
                const uint8_t* pixel = &pixels[(static_cast<size_t>(y) * 32 + x) * 4];
                const TColor colour = frame.Bitmap().Pixel(x, y);
                // A pixel in the frame's transparent colour must have alpha 0 in the PNG. Every
                // other pixel must have alpha 255 and the same RGB.
                if (colour == frame.TransparentColor()) {
                    ASSERT_EQ(pixel[3], 0) << name << " at " << x << "," << y;
                    ++transparent;
                } else {
                    ASSERT_EQ(pixel[3], 255) << name << " at " << x << "," << y;
                    // RGB packs red into the low byte, so the result can be compared directly with
                    // the bitmap's TColor.
                    ASSERT_EQ(RGB(pixel[0], pixel[1], pixel[2]), colour) << name << " at " << x << "," << y;
                }
            }
        // Each frame must have some transparent pixel, which shows that the key colour took
        // effect.
        EXPECT_GT(transparent, 0) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out/frame-000.bmp")));
}

} // namespace
} // namespace spinnaroo::test
