// Usage errors: one line on standard error naming the option, the value and
// what is allowed; exit status 2; nothing written.
#include "CliProcess.h"

#include "formats/OutputFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <fstream>
#include <iterator>
#include <sstream>

namespace spinnaroo::test {
namespace {

// One usage case: the arguments, and pieces the single error line must contain; pieces are matched
// as substrings.
struct TUsageCase {
    std::vector<std::string> Args;
    std::vector<std::string> Mentions; // pieces the message must contain
};

// Test names show the command line, not the bytes of the case.
void PrintTo(const TUsageCase& usage, std::ostream* out) { *out << JoinArguments(usage.Args); }

// Each case runs in its own fresh working folder, so the final check that the folder is empty
// holds for each case.
class CliUsageTest : public CliTest, public ::testing::WithParamInterface<TUsageCase> {};

// For a usage error the program exits 2 and prints one line on standard error, with no control
// byte but the trailing newline. The line holds every expected piece and none of the argument
// parser's own wording. Standard output stays empty and no file is left in the folder.
TEST_P(CliUsageTest, RejectsWithOneLineAndStatus2)
{
    const TUsageCase& usage = GetParam();
    const TCliResult result = Run(usage.Args);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    // The cast to unsigned char keeps iscntrl defined for bytes at or above 0x80. An ESC typed in
    // an argument must therefore come back escaped, as in '3\e[2J'.
    const auto control = [](char c) { return c != '\n' && std::iscntrl(static_cast<unsigned char>(c)); };
    EXPECT_EQ(std::count_if(result.Err.begin(), result.Err.end(), control), 0) << "control bytes shown: " << result.Err;
    for (const std::string& piece : usage.Mentions)
        EXPECT_NE(result.Err.find(piece), std::string::npos) << "missing \"" << piece << "\" in " << result.Err;
    // The argument parser's own words never reach the user.
    for (const char* parserWords : {"not expected", "required", "At Most", "Expected", "override", "Subcommand"})
        EXPECT_EQ(result.Err.find(parserWords), std::string::npos) << result.Err;
    EXPECT_TRUE(result.Out.empty());
    EXPECT_TRUE(FolderContents().empty()) << "a usage error wrote a file";
}

// The allowed ranges are shared by many cases: 7 and 4097 fall just outside the sizes, and 19 and
// 65536 just outside the delays.
const std::string Sizes = "whole number from 8 to 4096";
const std::string Times = "whole number from 20 to 65535";
const std::string Colours = "#RGB, #RRGGBB, a CSS colour name or one of Black, Maroon";
// Only delays under 20 ms get this explanation added to the range.
const std::string TooShort = "is too short: GIF files keep hundredths of a second, and browsers play delays under 20 ms "
                             "at 100 ms";

// An overflowing size is still rejected with the option and the range. A key must differ from
// --fore and --back, where --back defaults to white, so WHITE is refused; it has no use with
// --opaque, and must not be a colour the frames draw, with #ccc shown expanded to #cccccc. When
// typed text is echoed, ESC, newline and tab become \e, \n and \t, and bytes that are refused
// become uppercase \xHH; a well-formed multibyte sequence stays as typed, while the BEL after it
// becomes \x07.
INSTANTIATE_TEST_SUITE_P(
    Options, CliUsageTest,
    ::testing::Values(
        TUsageCase{{"make", "--size", "7"}, {"--size", "'7'", Sizes}},
        TUsageCase{{"make", "--size", "4097"}, {"--size", "'4097'", Sizes}},
        TUsageCase{{"make", "--size", "-32"}, {"--size", "'-32'", Sizes}},
        TUsageCase{{"make", "--size", "32.5"}, {"--size", "'32.5'", Sizes}},
        TUsageCase{{"make", "--size", "99999999999999999999"}, {"--size", Sizes}},
        TUsageCase{{"make", "--size", "big"}, {"--size", "'big'", Sizes}},
        TUsageCase{{"make", "--msec", "0"}, {"--msec", "'0'", TooShort, Times}},
        TUsageCase{{"make", "--msec", "19"}, {"--msec", "'19'", TooShort, Times}},
        TUsageCase{{"make", "--msec", "65536"}, {"--msec", "'65536'", Times}},
        TUsageCase{{"make", "--msec", "fast"}, {"--msec", "'fast'", Times}},
        TUsageCase{{"make", "--deg", "15"}, {"--deg", "'15'", "30, 45 or 60"}},
        TUsageCase{{"make", "--deg", "90"}, {"--deg", "'90'", "30, 45 or 60"}},
        TUsageCase{{"make", "--pattern", "14"}, {"--pattern", "'14'", "0 to 13 or one of spokes", "grow-arc"}},
        TUsageCase{{"make", "--pattern", "Wheel"}, {"--pattern", "'Wheel'", "ring-half"}},
        TUsageCase{{"make", "--fore", "pinkish"}, {"--fore", "'pinkish'", Colours}},
        TUsageCase{{"make", "--fore", "#12345"}, {"--fore", "'#12345'", Colours}},
        TUsageCase{{"make", "--fore", "#12"}, {"--fore", "'#12'", Colours}},
        TUsageCase{{"make", "--fore", "#1234"}, {"--fore", "'#1234'", Colours}},
        TUsageCase{{"make", "--fore", "light blue"}, {"--fore", "'light blue'", Colours}},
        TUsageCase{{"make", "--back", "#12345G"}, {"--back", "'#12345G'", Colours}},
        TUsageCase{{"make", "--back", "123456"}, {"--back", "'123456'", Colours}},
        TUsageCase{{"make", "--key", "#+12345"}, {"--key", "'#+12345'", Colours}},
        TUsageCase{{"make", "--key", "WHITE"}, {"--key", "'WHITE'", "colour of --back", "differs from --fore and --back"}},
        TUsageCase{{"make", "--fore", "Red", "--key", "#f00"}, {"--key", "'#f00'", "colour of --fore"}},
        TUsageCase{{"make", "--key", "#123456", "--opaque"}, {"--key", "'#123456'", "no use with --opaque"}},
        TUsageCase{{"make", "--opaque", "--back", "#010203", "--key", "#010203"}, {"--key", "no use with --opaque"}},
        TUsageCase{{"make", "--size"}, {"--size needs a value", "make --help"}},
        TUsageCase{{"make", "-o"}, {"--output needs a value"}},
        TUsageCase{{"make", "--opaque=yes"}, {"--opaque takes no value"}},
        TUsageCase{{"make", "--size", "64", "--size", "32"}, {"--size is given 2 times; give it once"}},
        TUsageCase{{"make", "--fore", "red", "-o", "a.gif", "--output", "b.gif"}, {"--output is given 2 times"}},
        TUsageCase{{"make", "--opaque", "--opaque"}, {"--opaque is given 2 times"}},
        TUsageCase{{"frames", "a.gif", "out", "-q", "--quiet"}, {"--quiet is given 2 times"}},
        TUsageCase{{"make", "--bogus"}, {"'--bogus' is not an option of make"}},
        TUsageCase{{"make", "extra"}, {"'extra' is one argument too many: make takes only options"}},
        TUsageCase{{}, {"command is missing", "make, info, frames or gallery"}},
        TUsageCase{{"paint"}, {"'paint'", "make, info, frames"}},
        TUsageCase{{"paint", "make"}, {"'paint'"}},
        TUsageCase{{"--bogus"}, {"'--bogus'"}},
        TUsageCase{{"info"}, {"info needs FILE"}},
        TUsageCase{{"info", "a.gif", "b.gif"}, {"'b.gif' is one argument too many: info takes FILE"}},
        TUsageCase{{"frames", "a.gif"}, {"frames needs DIR"}},
        TUsageCase{{"gallery"}, {"gallery needs DIR"}},
        TUsageCase{{"gallery", "out", "--pattern", "ring"}, {"'--pattern' is not an option of gallery"}},
        TUsageCase{{"gallery", "out", "--size", "4"}, {"--size", "'4'", Sizes}},
        TUsageCase{{"gallery", "out", "--key", "navy", "--fore", "#000080"}, {"'navy'", "colour of --fore"}},
        TUsageCase{{"gallery", "out", "--opaque", "--key", "red"}, {"'red' has no use with --opaque"}},
        // A key the frames draw would punch holes into them.
        TUsageCase{{"make", "--key", "#5d5d5d"}, {"--key", "'#5d5d5d'", "draw #5d5d5d as a shade of their elements"}},
        TUsageCase{{"make", "--pattern", "spokes-half", "--key", "#ccc"}, {"'#ccc'", "draw #cccccc"}},
        TUsageCase{{"make", "--smooth", "--key", "Gray"}, {"'Gray'", "draw #808080 as a shade of their smooth edges"}},
        TUsageCase{{"gallery", "out", "--key", "#cccccc"}, {"'#cccccc'", "draw #cccccc"}},
        // What was typed is quoted with control bytes and broken UTF-8 escaped.
        TUsageCase{{"make", "--size", "3\x1b[2J"}, {"'3\\e[2J'", Sizes}},
        TUsageCase{{"make", "--fore", "re\nd\t"}, {"'re\\nd\\t'", Colours}},
        TUsageCase{{"make", "--pattern", "\xff\xfe\xc2\x9b"}, {"'\\xFF\\xFE\\xC2\\x9B'"}},
        TUsageCase{{"info", "a.gif", "\xe3\x81\x82\x07"}, {"'\xe3\x81\x82\\x07' is one argument too many"}}));

// The four commands that the help, the man page and these tests must all cover.
const std::vector<std::string> Commands{"make", "info", "frames", "gallery"};

// Every command must appear both in an indented command list and in an example line. Newlines are
// turned into spaces so that a sentence wrapped over several lines still matches as one. --version
// must print the program name, and neither help nor version may write a file.
TEST_F(CliTest, HelpAndVersionSucceedOnStandardOutput)
{
    const TCliResult help = Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const std::string& command : Commands) {
        EXPECT_NE(help.Out.find("\n  " + command + " "), std::string::npos) << command;
        EXPECT_NE(help.Out.find("\n  spinnaroo-cli " + command + " "), std::string::npos) << "no example of " << command;
    }
    std::string flowing = help.Out;
    std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    EXPECT_NE(flowing.find("the colour box wins, as in the window: SkyBlue is #a6caf0 (CSS #87ceeb)"), std::string::npos)
        << help.Out;

    const TCliResult makeHelp = Run({"make", "--help"});
    EXPECT_EQ(makeHelp.Status, 0);
    for (const char* option : {"--size", "--msec", "--deg", "--pattern", "--fore", "--back", "--opaque", "--key", "-o"})
        EXPECT_NE(makeHelp.Out.find(option), std::string::npos) << option;

    const TCliResult version = Run({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.rfind("spinnaroo-cli ", 0), 0u) << version.Out;
    EXPECT_TRUE(FolderContents().empty());
}

// The help of the program and of every command, one line each.
std::vector<std::vector<std::string>> EveryHelp()
{
    std::vector<std::vector<std::string>> helps{{"--help"}};
    for (const std::string& command : Commands)
        helps.push_back({command, "--help"});
    return helps;
}

// Line length is counted in bytes, so a line with multibyte characters is held to a stricter limit
// than what it shows.
TEST_F(CliTest, HelpFitsEightyColumns)
{
    for (const std::vector<std::string>& args : EveryHelp()) {
        std::istringstream help(Run(args).Out);
        for (std::string line; std::getline(help, line);)
            EXPECT_LE(line.size(), 80u) << JoinArguments(args) << ": " << line;
    }
}

// Reads in text mode; a missing file gives an empty string, which the man page test stops on with
// its first ASSERT.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The man page's text with roff's escapes undone.
std::string ManPageText()
{
    std::string text = ReadText(SPINNAROO_CLI_MAN);
    // The search resumes after the text just put in, so a backslash produced from \e is not read
    // as the start of a new escape. Because \& is replaced with nothing, the search stays in place
    // and catches an escape that follows straight after.
    for (const auto& [escaped, plain] : {std::pair<std::string, std::string>{"\\-", "-"}, {"\\&", ""}, {"\\e", "\\"}})
        for (size_t at = 0; (at = text.find(escaped, at)) != std::string::npos; at += plain.size())
            text.replace(at, escaped.size(), plain);
    return text;
}

// Each command needs a .SS subsection in the page, and every line of every help must appear in the
// page followed by a newline. Only in the top-level help are the three headings matched against
// the page's own .SH sections instead of verbatim.
TEST_F(CliTest, ManPageHoldsEveryLineOfTheHelp)
{
    const std::string page = ManPageText();
    ASSERT_FALSE(page.empty()) << SPINNAROO_CLI_MAN;
    for (const std::string& command : Commands)
        EXPECT_NE(page.find("\n.SS " + command + "\n"), std::string::npos) << command;
    // The program's help has these paragraphs under the page's own sections.
    const std::map<std::string, std::string> sections{
        {"Examples:", ".SH EXAMPLES"}, {"Files:", ".SH FILES"}, {"Exit status:", ".SH EXIT STATUS"}};
    for (const std::vector<std::string>& args : EveryHelp()) {
        std::istringstream help(Run(args).Out);
        for (std::string line; std::getline(help, line);) {
            const auto section = sections.find(line);
            const std::string expected = args.size() == 1 && section != sections.end() ? section->second : line;
            EXPECT_NE(page.find(expected + "\n"), std::string::npos) << JoinArguments(args) << ": " << line;
        }
    }
}

// The page as man shows it on a terminal of `columns`, without bold or underlining.
std::string RenderedManPage(int columns)
{
    // -rLL sets the line length to the given width, and the path is put in single quotes so spaces
    // in it survive the shell. 2>&1 brings groff's own errors into the text, so they show in any
    // failure message.
    const std::string command = "groff -man -Tascii -rLL=" + std::to_string(columns) + "n -P-cbou '" +
                                std::string(SPINNAROO_CLI_MAN) + "' 2>&1";
    // pclose runs when the function returns; if popen fails, the loop does not run and the text
    // stays empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    char buffer[4096];
    for (size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, got);
    return text;
}

// An empty render or failed groff stops the test at NAME. Otherwise each rendered line must fit 80
// columns and every usual section heading must be present.
TEST_F(CliTest, ManPageFitsEightyColumnsAndHasTheUsualSections)
{
    const std::string page = RenderedManPage(80);
    ASSERT_NE(page.find("NAME"), std::string::npos) << page;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    for (const char* section : {"\nNAME\n", "\nSYNOPSIS\n", "\nDESCRIPTION\n", "\nCOMMANDS\n", "\nEXIT STATUS\n",
                                "\nFILES\n", "\nEXAMPLES\n"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    // The NAME line says what the program makes, in every format.
    const std::string name = page.substr(page.find("\nNAME\n"), page.find("\nSYNOPSIS\n") - page.find("\nNAME\n"));
    for (const TOutputFormat format : OutputFormats)
        EXPECT_NE(name.find(OutputFormatTitle(format)), std::string::npos) << name;
}

} // namespace
} // namespace spinnaroo::test
