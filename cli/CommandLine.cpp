#include "cli/CommandLine.h"

#include "cli/ArgumentValues.h"

#include <optional>
#include <string>

#ifndef SPINNAROO_VERSION
#error "SPINNAROO_VERSION must be defined by the build"
#endif

namespace spinnaroo {

namespace {

// Accepts what `parse` reads and hands CLI11 the value in decimal, so the
// option's integer receives exactly what was read.
template <class Parse>
CLI::Validator Accepting(Parse parse, const std::string& allowed)
{
    return CLI::Validator(
        [parse, allowed](std::string& text) -> std::string {
            const auto value = parse(text);
            if (!value)
                return "'" + text + "' is not allowed; use " + allowed;
            text = std::to_string(*value);
            return {};
        },
        "");
}

CLI::Validator WholeNumbers(int min, int max)
{
    return Accepting([min, max](const std::string& text) { return ParseWholeNumber(text, min, max); },
                     AllowedWholeNumbers(min, max));
}

CLI::Validator Colours()
{
    return Accepting(ParseColour, AllowedColours());
}

void DefineMake(CLI::App& app, TCommandLine& line)
{
    CLI::App* make = app.add_subcommand("make", "Draw a spinner and save it as a looping GIF");
    TOrvoGifSettings& settings = line.Make.Settings;
    make->add_option("--size", settings.Size, "Width and height of the frames in pixels, 8 to 4096")
        ->transform(WholeNumbers(8, 4096))
        ->type_name("N")
        ->capture_default_str();
    // The frame delay is stored in 16 bits.
    make->add_option("--msec", settings.MSec, "Time each frame is shown in milliseconds, 10 to 65535")
        ->transform(WholeNumbers(10, 65535))
        ->type_name("N")
        ->capture_default_str();
    make->add_option("--deg", settings.Deg, "Rotation step between frames in degrees: 30, 45 or 60")
        ->transform(Accepting(ParseDeg, AllowedDeg()))
        ->type_name("30|45|60")
        ->capture_default_str();
    make->add_option("--pattern", settings.Pattern, "Pattern: " + AllowedPatterns())
        ->transform(Accepting(ParsePattern, AllowedPatterns()))
        ->type_name("P")
        ->default_str(PatternNames[0]);
    make->add_option("--fore", settings.Fore, "Colour of the leading element: a colour name or #RRGGBB")
        ->transform(Colours())
        ->type_name("C")
        ->default_str("Black");
    make->add_option("--back", settings.Back,
                     "Background colour; the elements fade toward it, and it fills opaque frames")
        ->transform(Colours())
        ->type_name("C")
        ->default_str("White");
    make->add_flag_callback("--opaque", [&settings] { settings.Tran = false; },
                            "Fill the frames with the background colour instead of transparency");
    make->add_flag("--smooth", settings.Smooth,
                   "Anti-aliased edges, blended with the background colour (set it to the page colour)");
    make->add_option_function<TColor>(
            "--key", [&line](const TColor& key) { line.Make.Key = key; },
            "Fixed transparent key colour (instead of a random one) for reproducible files; "
            "it must differ from --fore and --back")
        ->transform(Colours())
        ->type_name("C");
    make->add_option("-o,--output", line.Make.Output, "File to write; - writes to standard output")
        ->type_name("FILE")
        ->capture_default_str();
    make->footer("Colours: " + AllowedColours() + ".");
}

void DefineInfo(CLI::App& app, TCommandLine& line)
{
    CLI::App* info = app.add_subcommand("info", "Print what a GIF file holds as one JSON object");
    info->add_option("FILE", line.File, "GIF file to inspect")->required();
}

void DefineFrames(CLI::App& app, TCommandLine& line)
{
    CLI::App* frames = app.add_subcommand(
        "frames", "Write every frame of a GIF file, decoded, as DIR/frame-000.bmp, frame-001.bmp, ...");
    frames->add_option("FILE", line.File, "GIF file to take apart")->required();
    frames->add_option("DIR", line.Dir, "Folder for the BMP files, created when missing")->required();
}

} // namespace

void DefineCommandLine(CLI::App& app, TCommandLine& line)
{
    app.description("Spinnaroo from the command line: make loading-spinner GIFs and look inside GIF files.");
    app.set_version_flag("--version", std::string("spinnaroo-cli ") + SPINNAROO_VERSION);
    DefineMake(app, line);
    DefineInfo(app, line);
    DefineFrames(app, line);
    // Set after the subcommands, which keep rejecting stray arguments
    // themselves: a word that names no command gets its own message below.
    app.allow_extras();
}

void FinishCommandLine(const CLI::App& app, TCommandLine& line)
{
    const std::vector<std::string> stray = app.remaining();
    if (!stray.empty())
        throw CLI::ValidationError("'" + stray.front() +
                                   "' is neither a command nor an option; use make, info, frames, --help or --version");
    if (app.get_subcommands().empty())
        throw CLI::ValidationError("a command is missing; use make, info or frames");
    if (app.got_subcommand("info")) {
        line.Command = ccInfo;
        return;
    }
    if (app.got_subcommand("frames")) {
        line.Command = ccFrames;
        return;
    }
    line.Command = ccMake;
    const TMakeOptions& make = line.Make;
    // The key would turn the pixels of that colour transparent.
    if (make.Key && (*make.Key == make.Settings.Fore || *make.Key == make.Settings.Back)) {
        const char* clash = *make.Key == make.Settings.Fore ? "--fore" : "--back";
        throw CLI::ValidationError("--key", "'" + FormatColour(*make.Key) + "' is not allowed: it equals " +
                                                clash + "; use a colour that differs from --fore and --back");
    }
}

} // namespace spinnaroo
