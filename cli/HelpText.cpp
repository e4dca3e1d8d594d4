/*
 * Builds the --help footers from small pieces: wrapped paragraphs, "# " comment lines above shell
 * commands continued with backslashes, and lists of named entries. The shared example constants
 * let the program footer and each command's footer show the same commands. The format titles and
 * the colour list come from the output-format table and the argument values.
 */
#include "cli/HelpText.h"

#include "cli/HelpFormatter.h"
#include "formats/OutputFormat.h"
#include "options/ArgumentValues.h"

#include <iterator>
#include <sstream>

namespace spinnaroo {

namespace {

std::string Wrapped(const std::string& text)
{
    // Adds the final newline that WrappedText leaves off.
    return WrappedText(text) + '\n';
}

// Every line of `text` wrapped after `prefix`, and continued under it.
std::string Prefixed(const std::string& prefix, const std::string& text)
{
    std::string lines;
    // Wraps to the width left after the prefix, so prefix and line together stay within HelpWidth:
    // "  # " leaves 68.
    std::istringstream wrapped(WrappedText(text, HelpWidth - prefix.size()));
    for (std::string line; std::getline(wrapped, line);)
        lines += prefix + line + '\n';
    return lines;
}

// A command line broken as the shell reads it: ' \' ends each line but the last.
std::string ShellLines(const std::string& command)
{
    constexpr const char* first = "  ";
    constexpr const char* continued = "      ";
    std::string lines = first;
    size_t lineLength = lines.size();
    std::istringstream words(command);
    for (std::string word; words >> word;) {
        // The first word follows the indent directly; each later word gets either a space or a
        // line break.
        if (lineLength > std::string(first).size()) {
            // The extra 2 keeps room for the " \" that would end the line. At length 60, a
            // 9-character word gives 60 + 1 + 9 + 2 = 72 and still fits.
            if (lineLength + 1 + word.size() + 2 > HelpWidth) {
                lines += std::string(" \\\n") + continued;
                lineLength = std::string(continued).size();
            } else {
                lines += ' ';
                ++lineLength;
            }
        }
        lines += word;
        lineLength += word.size();
    }
    return lines + '\n';
}

struct TExample {
    const char* Command;
    const char* Meaning;
};

std::string Examples(std::initializer_list<TExample> examples)
{
    std::string text = "Examples:\n";
    // Each example is its meaning as comment lines, then the command beneath.
    for (const TExample& example : examples)
        text += Prefixed("  # ", example.Meaning) + ShellLines(example.Command);
    return text;
}

const TExample MakeExample{"spinnaroo-cli make --size 64 --pattern ring --fore navy --key '#f0f' -o loading.gif",
                           "A 64-pixel navy ring on transparency, the same bytes on every run"};
const TExample InfoExample{"spinnaroo-cli info loading.gif", "What loading.gif holds, as JSON"};
const TExample FramesExample{"spinnaroo-cli frames loading.gif frames",
                             "Every frame as frames/frame-000.png, frame-001.png, ..."};
const TExample GalleryExample{
    "spinnaroo-cli gallery choose --size 48 --fore teal --back '#fdf6e3'",
    "choose/index.html: every pattern in teal for a page of colour #fdf6e3, to choose by looking"};

std::string Colours()
{
    std::string text = "Colours: " + AllowedColours() + ".";
    const std::string differences = ColourNamesThatDifferFromCss();
    // The note on clashing names is added only when some name clashes.
    if (!differences.empty())
        text += " Where a colour box name is also a CSS name of another colour, the colour box wins, as in "
                "the window: " + differences + ".";
    return Wrapped(text);
}

// A list under a heading: each name, and what it is beside or under it.
std::string Entries(const char* heading, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // Every meaning starts at column 6, under its name or beside it.
    constexpr size_t indent = 6;
    std::string text = std::string(heading) + "\n";
    for (const auto& [name, meaning] : entries) {
        const std::string shown = "  " + std::string(name);
        std::string block = Prefixed(std::string(indent, ' '), meaning);
        // A short name stands on the first line of its meaning.
        if (shown.size() < indent)
            block.replace(0, shown.size(), shown);
        else
            block.insert(0, shown + "\n");
        text += block;
    }
    return text;
}

std::string Files()
{
    return Entries(
        "Files:",
        {{"default.gif", "What make writes without -o, in the current folder."},
         {"DIR/frame-000.png, DIR/frame-001.png, ...",
          "The frames that frames writes (.bmp with --format bmp). A folder that holds frame files of an earlier "
          "run is refused unless --overwrite is given, which removes them first."},
         {"NAME.css, NAME.png",
          "A sprite sheet that make writes for -o NAME.css: the CSS names the PNG beside it."},
         {"DIR/index.html, DIR/PATTERN-exact.gif, DIR/PATTERN-smooth.webp, ...",
          "The page and the files that gallery writes."},
         {".NAME.HASH-N.spinnaroo-save",
          "A hidden file beside each file being saved, renamed over it once complete, so that a failed save "
          "leaves the old file whole; one left by a crash is removed by the next save of the same file."}});
}

std::string ExitStatus()
{
    return Entries("Exit status:",
                   {{"0", "Done."},
                    {"1", "A failure: a file that cannot be read or written, a GIF error. The message names the "
                          "file and says why."},
                    {"2", "A usage error: the message names the option, the value as typed and what is "
                          "allowed."}});
}

// "GIF, APNG, WebP and SVG"
std::string FormatTitles()
{
    std::string titles;
    // No separator before the first title, " and " before the last, ", " between the rest. One
    // format gives its title alone; two give "A and B".
    for (size_t i = 0; i < std::size(OutputFormats); ++i)
        titles += std::string(i == 0 ? "" : i + 1 == std::size(OutputFormats) ? " and " : ", ") +
                  OutputFormatTitle(OutputFormats[i]);
    return titles;
}

} // namespace

std::string ProgramDescription()
{
    return "Make loading-spinner animations as looping " + FormatTitles() +
           " files, as the Spinnaroo window does, and look inside GIF files.";
}

std::string ProgramFooter()
{
    // The sections are separated by blank lines, and the pointer to per-command help comes last.
    return Examples({MakeExample, InfoExample, FramesExample, GalleryExample}) + "\n" + Colours() + "\n" + Files() +
           "\n" + ExitStatus() + "\n" + Wrapped("Run 'spinnaroo-cli COMMAND --help' for the options of a command.");
}

std::string MakeFooter()
{
    return Examples({MakeExample,
                     {"spinnaroo-cli make --pattern Dots-Half --msec 100 --deg 45 --back cream --opaque -o - > dots.gif",
                      "Half-circle dots, 100 ms a frame, on an opaque cream background, to standard output"},
                     {"spinnaroo-cli make --pattern ring --smooth --scale 2 -o ring.css",
                      "A sprite sheet, sharp on HiDPI screens: ring.png and the CSS that animates it, ring.css"}}) +
           "\n" + Colours();
}

std::string InfoFooter()
{
    return Examples({InfoExample});
}

std::string FramesFooter()
{
    return Examples({FramesExample});
}

std::string GalleryFooter()
{
    return Examples({GalleryExample}) + "\n" +
           Wrapped("The page shows each file's size and the make command that writes it; it needs no network and "
                   "no script.") +
           "\n" + Colours();
}

} // namespace spinnaroo
