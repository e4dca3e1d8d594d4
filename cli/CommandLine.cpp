/*
 * Builds the CLI11 command line of the make, info, frames and gallery commands and checks what was
 * parsed. DefineCommandLine registers the commands; the drawing options bind no variable but a
 * validator that reads each value straight into TMakeOptions through the reader URLs share, so
 * values land while CLI11 parses. FinishCommandLine must run after parsing: it refuses stray
 * words, a missing command and repeated options, records the command and runs the cross-option
 * checks single values cannot make. The TCommandLine must outlive parsing, since validators and
 * flag callbacks hold references to it.
 */
#include "cli/CommandLine.h"

#include "cli/Console.h"
#include "cli/HelpFormatter.h"
#include "cli/HelpText.h"
#include "designer/Patterns.h"
#include "options/ArgumentValues.h"
#include "options/SpinnerOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#ifndef SPINNAROO_VERSION
#error "SPINNAROO_VERSION must be defined by the build"
#endif

namespace spinnaroo {

namespace {

// Reads the option's value with the reader URLs share, into `make`. Bound to no
// variable, so CLI11 leaves the value where the reader put it.
CLI::Validator Reading(const char* name, TMakeOptions& make)
{
    // The name must be one FindSpinnerOption knows; its result is dereferenced without a check.
    const TSpinnerOption& option = *FindSpinnerOption(name);
    return CLI::Validator(
        [&option, &make](std::string& text) -> std::string {
            // CLI11 takes an empty returned string as acceptance, so a read without refusal
            // becomes empty and a refusal message becomes the validation error. Both references
            // are held until parsing ends.
            return ReadSpinnerOption(option, text, make).value_or(std::string());
        },
        "");
}

// "30|45|60"
std::string RotationStepChoices()
{
    std::string choices;
    // The separator goes before every step but the first: 30, 45, 60 make "30|45|60".
    for (const int deg : RotationSteps)
        choices += (choices.empty() ? "" : "|") + std::to_string(deg);
    return choices;
}

// A flag of the shared options, given once with no value.
void AddFlag(CLI::App& command, const std::string& names, const char* name, TMakeOptions& make,
             const std::string& description)
{
    const TSpinnerOption& option = *FindSpinnerOption(name);
    // A flag has no text, so the reader gets an empty one each time the flag appears.
    command.add_flag_callback(names, [&option, &make] { ReadSpinnerOption(option, "", make); }, description);
}

void DefineQuiet(CLI::App& command, TCommandLine& line)
{
    // Bound straight to line.Quiet rather than read through Reading.
    command.add_flag("-q,--quiet", line.Quiet, "No progress bar and no notes; warnings and errors still show");
}

// A repeated option is refused in FinishCommandLine, in our words; a flag
// takes no value.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description)
{
    CLI::App* command = app.add_subcommand(name, description)->group("Commands");
    // option_defaults apply to options added after this, so each command must be made here before
    // its options. TakeLast keeps CLI11 from refusing a repeat itself while still counting it, and
    // disable_flag_override refuses a value given to a flag, such as --opaque=no.
    command->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->disable_flag_override();
    return command;
}

// The options that say how the spinner looks, shared by make and gallery.
void DefineDrawingOptions(CLI::App& command, TMakeOptions& options)
{
    // default_str only fills the help text: with no bound variable, an absent option leaves
    // TMakeOptions as it was before parsing.
    command.add_option("--size")
        ->description("Width and height of the frames in pixels, " + std::to_string(MinSpinnerSize) + " to " +
                      std::to_string(MaxSpinnerSize))
        ->check(Reading("size", options))
        ->type_name("N")
        ->default_str(std::to_string(DefaultSettings.Size));
    command.add_option("--msec")
        ->description("Time each frame is shown in milliseconds, " + std::to_string(MinSpinnerMSec) + " to " +
                      std::to_string(MaxSpinnerMSec) + "; GIF files keep hundredths")
        ->check(Reading("msec", options))
        ->type_name("N")
        ->default_str(std::to_string(DefaultSettings.MSec));
    command.add_option("--deg")
        ->description("Rotation step between frames in degrees: " + AllowedDeg())
        ->check(Reading("deg", options))
        ->type_name(RotationStepChoices())
        ->default_str(std::to_string(DefaultSettings.Deg));
    command.add_option("--count")
        ->description("Element places on the full circle, " + std::to_string(MinElementCount) + " to " +
                      std::to_string(MaxElementCount) + ", one step of 360/N degrees a frame (--deg 30 is --count " +
                      "12); not with --deg")
        ->check(Reading("count", options))
        ->type_name("N");
    command.add_option("--frames")
        ->description("Frames of one cycle of bounce, pulse, bars and grow-arc, " + std::to_string(MinMotionFrames) +
                      " to " + std::to_string(MaxMotionFrames))
        ->check(Reading("frames", options))
        ->type_name("N")
        ->default_str(std::to_string(DefaultSettings.Frames));
    command.add_option("--thickness")
        ->description("Spoke width, dot radius, arc, ring and bar width as a factor: " +
                      AllowedDecimals(MinThickness, MaxThickness) +
                      "; made smaller (with a note) where elements would leave the frame or reach its centre")
        ->check(Reading("thickness", options))
        ->type_name("F")
        ->default_str("1");
    command.add_option("--caps", "Ends of spokes, arcs and bars: round or flat")
        ->check(Reading("caps", options))
        ->type_name("round|flat")
        ->default_str("flat");
    AddFlag(command, "--reverse", "reverse", options, "Turn anticlockwise: every frame mirrored left to right");
    command.add_option("--fade", "Colour the trailing elements fade toward, instead of the background colour")
        ->check(Reading("fade", options))
        ->type_name("C");
    command.add_option("--fore", "Colour of the leading element; currentColor (SVG and HTML) takes the colour of "
                                 "the text around the spinner")
        ->check(Reading("fore", options))
        ->type_name("C")
        ->default_str(DefaultForeName);
    command.add_option("--back", "Background colour; the elements fade toward it, and it fills opaque frames")
        ->check(Reading("back", options))
        ->type_name("C")
        ->default_str(DefaultBackName);
    AddFlag(command, "--opaque", "opaque", options, "Fill the frames with the background colour instead of transparency");
    // No default: without --key, TCliDesigner draws a random key colour when it reads its
    // settings.
    command
        .add_option("--key", "Fixed transparent key colour (instead of a random one) for reproducible GIF "
                             "files; it must differ from --fore and --back, and has no use with --opaque")
        ->check(Reading("key", options))
        ->type_name("C");
}

void DefineMake(CLI::App& app, TCommandLine& line)
{
    CLI::App* make = AddCommand(app, "make", "Draw a spinner and save it as a looping GIF, APNG, WebP, SVG, Lottie, HTML or sprite-sheet animation");
    TMakeOptions& options = line.Make;
    // Only make takes --pattern; the gallery draws every pattern.
    make->add_option("--pattern")
        ->description("Pattern: " + AllowedPatterns() + " (any case)")
        ->check(Reading("pattern", options))
        ->type_name("P")
        ->default_str(PatternOf(DefaultSettings.Pattern).Name);
    DefineDrawingOptions(*make, options);
    AddFlag(*make, "--smooth", "smooth", options,
            "Anti-aliased edges, blended with the background colour (set it to the page colour)");
    AddFlag(*make, "-O,--optimize", "optimize", options,
            "Save a GIF's frames in the smallest layout found: cropped frames, one small "
            "colour table, the same picture in every viewer");
    // Bound straight to Output, whose value before parsing is shown as the default.
    make->add_option("-o,--output", options.Output,
                     "File to write; - writes to standard output (never to a terminal)")
        ->type_name("FILE")
        ->capture_default_str();
    make->add_option("--label", "What screen readers call the spinner in SVG and HTML (default \"Loading\")")
        ->check(Reading("label", options))
        ->type_name("TEXT");
    DefineMakeFormat(*make, options);
    DefineQuiet(*make, line);
    make->footer(MakeFooter());
}

void DefineGallery(CLI::App& app, TCommandLine& line)
{
    CLI::App* gallery = AddCommand(app, "gallery",
                                   "Write DIR/index.html showing every pattern, exact and smooth, in every "
                                   "format, on the page colour and on a light and a dark page, to choose by "
                                   "looking");
    // Required, so a gallery command without DIR fails in CLI11's own parse.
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
    frames->add_flag("--overwrite", line.Overwrite,
                     "Remove the frame files an earlier run left in DIR (frame-NNN.png, frame-NNN.bmp) before "
                     "writing; without it such a folder is refused");
    DefineQuiet(*frames, line);
    frames->footer(FramesFooter());
}

void RefuseRepeatedOptions(const CLI::App& command)
{
    // Counts survive TakeLast, so "--size 64 --size 96" is refused here as "--size is given 2
    // times; give it once".
    for (const CLI::Option* option : command.get_options())
        if (option->count() > 1)
            throw CLI::ValidationError(option->get_name() + " is given " + std::to_string(option->count()) +
                                       " times; give it once");
}

// The gallery makes every pattern, exact and smooth, with the one key.
void CheckDrawingOptions(const TMakeOptions& make, bool gallery)
{
    // First the spinner checks, each refusal thrown as a CLI11 validation error naming the option.
    if (const auto refusal = CheckSpinnerOptions(make, "--"))
        throw CLI::ValidationError(refusal->Option, refusal->Reason);
    if (!gallery)
        return;
    // The gallery makes every format, those made of pixels too.
    TMakeOptions asGif = make;
    // A copy set to GIF runs the format checks as if a GIF were made, leaving make's own format
    // untouched.
    asGif.Format = ofGif;
    if (const auto refusal = CheckFormatOptions(asGif, "--"))
        throw CLI::ValidationError(refusal->Option, refusal->Reason);
    // Each pattern number and smooth setting is tried on a copy of the settings; the first pair
    // CheckKeyNotDrawn refuses stops the command.
    for (const TPatternKind& pattern : PatternKinds())
        for (const bool smooth : {false, true}) {
            TOrvoGifSettings made = make.Settings;
            made.Pattern = pattern.Number;
            made.Smooth = smooth;
            if (const auto refusal = CheckKeyNotDrawn(make, made, "--"))
                throw CLI::ValidationError(refusal->Option, refusal->Reason);
        }
}

void CheckOutput(const TMakeOptions& make)
{
    // Only "-" on a terminal is refused; "-" piped or redirected passes.
    if (make.Output == StandardOutputName && IsTerminal(STDOUT_FILENO))
        throw CLI::ValidationError("-o", "'-' would write binary data to a terminal; redirect standard output "
                                         "to a file or a pipe, or name a file");
}

} // namespace

void DefineCommandLine(CLI::App& app, TCommandLine& line)
{
    app.description(ProgramDescription());
    // Set before the commands, which share the formatter.
    app.formatter(std::make_shared<THelpFormatter>());
    // Help shows COMMAND where CLI11 would print SUBCOMMAND.
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    // --version prints "spinnaroo-cli " followed by the build's SPINNAROO_VERSION.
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
    // Extras reach the app only because allow_extras was set; the first is named, so "mkae" gives
    // "'mkae' is neither a command nor an option".
    const std::vector<std::string> stray = app.remaining();
    if (!stray.empty())
        throw CLI::ValidationError("'" + stray.front() + "' is neither a command nor an option; use make, info, "
                                                         "frames, gallery, --help or --version");
    // No arguments at all, or only app-level ones, land here.
    if (app.get_subcommands().empty())
        throw CLI::ValidationError("a command is missing; use make, info, frames or gallery");
    // The first parsed command is the one used; stray words have already been refused.
    const CLI::App& command = *app.get_subcommands().front();
    RefuseRepeatedOptions(command);
    // info and frames take no drawing options, so they skip every drawing check.
    if (command.get_name() == "info") {
        line.Command = ccInfo;
        return;
    }
    if (command.get_name() == "frames") {
        line.Command = ccFrames;
        return;
    }
    if (command.get_name() == "gallery") {
        CheckDrawingOptions(line.Make, true);
        line.Command = ccGallery;
        return;
    }
    // Anything else is make, the one command left.
    line.Command = ccMake;
    CheckOutput(line.Make);
    // The format is settled before the format checks so they see the final format; CheckOutput
    // runs earlier, on the output name alone.
    SettleMakeFormat(line.Make);
    if (const auto refusal = CheckFormatOptions(line.Make, "--"))
        throw CLI::ValidationError(refusal->Option, refusal->Reason);
    // Only a GIF uses the key colour; for the other formats a note says so.
    if (line.Make.Format == ofGif)
        CheckDrawingOptions(line.Make, false);
}

} // namespace spinnaroo
