#include "cli/CommandLine.h"

#include "cli/ArgumentValues.h"
#include "cli/Console.h"
#include "cli/HelpText.h"

#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

#ifndef SPINNAROO_VERSION
#error "SPINNAROO_VERSION must be defined by the build"
#endif

namespace spinnaroo {

namespace {

// Shorter delays are written as one hundredth of a second, which browsers play at 100 ms.
constexpr int MinMSec = 20;

using TRefusal = std::function<std::string(const std::string& text)>;

TRefusal NotAllowed(const std::string& allowed)
{
    return [allowed](const std::string& text) { return "'" + text + "' is not allowed; use " + allowed; };
}

// Accepts what `parse` reads and hands CLI11 the value in decimal, so the
// option's integer receives exactly what was read; keeps the text as typed
// for later messages, and says with `refuse` why a text is not accepted.
template <class Parse>
CLI::Validator Accepting(Parse parse, TRefusal refuse, TMakeOptions& make, const std::string& option)
{
    return CLI::Validator(
        [parse, refuse, &make, option](std::string& text) -> std::string {
            make.Typed[option] = text;
            const auto value = parse(text);
            if (!value)
                return refuse(text);
            text = std::to_string(*value);
            return {};
        },
        "");
}

CLI::Validator WholeNumbers(int min, int max, TMakeOptions& make, const std::string& option)
{
    return Accepting([min, max](const std::string& text) { return ParseWholeNumber(text, min, max); },
                     NotAllowed(AllowedWholeNumbers(min, max)), make, option);
}

CLI::Validator Colours(TMakeOptions& make, const std::string& option)
{
    return Accepting(ParseColour, NotAllowed(AllowedColours()), make, option);
}

CLI::Validator MilliSeconds(TMakeOptions& make)
{
    // The delay is stored in 16 bits.
    const std::string allowed = AllowedWholeNumbers(MinMSec, 65535);
    const TRefusal refuse = [allowed](const std::string& text) {
        if (ParseWholeNumber(text, 0, MinMSec - 1))
            return "'" + text + "' is too short: GIF files keep hundredths of a second, and browsers play delays " +
                   "under " + std::to_string(MinMSec) + " ms at 100 ms; use " + allowed;
        return NotAllowed(allowed)(text);
    };
    return Accepting([allowed](const std::string& text) { return ParseWholeNumber(text, MinMSec, 65535); }, refuse,
                     make, "--msec");
}

void DefineQuiet(CLI::App& command, TCommandLine& line)
{
    command.add_flag("-q,--quiet", line.Quiet, "No progress bar and no notes; warnings and errors still show");
}

// A repeated option is refused in FinishCommandLine, in our words; a flag
// takes no value.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description)
{
    CLI::App* command = app.add_subcommand(name, description)->group("Commands");
    command->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->disable_flag_override();
    return command;
}

// The options that say how the spinner looks, shared by make and gallery.
void DefineDrawingOptions(CLI::App& command, TMakeOptions& options)
{
    TOrvoGifSettings& settings = options.Settings;
    command.add_option("--size", settings.Size, "Width and height of the frames in pixels, 8 to 4096")
        ->transform(WholeNumbers(8, 4096, options, "--size"))
        ->type_name("N")
        ->capture_default_str();
    command.add_option("--msec", settings.MSec,
                       "Time each frame is shown in milliseconds, 20 to 65535; GIF files keep hundredths")
        ->transform(MilliSeconds(options))
        ->type_name("N")
        ->capture_default_str();
    command.add_option("--deg", settings.Deg, "Rotation step between frames in degrees: 30, 45 or 60")
        ->transform(Accepting(ParseDeg, NotAllowed(AllowedDeg()), options, "--deg"))
        ->type_name("30|45|60")
        ->capture_default_str();
    command.add_option("--fore", settings.Fore, "Colour of the leading element")
        ->transform(Colours(options, "--fore"))
        ->type_name("C")
        ->default_str(DefaultForeName);
    command.add_option("--back", settings.Back,
                       "Background colour; the elements fade toward it, and it fills opaque frames")
        ->transform(Colours(options, "--back"))
        ->type_name("C")
        ->default_str(DefaultBackName);
    command.add_flag_callback("--opaque", [&settings] { settings.Tran = false; },
                              "Fill the frames with the background colour instead of transparency");
    command
        .add_option_function<TColor>(
            "--key", [&options](const TColor& key) { options.Key = key; },
            "Fixed transparent key colour (instead of a random one) for reproducible files; "
            "it must differ from --fore and --back, and has no use with --opaque")
        ->transform(Colours(options, "--key"))
        ->type_name("C");
}

void DefineMake(CLI::App& app, TCommandLine& line)
{
    CLI::App* make = AddCommand(app, "make", "Draw a spinner and save it as a looping GIF, APNG, WebP or SVG");
    TMakeOptions& options = line.Make;
    TOrvoGifSettings& settings = options.Settings;
    make->add_option("--pattern", settings.Pattern, "Pattern: " + AllowedPatterns() + " (any case)")
        ->transform(Accepting(ParsePattern, NotAllowed(AllowedPatterns()), options, "--pattern"))
        ->type_name("P")
        ->default_str(PatternNames[0]);
    DefineDrawingOptions(*make, options);
    make->add_flag("--smooth", settings.Smooth,
                   "Anti-aliased edges, blended with the background colour (set it to the page colour)");
    make->add_flag("-O,--optimize", settings.Optimize,
                   "Save the same frames in the smallest layout found: cropped frames, one small "
                   "colour table, the same picture in every viewer");
    make->add_option("-o,--output", options.Output,
                     "File to write; - writes to standard output (never to a terminal)")
        ->type_name("FILE")
        ->capture_default_str();
    DefineMakeFormat(*make, options);
    DefineQuiet(*make, line);
    make->footer(MakeFooter());
}

void DefineGallery(CLI::App& app, TCommandLine& line)
{
    CLI::App* gallery = AddCommand(app, "gallery",
                                   "Write DIR/index.html showing every pattern, exact and smooth, in every "
                                   "format, on light, dark and page-colour backgrounds, to choose by looking");
    gallery->add_option("DIR", line.Dir, "Folder for the page and its files, created when missing")->required();
    DefineDrawingOptions(*gallery, line.Make);
    DefineQuiet(*gallery, line);
    gallery->footer(GalleryFooter());
}

void DefineInfo(CLI::App& app, TCommandLine& line)
{
    CLI::App* info = AddCommand(app, "info", "Print what a GIF file holds as one JSON object");
    info->add_option("FILE", line.File, "GIF file to inspect; - reads standard input")->required();
    DefineQuiet(*info, line);
    info->footer(InfoFooter());
}

void DefineFrames(CLI::App& app, TCommandLine& line)
{
    CLI::App* frames = AddCommand(
        app, "frames", "Write every frame of a GIF file, decoded, as DIR/frame-000.png, frame-001.png, ...");
    frames->add_option("FILE", line.File, "GIF file to take apart; - reads standard input")->required();
    frames->add_option("DIR", line.Dir, "Folder for the frame files, created when missing")->required();
    DefineFramesFormat(*frames, line.FramesFormat);
    DefineQuiet(*frames, line);
    frames->footer(FramesFooter());
}

void RefuseRepeatedOptions(const CLI::App& command)
{
    for (const CLI::Option* option : command.get_options())
        if (option->count() > 1)
            throw CLI::ValidationError(option->get_name() + " is given " + std::to_string(option->count()) +
                                       " times; give it once");
}

void CheckDrawingOptions(const TMakeOptions& make)
{
    if (make.Key && !make.Settings.Tran)
        throw CLI::ValidationError("--key", "'" + make.Typed.at("--key") +
                                                "' has no use with --opaque: opaque frames have no transparent "
                                                "colour; leave out --key or --opaque");
    // The key would turn the pixels of that colour transparent.
    if (make.Key && (*make.Key == make.Settings.Fore || *make.Key == make.Settings.Back)) {
        const char* clash = *make.Key == make.Settings.Fore ? "--fore" : "--back";
        throw CLI::ValidationError("--key", "'" + make.Typed.at("--key") + "' is not allowed: it is the colour of " +
                                                clash + "; use a colour that differs from --fore and --back");
    }
}

void CheckOutput(const TMakeOptions& make)
{
    if (make.Output == StandardOutputName && IsTerminal(STDOUT_FILENO))
        throw CLI::ValidationError("-o", "'-' would write binary data to a terminal; redirect standard output "
                                         "to a file or a pipe, or name a file");
}

} // namespace

void DefineCommandLine(CLI::App& app, TCommandLine& line)
{
    app.description(ProgramDescription());
    // Set before the commands, which share the formatter.
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app.set_version_flag("--version", std::string("spinnaroo-cli ") + SPINNAROO_VERSION);
    DefineMake(app, line);
    DefineInfo(app, line);
    DefineFrames(app, line);
    DefineGallery(app, line);
    app.footer(ProgramFooter());
    // Set after the commands, which keep rejecting stray arguments
    // themselves: a word that names no command gets its own message below.
    app.allow_extras();
}

void FinishCommandLine(const CLI::App& app, TCommandLine& line)
{
    const std::vector<std::string> stray = app.remaining();
    if (!stray.empty())
        throw CLI::ValidationError("'" + stray.front() + "' is neither a command nor an option; use make, info, "
                                                         "frames, gallery, --help or --version");
    if (app.get_subcommands().empty())
        throw CLI::ValidationError("a command is missing; use make, info, frames or gallery");
    const CLI::App& command = *app.get_subcommands().front();
    RefuseRepeatedOptions(command);
    if (command.get_name() == "info") {
        line.Command = ccInfo;
        return;
    }
    if (command.get_name() == "frames") {
        line.Command = ccFrames;
        return;
    }
    CheckDrawingOptions(line.Make);
    if (command.get_name() == "gallery") {
        line.Command = ccGallery;
        return;
    }
    line.Command = ccMake;
    CheckOutput(line.Make);
    SettleMakeFormat(line.Make);
}

} // namespace spinnaroo
