// At a terminal: binary data is never written to it, and long work shows a
// progress bar on standard error that clears itself.
#include "CliProcess.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {
namespace {

// A carriage return followed by the ANSI erase-to-end-of-line sequence, four bytes in all; the
// progress test compares it with the last four bytes shown.
constexpr const char* ClearLine = "\r\033[K";

// Refusing with status 2 before any output means the GIF signature never reaches the terminal and
// no file is written.
TEST_F(CliTest, StandardOutputAtATerminalGetsNoBinaryData)
{
    const TCliResult result = RunOnTerminal({"make", "--size", "8", "-o", "-"});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out.rfind("spinnaroo-cli: -o: '-' would write binary data to a terminal", 0), 0u) << result.Out;
    EXPECT_EQ(result.Out.find("GIF89a"), std::string::npos);
    EXPECT_TRUE(FolderContents().empty());
}

// Large frames take seconds to make and to take apart.
TEST_F(CliTest, LongWorkAtATerminalShowsFramesDoneOfTotalAndClearsTheLine)
{
    // A 4096-pixel frame is slow enough for progress to show. Each update starts with ClearLine,
    // "/12" is the total of twelve frames, and having no newline means the bar rewrites one line
    // and clears it at the end.
    const TCliResult make = RunOnTerminal({"make", "--size", "4096", "--key", "#010203", "-o", "big.gif"});
    ASSERT_EQ(make.Status, 0) << make.Out;
    EXPECT_EQ(make.Out.rfind("\r\033[Kspinnaroo-cli: ", 0), 0u) << make.Out;
    EXPECT_NE(make.Out.find("/12"), std::string::npos) << make.Out;
    EXPECT_EQ(make.Out.substr(make.Out.size() - 4), ClearLine) << make.Out;
    EXPECT_EQ(make.Out.find('\n'), std::string::npos) << make.Out;

    const TCliResult frames = RunOnTerminal({"frames", "big.gif", "out"});
    ASSERT_EQ(frames.Status, 0) << frames.Out;
    EXPECT_EQ(frames.Out.rfind("\r\033[Kspinnaroo-cli: ", 0), 0u) << frames.Out;
    EXPECT_NE(frames.Out.find("/12"), std::string::npos) << frames.Out;
    EXPECT_EQ(frames.Out.substr(frames.Out.size() - 4), ClearLine) << frames.Out;
    EXPECT_EQ(frames.Out.find('\n'), std::string::npos) << frames.Out;
    std::filesystem::remove_all(Path("out"));

    // --quiet also silences the progress bar, even for slow work.
    const TCliResult quiet = RunOnTerminal({"make", "--size", "4096", "--deg", "60", "--quiet", "-o", "quiet.gif"});
    EXPECT_EQ(quiet.Status, 0);
    EXPECT_EQ(quiet.Out, "");
}

TEST_F(CliTest, QuickWorkAtATerminalShowsNoProgress)
{
    // A 16-pixel spinner is finished too quickly for any progress to show.
    const TCliResult result = RunOnTerminal({"make", "--size", "16", "-o", "quick.gif"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "");
}

} // namespace
} // namespace spinnaroo::test
