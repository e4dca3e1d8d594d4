#include "cli/HelpText.h"

#include "options/ArgumentValues.h"

#include <sstream>

namespace spinnaroo {

namespace {

constexpr size_t HelpWidth = 79;

// `text` broken into lines of at most HelpWidth characters at spaces.
std::string Wrapped(const std::string& text)
{
    std::string lines;
    size_t lineLength = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (lineLength > 0 && lineLength + 1 + word.size() > HelpWidth) {
            lines += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            lines += ' ';
            ++lineLength;
        }
        lines += word;
        lineLength += word.size();
    }
    return lines + '\n';
}

std::string Examples(std::initializer_list<std::pair<const char*, const char*>> examples)
{
    std::string text = "Examples:\n";
    for (const auto& [command, meaning] : examples)
        text += std::string("  ") + command + "\n      " + meaning + "\n";
    return text;
}

const std::pair<const char*, const char*> MakeExample{
    "spinnaroo-cli make --size 64 --pattern ring --fore navy --key '#f0f' -o loading.gif",
    "a 64-pixel navy ring on transparency, the same bytes on every run"};
const std::pair<const char*, const char*> InfoExample{"spinnaroo-cli info loading.gif",
                                                      "what loading.gif holds, as JSON"};
const std::pair<const char*, const char*> FramesExample{
    "spinnaroo-cli frames loading.gif frames", "every frame as frames/frame-000.png, frame-001.png, ..."};
const std::pair<const char*, const char*> GalleryExample{
    "spinnaroo-cli gallery choose --size 48 --fore teal --back '#fdf6e3'",
    "choose/index.html: every pattern in teal for a page of colour #fdf6e3, to choose by looking"};

std::string Colours()
{
    std::string text = "Colours: " + AllowedColours() + ".";
    const std::string differences = ColourNamesThatDifferFromCss();
    if (!differences.empty())
        text += " Where a colour box name is also a CSS name of another colour, the colour box wins, as in "
                "the window: " + differences + ".";
    return Wrapped(text);
}

std::string ExitStatus()
{
    return Wrapped("Exit status: 0 done, 1 a failure (a file that cannot be read or written, a GIF error), 2 a "
                   "usage error.");
}

} // namespace

std::string ProgramDescription()
{
    return "Make loading-spinner animations as looping GIFs, as the Spinnaroo window does, and look inside GIF "
           "files.";
}

std::string ProgramFooter()
{
    return Examples({MakeExample, InfoExample, FramesExample, GalleryExample}) + "\n" + Colours() + "\n" + ExitStatus() +
           "Run 'spinnaroo-cli COMMAND --help' for the options of a command.";
}

std::string MakeFooter()
{
    return Examples({MakeExample,
                     {"spinnaroo-cli make --pattern Dots-Half --msec 100 --deg 45 --back cream --opaque -o - > dots.gif",
                      "half-circle dots, 100 ms a frame, on an opaque cream background, to standard output"}}) +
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
