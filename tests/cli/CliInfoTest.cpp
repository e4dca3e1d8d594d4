// info: one JSON object describing the file, for files made by make and for
// hand-made files that use what make never writes.
#include "CliProcess.h"
#include "SmallGifs.h"

#include "support/GifCorpus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace spinnaroo::test {
namespace {

using nlohmann::json;

// Writes the bytes exactly as given, truncating any earlier file at that path. An empty vector
// gives an empty file, which is how empty.gif is made below. The stream closes when it leaves
// scope, so the file is complete before the next Run reads it.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One make command line and the values that info must then report for it. Size stands for both
// width and height, because make's frames are checked to cover the whole screen from the origin.
struct TAskedCase {
    std::vector<std::string> Args;
    int Size;
    int FrameCount;
    int DelayMs;       // the file keeps hundredths of a second
    json Transparent;  // "#rrggbb" or null
};

// Joins CliTest's Run and Path helpers with one TAskedCase per instance.
class CliInfoOfMakeTest : public CliTest, public ::testing::WithParamInterface<TAskedCase> {};

// Makes made.gif with the case's options added after the output name, then runs info on it. The
// version, endless looping, empty comment, full-screen frames and disposal 2 are the same for
// every case. Only the size, frame count, delay and key vary.
TEST_P(CliInfoOfMakeTest, ReportsWhatWasAsked)
{
    const TAskedCase& asked = GetParam();
    std::vector<std::string> args{"make", "-o", "made.gif"};
    args.insert(args.end(), asked.Args.begin(), asked.Args.end());
    ASSERT_EQ(Run(args).Status, 0);

    const TCliResult result = Run({"info", "made.gif"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const json info = json::parse(result.Out);
    EXPECT_EQ(info["version"], "GIF89a");
    EXPECT_EQ(info["width"], asked.Size);
    EXPECT_EQ(info["height"], asked.Size);
    EXPECT_EQ(info["looping"], true);
    EXPECT_EQ(info["repeat_count"], 0);
    EXPECT_EQ(info["comment"], json::array());
    EXPECT_EQ(info["corrupted"], false);
    ASSERT_EQ(info["frames"].size(), static_cast<size_t>(asked.FrameCount));
    for (const json& frame : info["frames"]) {
        EXPECT_EQ(frame["left"], 0);
        EXPECT_EQ(frame["top"], 0);
        EXPECT_EQ(frame["width"], asked.Size);
        EXPECT_EQ(frame["height"], asked.Size);
        EXPECT_EQ(frame["interlaced"], false);
        EXPECT_EQ(frame["delay_ms"], asked.DelayMs);
        EXPECT_EQ(frame["disposal"], 2);
        EXPECT_EQ(frame["transparent"], asked.Transparent);
        EXPECT_EQ(frame["corrupted"], false);
        // The palette size depends on the pattern, so only a floor of two colours is checked.
        EXPECT_GE(frame["colors"], 2);
    }
}

// The first case relies on make's defaults: 32 pixels, 12 frames and 70 ms. A 75 ms default stored
// as 7 hundredths reads back as 70. The frame counts 12, 8 and 6 match 360 divided by a deg of 30,
// 45 and 60. Aqua comes back in lowercase hex. In the third case, 65535 ms is stored as 6553
// hundredths and read back as 65530. That case uses --opaque, so transparent is null.
INSTANTIATE_TEST_SUITE_P(
    Settings, CliInfoOfMakeTest,
    ::testing::Values(TAskedCase{{"--key", "#102030"}, 32, 12, 70, "#102030"},
                      TAskedCase{{"--size", "40", "--deg", "45", "--msec", "120", "--key", "Aqua"}, 40, 8, 120, "#00ffff"},
                      TAskedCase{{"--size", "8", "--deg", "60", "--msec", "65535", "--opaque"}, 8, 6, 65530, nullptr}));

// Compares the whole JSON object for each file, so any added, missing or renamed field fails, and
// not only the values.
TEST_F(CliTest, InfoReportsEveryFieldOfHandMadeFiles)
{
    WriteFile(Path("interlaced.gif"), InterlacedGif);
    WriteFile(Path("truncated.gif"), TruncatedGif);
    WriteFile(Path("plain.gif"), PlainGif87a);

    // The single frame expected in interlaced.gif. truncated.gif holds the same frame and differs
    // only in corrupted and damage, so it is copied and then edited.
    const json interlacedFrame = {
        {"left", 1}, {"top", 0}, {"width", 1}, {"height", 2}, {"interlaced", true}, {"local_colors", true},
        {"colors", 4}, {"delay_ms", 50}, {"disposal", 3}, {"transparent", "#00ff00"}, {"corrupted", false},
        {"damage", json::array()},
    };
    json truncatedFrame = interlacedFrame;
    truncatedFrame["corrupted"] = true;
    // Damage is named per frame. The file-level damage list stays empty even though the file is
    // marked corrupted.
    truncatedFrame["damage"] = {"data_cut_short", "pixels_missing"};
    // The values expected for a frame that has no timing or key: delay 0, disposal 0 and
    // transparent null.
    const json plainFrame = {
        {"left", 0}, {"top", 0}, {"width", 1}, {"height", 1}, {"interlaced", false}, {"local_colors", true},
        {"colors", 2}, {"delay_ms", 0}, {"disposal", 0}, {"transparent", nullptr}, {"corrupted", false},
        {"damage", json::array()},
    };
    // For the GIF87a file, info reports looping false with a repeat count of 1, and a null
    // background.
    const std::pair<std::string, json> expected[] = {
        {"interlaced.gif",
         {{"version", "GIF89a"}, {"width", 2}, {"height", 2}, {"background", "#0000ff"}, {"looping", true},
          {"repeat_count", 3}, {"comment", {"hello"}}, {"corrupted", false}, {"damage", json::array()},
          {"frames", {interlacedFrame}}}},
        {"truncated.gif",
         {{"version", "GIF89a"}, {"width", 2}, {"height", 2}, {"background", "#0000ff"}, {"looping", true},
          {"repeat_count", 3}, {"comment", json::array()}, {"corrupted", true}, {"damage", json::array()},
          {"frames", {truncatedFrame}}}},
        {"plain.gif",
         {{"version", "GIF87a"}, {"width", 1}, {"height", 1}, {"background", nullptr}, {"looping", false},
          {"repeat_count", 1}, {"comment", json::array()}, {"corrupted", false}, {"damage", json::array()},
          {"frames", {plainFrame}}}},
    };
    // Compares parsed JSON, so key order and whitespace do not matter here. Later tests check the
    // exact layout.
    for (const auto& [file, info] : expected) {
        const TCliResult result = Run({"info", file});
        ASSERT_EQ(result.Status, 0) << file << ": " << result.Err;
        EXPECT_EQ(json::parse(result.Out), info) << file << ":\n" << result.Out;
    }
}

// Each unreadable input must fail the same way under both info and frames: status 1, one stderr
// line prefixed with "spinnaroo-cli: ", and nothing on standard output.
TEST_F(CliTest, InfoAndFramesFailWithStatus1NamingTheFileAndTheReason)
{
    WriteFile(Path("text.gif"), {'h', 'e', 'l', 'l', 'o'});
    WriteFile(Path("empty.gif"), {});
    // A directory with a GIF name, to make opening the file fail with "Is a directory".
    std::filesystem::create_directory(Path("folder.gif"));
    // Seventeen 4096 x 4096 frames of one pixel's data: 300 bytes that would decode to 1 GiB of rasters.
    const std::vector<uint8_t> hugeFrame = {0x2C, 0, 0, 0, 0, 0x00, 0x10, 0x00, 0x10, 0x00,
                                            0x02, 0x02, 0x44, 0x01, 0x00};
    std::vector<uint8_t> huge = {'G', 'I', 'F', '8', '9', 'a', 0x00, 0x10, 0x00, 0x10, 0x80, 0, 0,
                                 0, 0, 0, 255, 255, 255};
    // Seventeen frames of 4096 × 4096 make 17 × 16,777,216 = 285,212,672 pixels, the count that
    // the frames error names below.
    for (int frame = 0; frame < 17; ++frame)
        huge.insert(huge.end(), hugeFrame.begin(), hugeFrame.end());
    huge.push_back(0x3B);
    WriteFile(Path("huge.gif"), huge);
    const std::pair<std::string, std::string> failures[] = {
        {"missing.gif", "Cannot open file \"missing.gif\". No such file or directory"},
        {"text.gif", "text.gif: not a GIF file: Unknown GIF version"},
        {"empty.gif", "empty.gif: not a GIF file: the file is empty"},
        {"folder.gif", "Cannot open file \"folder.gif\". Is a directory"},
    };
    // Every failure is tried with both commands.
    for (const auto& [file, message] : failures)
        for (const std::vector<std::string>& args : {std::vector<std::string>{"info", file},
                                                     std::vector<std::string>{"frames", file, "out"}}) {
            const TCliResult result = Run(args);
            EXPECT_EQ(result.Status, 1) << args[0] << " " << file;
            EXPECT_EQ(result.Err, "spinnaroo-cli: " + message + "\n")
                << args[0] << " " << file;
            EXPECT_TRUE(result.Out.empty());
        }
    // info checks one frame at a time, keeping none; frames would write all of them out.
    EXPECT_EQ(Run({"info", "huge.gif"}).Status, 0);
    // frames must refuse the file before creating its output folder, which the last check
    // confirms.
    const TCliResult written = Run({"frames", "huge.gif", "out"});
    EXPECT_EQ(written.Status, 1);
    EXPECT_EQ(written.Err, "spinnaroo-cli: huge.gif: GIF frames too large to write out: 285212672 pixels\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out"))) << "frames created its folder for a bad file";
}

TEST_F(CliTest, InfoAndFramesReadStandardInputAndPipesToTheEnd)
{
    // Larger than a pipe's buffer, so that only reading to the end gets all of it.
    ASSERT_EQ(Run({"make", "--size", "256", "--pattern", "ring", "--key", "Red", "-o", "s.gif"}).Status, 0);
    // These are the reference bytes that are piped in below.
    const std::vector<uint8_t> bytes = ReadFileBytes(Path("s.gif").string());
    ASSERT_GT(bytes.size(), size_t{1} << 16);
    const TCliResult fromFile = Run({"info", "s.gif"});
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
    // Both "-" and "/dev/stdin" name standard input. The output must equal the file run byte for
    // byte, which holds only if the whole stream was read.
    for (const std::string name : {"-", "/dev/stdin"}) {
        SCOPED_TRACE(name);
        const TCliResult piped = Run({"info", name}, bytes);
        EXPECT_EQ(piped.Status, 0) << piped.Err;
        EXPECT_EQ(piped.Out, fromFile.Out);
    }
    // frames also reads standard input and writes one file per frame. Make's default step gives 12
    // frames.
    const TCliResult frames = Run({"frames", "-", "out"}, bytes);
    EXPECT_EQ(frames.Status, 0) << frames.Err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("out")), {}), 12);

    // With empty input, the message names the source as "standard input" and still gives the
    // empty-file reason.
    const TCliResult empty = Run({"info", "-"}, std::vector<uint8_t>{});
    EXPECT_EQ(empty.Status, 1);
    EXPECT_NE(empty.Err.find("spinnaroo-cli: standard input: "), std::string::npos) << empty.Err;
    EXPECT_NE(empty.Err.find("the file is empty"), std::string::npos) << empty.Err;
}

TEST_F(CliTest, InfoAndFramesGoThroughThousandsOfFramesInOrder)
{
    // 3000 frames of 1 x 1 on an 8 x 1 screen, each placed and timed after
    // its number; frame 1500 (3 x 1) holds a code beyond the table, and the
    // file ends inside the last frame's data.
    constexpr int count = 3000;
    // The frame whose index is also named in the stderr check at the end of this test.
    constexpr int damaged = 1500;
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a', 8, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    for (int index = 0; index < count; ++index) {
        // The delay is kept in hundredths, so info must report index % 100 * 10 ms. For example,
        // frame 1234 gives 34 hundredths, reported as 340 ms.
        const uint8_t delay = static_cast<uint8_t>(index % 100);
        // Each frame is placed index % 7 pixels from the left, so it stays on the 8-wide screen.
        // The widest case is frame 1500, 3 wide, at 1500 % 7 = 2, which ends at pixel 5.
        const std::vector<uint8_t> frame = {0x21, 0xF9, 0x04, 0x00, delay, 0x00, 0x00, 0x00,
                                            0x2C, static_cast<uint8_t>(index % 7), 0, 0, 0,
                                            static_cast<uint8_t>(index == damaged ? 3 : 1), 0, 1, 0, 0x00};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        const std::vector<uint8_t> data = index == damaged       ? std::vector<uint8_t>{0x02, 0x02, 0xCC, 0x0B, 0x00}
                                          : index == count - 1 ? std::vector<uint8_t>{0x02, 0x05, 0x44}
                                                               : std::vector<uint8_t>{0x02, 0x02, 0x44, 0x01, 0x00};
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    WriteFile(Path("many.gif"), bytes);

    const TCliResult info = Run({"info", "many.gif"});
    ASSERT_EQ(info.Status, 0) << info.Err;
    // ordered_json keeps the keys in the order they were written. Equality with dump(2) then shows
    // that info streams the frames in exactly the layout of a two-space dump of the whole
    // document.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(info.Out);
    EXPECT_EQ(info.Out, document.dump(2) + "\n") << "written frame by frame as one document dumps";
    // The document is marked corrupted because frames are damaged, but the damage itself is listed
    // only on those frames.
    EXPECT_EQ(document["corrupted"], true);
    EXPECT_EQ(document["damage"], json::array());
    ASSERT_EQ(document["frames"].size(), size_t{count});
    for (int index = 0; index < count; ++index) {
        const auto& frame = document["frames"][static_cast<size_t>(index)];
        EXPECT_EQ(frame["left"], index % 7) << index;
        EXPECT_EQ(frame["delay_ms"], index % 100 * 10) << index;
        const json damage = index == damaged     ? json{"code_out_of_range"}
                            : index == count - 1 ? json{"data_cut_short"}
                                                 : json::array();
        EXPECT_EQ(frame["damage"], damage) << index;
    }
    // Damaged frames are also reported by number on stderr, while the status stays 0.
    EXPECT_NE(info.Err.find("frame 1500 is damaged"), std::string::npos) << info.Err;
    EXPECT_NE(info.Err.find("frame 2999 is damaged"), std::string::npos) << info.Err;

    // Damaged frames do not stop frames. It still writes all 3000 files, here as BMP.
    const TCliResult frames = Run({"frames", "many.gif", "out", "--format", "bmp"});
    ASSERT_EQ(frames.Status, 0) << frames.Err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("out")), {}), count);
    // File names pad the index to three digits (frame-000) and grow past that (frame-2998). The
    // test expects frames with equal pixel data to give equal files, even though their left offset
    // and delay differ.
    EXPECT_EQ(ReadFileBytes(Path("out/frame-2998.bmp").string()), ReadFileBytes(Path("out/frame-000.bmp").string()));
    // The last frame is cut short, yet it is still written, and stderr names the file that holds
    // it as decoded.
    EXPECT_NE(frames.Err.find("frame 2999 is damaged: the file ends inside its image data; "
                              "frame-2999.bmp holds it as decoded"),
              std::string::npos)
        << frames.Err;
}

TEST_F(CliTest, InfoWritesTheImageCommentLineByLineAsOneDocumentDumps)
{
    // The blocks after the last frame: comments of text JSON escapes, of a
    // byte that is not UTF-8, an empty one and a graphic control between.
    const std::vector<uint8_t> start = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    // framed.gif has a comment before its one frame. That comment is not among the expected lines,
    // which come only from the blocks that follow.
    const std::vector<uint8_t> frame = {0x21, 0xFE, 0x02, 'i', 'n', 0x00, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00,
                                        0x02, 0x02, 0x44, 0x01, 0x00};
    const std::vector<uint8_t> run = {0x21, 0xFE, 0x03, 'a', '"', 'b', 0x02, '\\', '\n', 0x00,
                                      0x21, 0xF9, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00,
                                      0x21, 0xFE, 0x00,
                                      0x21, 0xFE, 0x02, 0xFF, 'c', 0x00, 0x3B};
    // The expected lines include the quote, backslash and newline that JSON must escape, and an
    // invalid byte replaced by U+FFFD (EF BF BD in UTF-8) followed by "c".
    const json expectedComment = {"a\"b", "\\\n", "\r\n\r\n", "\r\n\r\n", "\xEF\xBF\xBD" "c"};
    std::vector<uint8_t> withFrame = start;
    withFrame.insert(withFrame.end(), frame.begin(), frame.end());
    withFrame.insert(withFrame.end(), run.begin(), run.end());
    std::vector<uint8_t> withoutFrame = start;
    withoutFrame.insert(withoutFrame.end(), run.begin(), run.end());
    // The same trailing blocks are checked with one frame and with none, so the comment must be
    // reported even when no image precedes it.
    for (const auto& [file, bytes, frames] : {std::tuple{"framed.gif", withFrame, size_t{1}},
                                              std::tuple{"frameless.gif", withoutFrame, size_t{0}}}) {
        WriteFile(Path(file), bytes);
        const TCliResult info = Run({"info", file});
        ASSERT_EQ(info.Status, 0) << file << ": " << info.Err;
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(info.Out);
        // Matching dump(2) shows that the streamed comment lines use the same escapes the library
        // itself writes.
        EXPECT_EQ(info.Out, document.dump(2) + "\n") << file;
        EXPECT_EQ(document["comment"], expectedComment) << file;
        EXPECT_EQ(document["frames"].size(), frames) << file;
    }
}

} // namespace
} // namespace spinnaroo::test
