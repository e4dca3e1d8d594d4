// What the program says besides its results: warnings and notes on standard
// error for work that still succeeds, silenced by --quiet where they are notes.
#include "CliProcess.h"
#include "SmallGifs.h"

#include <gtest/gtest.h>

#include <fstream>

namespace spinnaroo::test {
namespace {

// One message case: the arguments added after "make -o s.gif" and the exact standard error
// expected, where an empty Err means nothing may be said at all.
struct TMessageCase {
    std::vector<std::string> Args;
    std::string Err; // all of standard error
};

// Lets gtest name each case by its command line rather than by its bytes.
void PrintTo(const TMessageCase& message, std::ostream* out) { *out << JoinArguments(message.Args); }

class CliMakeMessageTest : public CliTest, public ::testing::WithParamInterface<TMessageCase> {};

// Each message is for work that still succeeds: status 0, the exact standard error, nothing on
// standard output, and s.gif as the only file in the working folder.
TEST_P(CliMakeMessageTest, SaysItOnStandardErrorAndStillMakesTheFile)
{
    std::vector<std::string> args{"make", "-o", "s.gif"};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const TCliResult result = Run(args);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, GetParam().Err);
    EXPECT_TRUE(result.Out.empty());
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"s.gif"});
}

// This tail is shared by every same-colour warning; each case adds a head that names each option
// by its quoted value or, when the option was not given, by "(default Name)".
const std::string Invisible = " are the same colour, so the spinner cannot be seen; the file is made all the same\n";

// The delay note rounds down to tens of milliseconds: 75 gives 70 and 65535 gives 65530, while 20
// and 100 give no note. -q silences that note, but the same-colour warning still shows with
// --quiet. #fffffe is one step away from the default white background, so it draws no warning.
INSTANTIATE_TEST_SUITE_P(
    Make, CliMakeMessageTest,
    ::testing::Values(
        TMessageCase{{"--fore", "white"},
                     "spinnaroo-cli: warning: --fore 'white' and --back (default White)" + Invisible},
        TMessageCase{{"--back", "#000", "--opaque", "--quiet"},
                     "spinnaroo-cli: warning: --fore (default Black) and --back '#000'" + Invisible},
        TMessageCase{{"--fore", "Cyan", "--back", "aqua"},
                     "spinnaroo-cli: warning: --fore 'Cyan' and --back 'aqua'" + Invisible},
        TMessageCase{{"--msec", "75"},
                     "spinnaroo-cli: note: --msec '75': GIF files keep hundredths of a second, so 70 ms is written\n"},
        TMessageCase{{"--msec", "65535"}, "spinnaroo-cli: note: --msec '65535': GIF files keep hundredths of a "
                                          "second, so 65530 ms is written\n"},
        TMessageCase{{"--msec", "75", "-q"}, ""},
        TMessageCase{{"--msec", "20"}, ""},
        TMessageCase{{"--msec", "100", "--fore", "#fffffe"}, ""}));

// Writes the bytes in binary mode so they reach the file exactly as given.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A damaged frame does not stop a command: each damaged frame gets one warning line, given in
// frame order, and every frame file is still written.
TEST_F(CliTest, DamagedFramesAreWarnedOfOneLineEachAndTheRestIsStillDone)
{
    WriteFile(Path("middle.gif"), MiddleFrameDamagedGif);
    WriteFile(Path("truncated.gif"), TruncatedGif);
    const TCliResult info = Run({"info", "middle.gif"});
    EXPECT_EQ(info.Status, 0);
    // The outer frames' last code is one beyond the table too (4 bits are read where 3 were written).
    EXPECT_EQ(info.Err, "spinnaroo-cli: warning: middle.gif: frame 0 is damaged: its image data holds LZW codes beyond the code table\n"
                        "spinnaroo-cli: warning: middle.gif: frame 1 is damaged: its LZW minimum code size is "
                        "outside 2 to 9, its image data ends before its last pixel\n"
                        "spinnaroo-cli: warning: middle.gif: frame 2 is damaged: its image data holds LZW codes beyond the code table\n");
    // Besides the warnings, the info output itself marks the file as corrupted.
    EXPECT_NE(info.Out.find("\"corrupted\": true"), std::string::npos);

    // Warnings are not silenced by --quiet. For frames, each warning also says what the written
    // file holds; a frame whose data ends early is filled out with its first colour.
    const TCliResult frames = Run({"frames", "middle.gif", "out", "--quiet", "--format", "bmp"});
    EXPECT_EQ(frames.Status, 0);
    EXPECT_EQ(frames.Err, "spinnaroo-cli: warning: middle.gif: frame 0 is damaged: its image data holds LZW codes beyond the code table; frame-000.bmp holds it as "
                          "decoded\n"
                          "spinnaroo-cli: warning: middle.gif: frame 1 is damaged: its LZW minimum code size is "
                          "outside 2 to 9, its image data ends before its last pixel; frame-001.bmp holds the "
                          "pixels its data gives, the rest in its first colour\n"
                          "spinnaroo-cli: warning: middle.gif: frame 2 is damaged: its image data holds LZW codes beyond the code table; frame-002.bmp holds it as "
                          "decoded\n");
    for (const char* name : {"frame-000.bmp", "frame-001.bmp", "frame-002.bmp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(Path("out") / name)) << name;

    const TCliResult truncated = Run({"frames", "truncated.gif", "cut", "--format", "bmp"});
    EXPECT_EQ(truncated.Status, 0);
    EXPECT_NE(truncated.Err.find("truncated.gif: frame 0 is damaged"), std::string::npos) << truncated.Err;
    // Exactly one newline means exactly one warning line, so the truncated file is reported as one
    // damaged frame and nothing more.
    EXPECT_EQ(std::count(truncated.Err.begin(), truncated.Err.end(), '\n'), 1) << truncated.Err;
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("cut/frame-000.bmp")));
}

} // namespace
} // namespace spinnaroo::test
