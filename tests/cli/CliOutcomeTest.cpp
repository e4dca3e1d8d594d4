// What a command line ends with where a new user stumbles: the exit status,
// all that standard error says, and what stays in the folder written to.
#include "CliProcess.h"

#include <gtest/gtest.h>

#include <fstream>

namespace spinnaroo::test {
namespace {

namespace fs = std::filesystem;

// PlainFiles are made first, then the Before commands are run, then Args. An empty Folder skips
// the check of contents, and "." checks the working folder itself.
struct TOutcomeCase {
    std::vector<std::vector<std::string>> Before; // commands run first, each succeeding
    std::vector<std::string> PlainFiles;          // empty files made before them
    std::vector<std::string> Args;
    int Status;
    std::string Err;                   // all of standard error
    std::string Folder;                // checked afterwards where given
    std::vector<std::string> Contents; // its file names, sorted
};

// Shows a case by its command line in test names and failure messages.
void PrintTo(const TOutcomeCase& c, std::ostream* out) { *out << JoinArguments(c.Args); }

class CliOutcomeTest : public CliTest, public ::testing::WithParamInterface<TOutcomeCase> {};

// The folder must exist, because directory_iterator throws on a missing path; names are sorted so
// they compare with a fixed list.
std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(CliOutcomeTest, EndsWithTheStatusAndTheMessage)
{
    const TOutcomeCase& outcome = GetParam();
    // Parent folders are created first, so that names such as "out/notes.txt" work. The unnamed
    // ofstream makes an empty file and closes it at the end of the statement.
    for (const std::string& name : outcome.PlainFiles) {
        fs::create_directories(Path(name).parent_path());
        std::ofstream{Path(name)};
    }
    // ASSERT ends the case on a failing setup command, so that the failure is not blamed on Args.
    for (const std::vector<std::string>& before : outcome.Before)
        ASSERT_EQ(Run(before).Status, 0) << JoinArguments(before);
    const TCliResult result = Run(outcome.Args);
    EXPECT_EQ(result.Status, outcome.Status);
    EXPECT_EQ(result.Err, outcome.Err);
    // Cases with an empty Folder make no claim about what is left behind.
    if (!outcome.Folder.empty()) {
        EXPECT_EQ(NamesIn(Path(outcome.Folder)), outcome.Contents);
    }
}

// "frame-000.png" to "frame-011.png" for (12, "png").
std::vector<std::string> FrameFiles(int count, const std::string& extension)
{
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) {
        char name[32];
        // %03d pads the number to three digits; snprintf cuts the name short rather than overflow
        // the 32 bytes.
        std::snprintf(name, sizeof name, "frame-%03d.%s", index, extension.c_str());
        names.push_back(name);
    }
    return names;
}

// Takes names by value, adds more to it and sorts the result, because NamesIn returns sorted
// names. For example, six png frames plus notes.txt puts notes.txt after frame-005.png.
std::vector<std::string> Plus(std::vector<std::string> names, const std::vector<std::string>& more)
{
    names.insert(names.end(), more.begin(), more.end());
    std::sort(names.begin(), names.end());
    return names;
}

// As the expected file lists show, the default makes twelve frames and --deg 60 makes six.
const std::vector<std::vector<std::string>> TwelveAndSix{{"make", "-o", "twelve.gif"},
                                                        {"make", "--deg", "60", "-o", "six.gif"}};
// The same two files, plus a first frames run that leaves frame-000.png to frame-011.png in out.
const std::vector<std::vector<std::string>> TwelveFramesInOut{
    {"make", "-o", "twelve.gif"}, {"make", "--deg", "60", "-o", "six.gif"}, {"frames", "twelve.gif", "out"}};
// The refusal names the count and the first and last of the earlier frame files.
const std::string Mixing = "spinnaroo-cli: Folder \"out\" already holds 12 frame files (frame-000.png to "
                           "frame-011.png) from an earlier run, which would mix with the new frames; give "
                           "--overwrite to remove them first, or choose another folder\n";
const std::string NoKeyUse = " files: only GIF files use a key colour for transparency\n";

// The refusal does not depend on the output format, nor on whether the earlier frames came from
// the same GIF; the folder is left exactly as it was. Only names of the form frame-, digits, then
// one extension count as frames: frame-1000.bmp counts, but frame-1.png, frame-01.png and
// frame-000.png.orig do not. --overwrite removes only the counted files, and with a folder that
// does not exist yet it just creates it.
INSTANTIATE_TEST_SUITE_P(
    FramesIntoAFolderOfEarlierFrames, CliOutcomeTest,
    ::testing::Values(
        TOutcomeCase{TwelveFramesInOut, {}, {"frames", "six.gif", "out"}, 1, Mixing, "out", FrameFiles(12, "png")},
        TOutcomeCase{TwelveFramesInOut, {}, {"frames", "six.gif", "out", "--format", "bmp"}, 1, Mixing, "out",
                     FrameFiles(12, "png")},
        TOutcomeCase{TwelveFramesInOut, {}, {"frames", "twelve.gif", "out", "-q"}, 1, Mixing, "out",
                     FrameFiles(12, "png")},
        // --overwrite removes the frame files and nothing else.
        TOutcomeCase{TwelveFramesInOut,
                     {"out/notes.txt", "out/frame-1.png", "out/frame-000.png.orig"},
                     {"frames", "six.gif", "out", "--overwrite"},
                     0,
                     "",
                     "out",
                     Plus(FrameFiles(6, "png"), {"notes.txt", "frame-1.png", "frame-000.png.orig"})},
        TOutcomeCase{TwelveFramesInOut, {}, {"frames", "six.gif", "out", "--overwrite", "--format", "bmp"}, 0, "",
                     "out", FrameFiles(6, "bmp")},
        TOutcomeCase{TwelveAndSix, {"out/frame-1000.bmp"}, {"frames", "six.gif", "out"}, 1,
                     "spinnaroo-cli: Folder \"out\" already holds a frame file (frame-1000.bmp) from an earlier run, "
                     "which would mix with the new frames; give --overwrite to remove them first, or choose another "
                     "folder\n",
                     "out", {"frame-1000.bmp"}},
        // Other files are no frames of ours.
        TOutcomeCase{TwelveAndSix, {"out/notes.txt", "out/frame-01.png"}, {"frames", "six.gif", "out"}, 0, "", "out",
                     Plus(FrameFiles(6, "png"), {"notes.txt", "frame-01.png"})},
        TOutcomeCase{TwelveAndSix, {}, {"frames", "six.gif", "new", "--overwrite"}, 0, "", "new",
                     FrameFiles(6, "png")}));

// -O and --key only add a note when the output is not a GIF. -q silences both notes, and with a
// GIF output neither is said. "-o -" writes the SVG to standard output.
INSTANTIATE_TEST_SUITE_P(
    OptionsWithoutEffect, CliOutcomeTest,
    ::testing::Values(
        TOutcomeCase{{}, {}, {"make", "-O", "-o", "s.webp"}, 0,
                     "spinnaroo-cli: note: -O has no effect on WebP files: it optimises GIF files only\n", "",
                     {}},
        TOutcomeCase{{}, {}, {"make", "--optimize", "--format", "svg", "-o", "-"}, 0,
                     "spinnaroo-cli: note: -O has no effect on SVG files: it optimises GIF files only\n", "", {}},
        TOutcomeCase{{}, {}, {"make", "--key", "#123456", "-o", "s.png"}, 0,
                     "spinnaroo-cli: note: --key '#123456' has no effect on APNG" + NoKeyUse, "", {}},
        // A key a GIF could not take is no matter where no key is used.
        TOutcomeCase{{}, {}, {"make", "--key", "black", "--opaque", "-o", "s.webp"}, 0,
                     "spinnaroo-cli: note: --key 'black' has no effect on WebP" + NoKeyUse, "", {}},
        TOutcomeCase{{}, {}, {"make", "-O", "--key", "#123456", "-q", "-o", "s.svg"}, 0, "", "", {}},
        TOutcomeCase{{}, {}, {"make", "-O", "--key", "#123456", "-o", "s.gif"}, 0, "", "", {}},
        TOutcomeCase{{}, {}, {"make", "--format", "png", "-o", "s.png"}, 0, "", "", {"s.png"}}));

// A missing folder is not created. The message names either the missing folder or the first part
// of the path that is a plain file, even when deeper parts follow it, and nothing new is left in
// the working folder.
INSTANTIATE_TEST_SUITE_P(
    MissingFolders, CliOutcomeTest,
    ::testing::Values(
        TOutcomeCase{{}, {}, {"make", "-o", "missing/dir/a.gif"}, 1,
                     "spinnaroo-cli: Cannot create file \"missing/dir/a.gif\". The folder \"missing/dir\" does not "
                     "exist\n",
                     ".", {}},
        TOutcomeCase{{}, {"plain"}, {"make", "-o", "plain/a.gif"}, 1,
                     "spinnaroo-cli: Cannot create file \"plain/a.gif\". \"plain\" is not a folder\n", ".",
                     {"plain"}},
        TOutcomeCase{{}, {"plain"}, {"make", "-o", "plain/deeper/a.webp"}, 1,
                     "spinnaroo-cli: Cannot create file \"plain/deeper/a.webp\". \"plain\" is not a folder\n", ".",
                     {"plain"}}));

} // namespace
} // namespace spinnaroo::test
