/*
 * Prints what make reports before it draws. TellAboutMake warns when the spinner cannot be seen,
 * notes delays that GIF or Lottie cannot keep, and notes the GIF-only options that other formats
 * ignore. TellAboutDesign reports a clamped thickness and options that the chosen pattern ignores.
 * Where options.Typed holds an option, the note quotes it as the user typed it. Otherwise a
 * default name or a general wording is used.
 */
#include "cli/MakeNotices.h"

#include "designer/ElementSizes.h"
#include "designer/Patterns.h"
#include "formats/LottieTiming.h"
#include "gif/GifFormat.h"

#include <cstdio>
#include <string>

namespace spinnaroo {

namespace {

// "--fore 'white'" as typed, or "--back (default White)".
std::string Given(const TMakeOptions& options, const std::string& option, const char* defaultName)
{
    const auto typed = options.Typed.find(option);
    return typed != options.Typed.end() ? option + " '" + typed->second + "'"
                                        : option + " (default " + defaultName + ")";
}

// The frame time a GIF keeps, in milliseconds.
int GifDelayWritten(int msec)
{
    // The result times ten is in milliseconds again, so a delay that is not a whole number of
    // hundredths comes back different from msec.
    return GifDelayOfMSec(msec) * 10;
}

std::string Decimal(double value)
{
    char text[32];
    // %.2g keeps two significant digits: 0.756 shows as 0.76, and 0.05 as 0.05.
    std::snprintf(text, sizeof text, "%.2g", value);
    return text;
}

// Options given that the pattern has no use for.
void TellAboutUnused(const TMakeOptions& options, const TConsole& console)
{
    const TPatternKind& pattern = PatternOf(options.Settings.Pattern);
    const auto given = [&options](const char* option) { return options.Typed.contains(option); };
    // A typed --frames is noted as unused for rotating patterns, which make one frame per step.
    if (pattern.Rotates && given("--frames"))
        console.Note(std::string("--frames is for bounce, pulse, bars and grow-arc; ") + pattern.Name +
                     " has one frame per step");
    // For a non-rotating pattern, --deg and --count are each checked and noted separately.
    for (const char* option : {"--deg", "--count"})
        if (!pattern.Rotates && given(option))
            console.Note(std::string(option) + " is for the rotating patterns; " + pattern.Name + " has --frames " +
                         std::to_string(options.Settings.Frames) + " frames");
}

} // namespace

void TellAboutDesign(const TMakeOptions& options, const TConsole& console)
{
    const TDrawnThickness thickness = DrawnThickness(options.Settings);
    // The note names the typed --thickness when there is one, and otherwise speaks of the elements
    // in general.
    if (thickness.Clamped)
        console.Note((options.Typed.contains("--thickness") ? "--thickness '" + options.Typed.at("--thickness") + "'"
                                                            : std::string("the elements")) +
                     ": drawn at " + Decimal(thickness.Factor) + " times the usual size for " +
                     PatternOf(options.Settings.Pattern).Name + ", as thicker " + thickness.Reason);
    TellAboutUnused(options, console);
}

void TellAboutMake(const TMakeOptions& options, const TConsole& console)
{
    const TOrvoGifSettings& settings = options.Settings;
    // With real alpha (every format but GIF) a transparent spinner's elements fade by opacity instead.
    const bool fadesToBack = options.Format == ofGif || !settings.Tran;
    // When the vector output uses the current colour, this warning is skipped. Making carries on
    // after the warning.
    if (settings.Fore == settings.Back && fadesToBack && !options.Vector.CurrentColour)
        TConsole::Warning(Given(options, "--fore", DefaultForeName) + " and " +
                          Given(options, "--back", DefaultBackName) +
                          " are the same colour, so the spinner cannot be seen; the file is made all the same");
    const auto askedMSec = options.Typed.find("--msec");
    // The note appears only when --msec was typed and the delay written differs from it.
    if (options.Format == ofGif && askedMSec != options.Typed.end() && GifDelayWritten(settings.MSec) != settings.MSec)
        console.Note("--msec '" + askedMSec->second + "': GIF files keep hundredths of a second, so " +
                     std::to_string(GifDelayWritten(settings.MSec)) + " ms is written");
    const TLottieTiming timing = LottieTiming(settings.MSec);
    // Unlike the GIF note, this one appears whenever the Lottie step differs from the delay,
    // whether --msec was typed or not.
    if (options.Format == ofLottie && timing.StepMSec() != settings.MSec) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2f", timing.StepMSec());
        console.Note("--msec " + std::to_string(settings.MSec) + ": a Lottie file counts time in whole frames at up to " +
                     std::to_string(MaxLottieFrameRate) + " a second, so each frame lasts " + shown + " ms (" +
                     std::to_string(timing.FramesPerStep) + " at " + std::to_string(timing.FrameRate) + " a second)");
    }
    // The notes below concern GIF-only options, so GIF output stops here.
    if (options.Format == ofGif)
        return;
    const std::string format = OutputFormatTitle(options.Format);
    if (settings.Optimize)
        console.Note("-O has no effect on " + format + " files: it optimises GIF files only");
    if (options.Key)
        console.Note("--key '" + options.Typed.at("--key") + "' has no effect on " + format +
                     " files: only GIF files use a key colour for transparency");
}

} // namespace spinnaroo
