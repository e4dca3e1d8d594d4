// make and gallery with the design options: --count of a rotation step is
// that step, --deg and --count together are refused, a thickness made smaller
// and options without use are noted, and every format takes every option.
#include "CliProcess.h"

#include "support/GifCorpus.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {
namespace {

// Adds nothing to CliTest; it only gives these tests their own suite name.
class CliDesignOptionsTest : public CliTest {};

TEST_F(CliDesignOptionsTest, TheCountOfARotationStepIsThatStep)
{
    // Each pair is a count and the step it should equal, 360 divided by the count: 12 steps of 30
    // degrees, 8 of 45 and 6 of 60.
    for (const auto& [count, deg] : {std::pair("12", "30"), std::pair("8", "45"), std::pair("6", "60")}) {
        // Both runs use the same pattern and key colour, so the step is the only thing that could
        // make the two files differ.
        ASSERT_EQ(Run({"make", "--count", count, "--pattern", "arcs", "--key", "#0f0", "-o", "count.gif"}).Status, 0);
        ASSERT_EQ(Run({"make", "--deg", deg, "--pattern", "arcs", "--key", "#0f0", "-o", "deg.gif"}).Status, 0);
        // The check is byte-for-byte equality of the two files. The count is printed on failure to
        // tell which pair broke.
        EXPECT_EQ(ReadFileBytes(Path("count.gif").string()), ReadFileBytes(Path("deg.gif").string())) << "--count " << count;
    }
}

TEST_F(CliDesignOptionsTest, BadDesignValuesAreRefusedNamingTheOption)
{
    // One refused set of options, and a piece of text that must appear in standard error.
    struct TCase {
        std::vector<std::string> Args;
        const char* Message;
    };
    // Messages are matched as substrings, so some cases check only the range part of the text.
    // --count 2 and 37 sit just outside 3 to 36, and 1e0 is refused even though its value, 1, lies
    // in the thickness range.
    const TCase cases[] = {
        {{"--deg", "45", "--count", "8"}, "both set the step; give --deg or --count"},
        {{"--count", "2"}, "'2' is not allowed; use a whole number from 3 to 36"},
        {{"--count", "37"}, "from 3 to 36"},
        {{"--thickness", "0.2"}, "use a number from 0.25 to 4"},
        {{"--thickness", "1e0"}, "'1e0' is not allowed"},
        {{"--thickness", "-1"}, "'-1' is not allowed"},
        {{"--caps", "square"}, "use round or flat"},
        {{"--frames", "3"}, "from 4 to 60"},
        {{"--fade", "greenish"}, "'greenish' is not allowed"},
    };
    for (const TCase& c : cases) {
        // Each run starts from make -o refused.gif and appends the case's options.
        std::vector<std::string> args{"make", "-o", "refused.gif"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult result = Run(args);
        // Status 2 marks a usage error. The whole command line is shown on failure.
        EXPECT_EQ(result.Status, 2) << JoinArguments(args);
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        // A refused run must leave the test folder empty, with no partial refused.gif.
        EXPECT_TRUE(FolderContents().empty());
    }
}

TEST_F(CliDesignOptionsTest, NotesSayWhatIsDrawnOtherwiseThanAsked)
{
    struct TCase {
        std::vector<std::string> Args;
        const char* Note;
    };
    // Each case is accepted but noted. Ring and dots draw a thickness or element size other than
    // the one asked for, and --frames and --count are noted when the pattern has no use for them.
    const TCase cases[] = {
        {{"--pattern", "ring", "--thickness", "4"}, "--thickness '4': drawn at 1.5 times the usual size for ring"},
        {{"--pattern", "dots", "--count", "3"}, "the elements: drawn at 0.6 times the usual size for dots"},
        {{"--pattern", "spokes", "--frames", "20"}, "--frames is for bounce, pulse, bars and grow-arc"},
        {{"--pattern", "pulse", "--count", "9"}, "--count is for the rotating patterns"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args{"make", "-o", "noted.gif"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult result = Run(args);
        // A note does not fail the run: the status stays 0 and the note goes to standard error.
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_NE(result.Err.find(c.Note), std::string::npos) << result.Err;
    }
}

TEST_F(CliDesignOptionsTest, EveryFormatTakesEveryOptionAndMotion)
{
    // Each design mixes options tied to one pattern or motion. The last design ends in -O, which
    // the loop below tries only with gif.
    const std::vector<std::string> designs[] = {
        {"--pattern", "spokes", "--count", "9", "--thickness", "1.5", "--caps", "round", "--reverse"},
        {"--pattern", "arcs-half", "--count", "10", "--fade", "orange", "--smooth"},
        {"--pattern", "bounce", "--frames", "16"},
        {"--pattern", "pulse", "--fade", "#ccc", "--opaque"},
        {"--pattern", "bars", "--caps", "round", "--smooth", "--reverse"},
        {"--pattern", "grow-arc", "--thickness", "0.5", "-O"},
    };
    for (const std::vector<std::string>& design : designs)
        for (const char* format : {"gif", "apng", "webp", "svg"}) {
            // The check is on the last argument, so only designs ending in -O are skipped for
            // apng, webp and svg.
            if (std::string(format) != "gif" && design.back() == "-O")
                continue;
            // The output is named made, with no extension, so --format alone chooses the format.
            std::vector<std::string> args{"make", "--size", "40", "--format", format, "-o", "made"};
            args.insert(args.end(), design.begin(), design.end());
            const TCliResult result = Run(args);
            EXPECT_EQ(result.Status, 0) << JoinArguments(args) << "\n" << result.Err;
            // The file must be larger than 100 bytes; what it shows is not checked here.
            EXPECT_GT(ReadFileBytes(Path("made").string()).size(), 100u) << JoinArguments(args);
        }
}

TEST_F(CliDesignOptionsTest, TheGalleryShowsTheMotions)
{
    // gallery writes into the folder page, with index.html at its top.
    ASSERT_EQ(Run({"gallery", "page", "--size", "24", "--thickness", "1.25", "--reverse"}).Status, 0);
    const std::vector<uint8_t> page = ReadFileBytes(Path("page/index.html").string());
    const std::string html(page.begin(), page.end());
    // One file name per motion, with smooth or exact variants and different extensions, must be
    // linked from the page.
    for (const char* motion : {"bounce-exact.gif", "pulse-smooth.svg", "bars-exact.webp", "grow-arc-smooth.png"})
        EXPECT_NE(html.find(motion), std::string::npos) << motion;
    // The options given to gallery must appear on the page as they were typed.
    EXPECT_NE(html.find("--thickness 1.25 --reverse"), std::string::npos);
}

} // namespace
} // namespace spinnaroo::test
