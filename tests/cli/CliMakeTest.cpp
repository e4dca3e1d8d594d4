// make: the same bytes as the designer's own CreateGif and SaveToStream, for
// every option; reproducible with a fixed key; standard output; failures.
#include "CliProcess.h"
#include "FixedDesigner.h"

#include "gif/GifImage.h"
#include "support/GifCorpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace spinnaroo::test {
namespace {

// Builds the expected file in-process through TFixedDesigner and its own encoder. Every CLI run is
// compared byte for byte with this result.
std::vector<uint8_t> DesignerBytes(const TOrvoGifSettings& settings)
{
    TFixedDesigner designer(settings);
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    TMemoryStream stream;
    image->SaveToStream(stream);
    return stream.Bytes();
}

// One make command line and the designer settings it must be equivalent to.
struct TMakeCase {
    std::vector<std::string> Args;
    TOrvoGifSettings Settings; // Size, MSec, Deg, Pattern, Fore, Tran, Back, TranCol, Smooth
};

// The hook gtest uses to print a parameter. Failing cases are named by their command line instead
// of a byte dump of the struct.
void PrintTo(const TMakeCase& make, std::ostream* out) { *out << JoinArguments(make.Args); }

class CliMakeTest : public CliTest, public ::testing::WithParamInterface<TMakeCase> {};

// The output must be spinner.gif and nothing else in the folder, with an empty stderr, so any
// warning fails the case.
TEST_P(CliMakeTest, WritesWhatTheDesignerWrites)
{
    std::vector<std::string> args{"make"};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    args.insert(args.end(), {"-o", "spinner.gif"});
    const TCliResult result = Run(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(result.Err.empty());
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"spinner.gif"});
    EXPECT_EQ(ReadFileBytes(Path("spinner.gif")), DesignerBytes(GetParam().Settings));
}

// Options left out fall back to 32 pixels, 75 ms, 30°, pattern 0, and black on white. A #RRGGBB
// colour becomes a TColor with red in the lowest byte, so "#123456" is 0x563412 and "#ff8000" is
// 0x0080FF. --opaque sets the transparency flag false with key 0. Pattern names map to indices,
// such as ring-half to 9 and arcs to 6, and a bare "5" is taken as index 5.
INSTANTIATE_TEST_SUITE_P(
    Settings, CliMakeTest,
    ::testing::Values(
        TMakeCase{{"--key", "#123456"}, {32, 75, 30, 0, clBlack, true, clWhite, 0x563412}},
        TMakeCase{{"--size", "8", "--msec", "20", "--deg", "60", "--pattern", "ring-half", "--fore", "sKyBlUe",
                   "--back", "#ABCDEF", "--opaque"},
                  {8, 20, 60, 9, clSkyBlue, false, 0xEFCDAB, 0}},
        TMakeCase{{"--quiet", "--size", "100", "--msec", "65535", "--deg", "45", "--pattern", "dots", "--fore", "#ff8000",
                   "--back", "navy", "--key", "LIME"},
                  {100, 65535, 45, 2, 0x0080FF, true, clNavy, clLime}},
        TMakeCase{{"--size", "33", "--pattern", "5", "--fore", "MedGray", "--back", "Cream", "--key", "#fefefe"},
                  {33, 75, 30, 5, clMedGray, true, clCream, 0xFEFEFE}},
        TMakeCase{{"--size", "48", "--pattern", "spokes-half", "--fore", "maroon", "--back", "moneygreen",
                   "--opaque"},
                  {48, 75, 30, 1, clMaroon, false, clMoneyGreen, 0}},
        TMakeCase{{"--pattern", "dots-half", "--deg", "45", "--fore", "Teal", "--key", "Gray"},
                  {32, 75, 45, 3, clTeal, true, clWhite, clGray}},
        TMakeCase{{"--pattern", "shrinking", "--size", "40", "--fore", "Purple", "--back", "Silver", "--key", "Olive"},
                  {40, 75, 30, 4, clPurple, true, clSilver, clOlive}},
        TMakeCase{{"--pattern", "arcs", "--size", "64", "--fore", "Blue", "--back", "Yellow", "--key", "Green"},
                  {64, 75, 30, 6, clBlue, true, clYellow, clGreen}},
        TMakeCase{{"--pattern", "arcs-half", "--deg", "60", "--fore", "Fuchsia", "--back", "Aqua", "--opaque"},
                  {32, 75, 60, 7, clFuchsia, false, clAqua, 0}},
        TMakeCase{{"--pattern", "ring", "--size", "50", "--msec", "300", "--key", "#0a0b0c"},
                  {50, 300, 30, 8, clBlack, true, clWhite, 0x0C0B0A}},
        // Patterns in any case; colours as #RGB, CSS names, and colour box names over CSS ones.
        TMakeCase{{"--pattern", "RiNg-HaLf", "--fore", "#a1F", "--back", "Orange", "--key", "#000"},
                  {32, 75, 30, 9, RGB(0xAA, 0x11, 0xFF), true, RGB(0xFF, 0xA5, 0x00), clBlack}},
        TMakeCase{{"--pattern", "DOTS", "--fore", "rebeccapurple", "--back", "SKYBLUE", "--key", "#87CEEB",
                   "--msec", "20"},
                  {32, 20, 30, 2, RGB(0x66, 0x33, 0x99), true, clSkyBlue, RGB(0x87, 0xCE, 0xEB)}},
        TMakeCase{{"--pattern", "Arcs", "--fore", "darkslategrey", "--back", "#FfF", "--key", "cyan"},
                  {32, 75, 30, 6, RGB(0x2F, 0x4F, 0x4F), true, clWhite, clAqua}},
        // Smooth edges, on transparency and opaque.
        TMakeCase{{"--smooth", "--size", "40", "--pattern", "ring", "--key", "#010203"},
                  {40, 75, 30, 8, clBlack, true, clWhite, 0x030201, true}},
        TMakeCase{{"--pattern", "spokes", "--fore", "navy", "--back", "cream", "--opaque", "--smooth"},
                  {32, 75, 30, 0, clNavy, false, clCream, 0, true}}));

// Two runs with the same key must give identical bytes. With "-o -", the same bytes go to standard
// output and no file is created.
TEST_F(CliTest, SameKeyGivesSameBytesAndStandardOutputGetsThemToo)
{
    const std::vector<std::string> args{"make", "--size", "40", "--pattern", "ring", "--key", "#102030"};
    auto first = args;
    first.insert(first.end(), {"-o", "first.gif"});
    auto second = args;
    second.insert(second.end(), {"-o", "second.gif"});
    ASSERT_EQ(Run(first).Status, 0);
    ASSERT_EQ(Run(second).Status, 0);
    const std::vector<uint8_t> bytes = ReadFileBytes(Path("first.gif"));
    EXPECT_EQ(ReadFileBytes(Path("second.gif")), bytes);

    auto piped = args;
    piped.insert(piped.end(), {"-o", "-"});
    const TCliResult result = Run(piped);
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(std::vector<uint8_t>(result.Out.begin(), result.Out.end()), bytes);
    // Only the two named files exist, so "-" wrote nothing to the folder.
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"first.gif", "second.gif"}));
}

// Without -o, make writes default.gif. Without --key, it picks a key that must differ from the
// white background and from the foreground, checked here for both black and lime.
TEST_F(CliTest, DefaultsWriteDefaultGifWithARandomKeyApartFromBothColours)
{
    const std::pair<const char*, TColor> foregrounds[] = {{"Black", clBlack}, {"#00ff00", clLime}};
    for (const auto& [name, fore] : foregrounds) {
        const TCliResult result = Run({"make", "--fore", name});
        ASSERT_EQ(result.Status, 0) << result.Err;
        TGIFImage image;
        image.LoadFromFile(Path("default.gif").string());
        // Twelve frames and 32 pixels are the defaults.
        ASSERT_EQ(image.Count(), 12);
        EXPECT_EQ(image.Frames(0)->Width(), 32);
        const TColor key = image.Frames(0)->TransparentColor();
        EXPECT_NE(key, clNone);
        EXPECT_NE(key, clWhite);
        EXPECT_NE(key, fore);
    }
}

// Each bad output must fail with status 1 and a single stderr line that quotes the path and gives
// the reason.
TEST_F(CliTest, UnwritableOutputFailsWithStatus1NamingTheFile)
{
    std::filesystem::create_directory(Path("folder"));
    struct TFailure {
        std::string Output;
        std::string Reason;
    };
    for (const TFailure& failure : {TFailure{"missing/x.gif", "The folder \"missing\" does not exist"},
                                    TFailure{"folder", "Is a directory"}}) {
        const TCliResult result = Run({"make", "-o", failure.Output});
        EXPECT_EQ(result.Status, 1);
        EXPECT_NE(result.Err.find("\"" + failure.Output + "\""), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find(failure.Reason), std::string::npos) << result.Err;
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    }
    // No temporary file is left behind.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"folder"});
    // Writing to "folder" failed without leaving a file inside it.
    EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
}

TEST_F(CliTest, APipeAsOutputGetsTheBytesAndStaysAPipe)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // Opened for reading and writing, the pipe never blocks; the spinner fits its buffer.
    const int pipe = ::open(Path("pipe").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    // The pipe is read only after make has exited, so the whole spinner must already be in the
    // pipe's buffer. A single read of up to 64 KiB takes all of it.
    const TCliResult result = Run({"make", "--key", "#102030", "-o", "pipe"});
    std::vector<uint8_t> received(1 << 16);
    const ssize_t count = ::read(pipe, received.data(), received.size());
    ::close(pipe);
    ASSERT_EQ(result.Status, 0) << result.Err;
    // A failed read returns -1. The buffer is then emptied, so the comparison fails instead of
    // being resized from a negative count.
    received.resize(count > 0 ? static_cast<size_t>(count) : 0);
    // The key #102030 appears in the settings as 0x302010, red in the lowest byte.
    EXPECT_EQ(received, DesignerBytes({32, 75, 30, 0, clBlack, true, clWhite, 0x302010}));
    // make wrote into the FIFO rather than replacing it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(Path("pipe")));
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"pipe"});
}

} // namespace
} // namespace spinnaroo::test
