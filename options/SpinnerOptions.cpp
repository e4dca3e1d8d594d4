/*
 * Holds the table of spinner options, each with its name, a flag and a reader that parses the
 * typed text into a TMakeOptions, and the checks run on the options together once all are read.
 * ReadSpinnerOption records the text in Typed under "--" and the name before calling the reader.
 * The checks quote those records with Typed.at, so an option they examine must have come through
 * ReadSpinnerOption. Each check returns the first refusal it meets, naming the option it blames
 * with Prefix in front.
 */
#include "options/SpinnerOptions.h"

#include "designer/DrawnColours.h"
#include "options/ArgumentValues.h"
#include "options/LabelValue.h"
#include "platform/SameText.h"

#include <array>

namespace spinnaroo {

namespace {

std::string NotAllowed(std::string_view text, const std::string& allowed)
{
    return "'" + std::string(text) + "' is not allowed; use " + allowed;
}

// Stores what `parse` reads from `text` in `target`, or says what is allowed.
template <class Parse, class Value>
std::optional<std::string> Store(Parse parse, std::string_view text, Value& target, const std::string& allowed)
{
    // Store writes the target only when parsing succeeds, so a refused value leaves the earlier
    // one in place; the target may be a std::optional, as for the key, which the assignment then
    // fills.
    const auto value = parse(text);
    if (!value)
        return NotAllowed(text, allowed);
    target = *value;
    return std::nullopt;
}

std::optional<std::string> ReadSize(std::string_view text, TMakeOptions& options)
{
    return Store([](std::string_view t) { return ParseWholeNumber(t, MinSpinnerSize, MaxSpinnerSize); }, text,
                 options.Settings.Size, AllowedWholeNumbers(MinSpinnerSize, MaxSpinnerSize));
}

std::optional<std::string> ReadMSec(std::string_view text, TMakeOptions& options)
{
    const std::string allowed = AllowedWholeNumbers(MinSpinnerMSec, MaxSpinnerMSec);
    // Whole numbers below the minimum get a message of their own that gives the reason; text above
    // the maximum or not a number falls to the general message from Store.
    if (ParseWholeNumber(text, 0, MinSpinnerMSec - 1))
        return "'" + std::string(text) + "' is too short: GIF files keep hundredths of a second, and browsers " +
               "play delays under " + std::to_string(MinSpinnerMSec) + " ms at 100 ms; use " + allowed;
    return Store([](std::string_view t) { return ParseWholeNumber(t, MinSpinnerMSec, MaxSpinnerMSec); }, text,
                 options.Settings.MSec, allowed);
}

std::optional<std::string> ReadDeg(std::string_view text, TMakeOptions& options)
{
    return Store(ParseDeg, text, options.Settings.Deg, AllowedDeg());
}

// --count 12 is --deg 30: the counts of the rotation steps are steps, so that
// they draw what the painters draw.
std::optional<std::string> ReadCount(std::string_view text, TMakeOptions& options)
{
    const auto count = ParseWholeNumber(text, MinElementCount, MaxElementCount);
    if (!count)
        return NotAllowed(text, AllowedWholeNumbers(MinElementCount, MaxElementCount));
    options.Settings.Count = *count;
    // For --count 12 the step 30 gives 30 * 12 == 360, so Deg becomes 30 and Count 0; a count such
    // as 7 matches no step and stays in Count, leaving any earlier Deg as it was, which
    // CheckSpinnerOptions refuses when both were typed.
    for (const int deg : RotationSteps)
        if (deg * *count == 360) {
            options.Settings.Deg = deg;
            options.Settings.Count = 0;
        }
    return std::nullopt;
}

std::optional<std::string> ReadThickness(std::string_view text, TMakeOptions& options)
{
    return Store([](std::string_view t) { return ParseDecimal(t, MinThickness, MaxThickness); }, text,
                 options.Settings.Thickness, AllowedDecimals(MinThickness, MaxThickness));
}

std::optional<std::string> ReadCaps(std::string_view text, TMakeOptions& options)
{
    return Store(ParseCaps, text, options.Settings.Caps, AllowedCaps());
}

std::optional<std::string> ReadFade(std::string_view text, TMakeOptions& options)
{
    return Store(ParseColour, text, options.Settings.Fade, AllowedColours());
}

std::optional<std::string> ReadFrames(std::string_view text, TMakeOptions& options)
{
    return Store([](std::string_view t) { return ParseWholeNumber(t, MinMotionFrames, MaxMotionFrames); }, text,
                 options.Settings.Frames, AllowedWholeNumbers(MinMotionFrames, MaxMotionFrames));
}

std::optional<std::string> ReadPattern(std::string_view text, TMakeOptions& options)
{
    return Store(ParsePattern, text, options.Settings.Pattern, AllowedPatterns());
}

// The CSS keyword that leaves the colour to the text around the spinner.
constexpr const char* CurrentColourName = "currentColor";

std::optional<std::string> ReadFore(std::string_view text, TMakeOptions& options)
{
    // Set on every --fore, so a later --fore with a colour clears an earlier currentColor;
    // currentColor itself leaves Settings.Fore unchanged.
    options.Vector.CurrentColour = SameText(text, CurrentColourName);
    if (options.Vector.CurrentColour)
        return std::nullopt;
    return Store(ParseColour, text, options.Settings.Fore,
                 AllowedColours() + ", or " + CurrentColourName + " for SVG and HTML");
}

std::optional<std::string> ReadLabel(std::string_view text, TMakeOptions& options)
{
    return Store(ParseLabel, text, options.Vector.Label, AllowedLabels());
}

std::optional<std::string> ReadBack(std::string_view text, TMakeOptions& options)
{
    return Store(ParseColour, text, options.Settings.Back, AllowedColours());
}

std::optional<std::string> ReadKey(std::string_view text, TMakeOptions& options)
{
    return Store(ParseColour, text, options.Key, AllowedColours());
}

// A flag given with a value (in a URL) takes these; given alone it is yes.
std::optional<bool> ParseYesNo(std::string_view text)
{
    // The empty text is what a flag given alone brings, and it reads as yes.
    for (const char* yes : {"", "1", "true", "yes", "on"})
        if (SameText(text, yes))
            return true;
    for (const char* no : {"0", "false", "no", "off"})
        if (SameText(text, no))
            return false;
    return std::nullopt;
}

const std::string AllowedYesNo = "no value, true, false, yes, no, on, off, 1 or 0";

std::optional<std::string> ReadOpaque(std::string_view text, TMakeOptions& options)
{
    const auto opaque = ParseYesNo(text);
    if (!opaque)
        return NotAllowed(text, AllowedYesNo);
    // Opaque yes means no transparency, so Tran is its negation.
    options.Settings.Tran = !*opaque;
    return std::nullopt;
}

std::optional<std::string> ReadSmooth(std::string_view text, TMakeOptions& options)
{
    return Store(ParseYesNo, text, options.Settings.Smooth, AllowedYesNo);
}

std::optional<std::string> ReadOptimize(std::string_view text, TMakeOptions& options)
{
    return Store(ParseYesNo, text, options.Settings.Optimize, AllowedYesNo);
}

std::optional<std::string> ReadReverse(std::string_view text, TMakeOptions& options)
{
    return Store(ParseYesNo, text, options.Settings.Reverse, AllowedYesNo);
}

// Only the four options read by ParseYesNo are marked true; SpinnerOptions hands the options out
// in this order.
constexpr std::array<TSpinnerOption, 17> Options{{
    {"pattern", false, ReadPattern},
    {"size", false, ReadSize},
    {"msec", false, ReadMSec},
    {"deg", false, ReadDeg},
    {"count", false, ReadCount},
    {"frames", false, ReadFrames},
    {"thickness", false, ReadThickness},
    {"caps", false, ReadCaps},
    {"reverse", true, ReadReverse},
    {"fade", false, ReadFade},
    {"fore", false, ReadFore},
    {"back", false, ReadBack},
    {"opaque", true, ReadOpaque},
    {"key", false, ReadKey},
    {"smooth", true, ReadSmooth},
    {"optimize", true, ReadOptimize},
    {"label", false, ReadLabel},
}};

} // namespace

std::span<const TSpinnerOption> SpinnerOptions()
{
    return Options;
}

const TSpinnerOption* FindSpinnerOption(std::string_view Name)
{
    // The name is matched exactly, in case and without any prefix; nullptr for an unknown name.
    for (const TSpinnerOption& option : Options)
        if (Name == option.Name)
            return &option;
    return nullptr;
}

std::optional<std::string> ReadSpinnerOption(const TSpinnerOption& Option, std::string_view Text,
                                             TMakeOptions& Options)
{
    // Recorded before reading, so refused text is in Typed too; giving an option again overwrites
    // the earlier text, and the key always starts with "--" whatever Prefix the messages use.
    Options.Typed[std::string("--") + Option.Name] = Text;
    return Option.Read(Text, Options);
}

std::optional<TOptionRefusal> CheckSpinnerOptions(const TMakeOptions& Options, std::string_view Prefix)
{
    const std::string prefix(Prefix);
    // Refused whenever both were typed, whatever their values, and before any check of the key.
    if (Options.Typed.contains("--deg") && Options.Typed.contains("--count"))
        return TOptionRefusal{prefix + "count", "'" + Options.Typed.at("--count") + "' and " + prefix + "deg '" +
                                                    Options.Typed.at("--deg") + "' both set the step; give " +
                                                    prefix + "deg or " + prefix + "count"};
    // Without a fixed key there is nothing more to check.
    if (!Options.Key)
        return std::nullopt;
    const std::string key = prefix + "key";
    const std::string typed = "'" + Options.Typed.at("--key") + "'";
    // The opaque case is tested before any colour clash, so an opaque key is refused for that
    // reason alone.
    if (!Options.Settings.Tran)
        return TOptionRefusal{key, typed + " has no use with " + prefix +
                                       "opaque: opaque frames have no transparent colour; leave out " + key +
                                       " or " + prefix + "opaque"};
    // The key would turn the pixels of that colour transparent.
    const TOrvoGifSettings& settings = Options.Settings;
    if (*Options.Key == settings.Fore || *Options.Key == settings.Back) {
        // A key equal to both fore and back is reported as the colour of fore.
        const std::string clash = prefix + (*Options.Key == settings.Fore ? "fore" : "back");
        return TOptionRefusal{key, typed + " is not allowed: it is the colour of " + clash +
                                       "; use a colour that differs from " + prefix + "fore and " + prefix + "back"};
    }
    return CheckKeyNotDrawn(Options, settings, Prefix);
}

std::optional<TOptionRefusal> CheckKeyNotDrawn(const TMakeOptions& Options, const TOrvoGifSettings& Drawn,
                                               std::string_view Prefix)
{
    // Drawn is taken apart from Options.Settings, so the key can be tested against whatever
    // settings the caller passes; nullopt when no key is fixed or DrawsColour does not find it
    // among DrawnColours(Drawn).
    if (!Options.Key || !DrawsColour(DrawnColours(Drawn), *Options.Key))
        return std::nullopt;
    const std::string prefix(Prefix);
    return TOptionRefusal{prefix + "key", "'" + Options.Typed.at("--key") + "' is not allowed: the frames draw " +
                                              FormatColour(*Options.Key) + " as a shade " +
                                              (Drawn.Smooth ? "of their smooth edges" : "of their elements") +
                                              " between " + prefix + "fore and " + prefix +
                                              "back; use a colour they do not draw"};
}

std::optional<TOptionRefusal> CheckFormatOptions(const TMakeOptions& Options, std::string_view Prefix)
{
    // Vector formats take both currentColor and a label; for the others currentColor is refused
    // before the label.
    if (IsVectorFormat(Options.Format))
        return std::nullopt;
    const std::string prefix(Prefix);
    const std::string files = std::string(OutputFormatName(Options.Format)) + " files";
    if (Options.Vector.CurrentColour)
        return TOptionRefusal{prefix + "fore", "'" + Options.Typed.at("--fore") + "' has no use with " + files +
                                                   ", which need a colour: only SVG and HTML take the colour of "
                                                   "the page; give a colour, or make svg or html"};
    if (!Options.Vector.Label.empty())
        return TOptionRefusal{prefix + "label", "'" + Options.Typed.at("--label") + "' has no use with " + files +
                                                    ": only SVG and HTML carry a name for screen readers; leave out " +
                                                    prefix + "label, or make svg or html"};
    return std::nullopt;
}

} // namespace spinnaroo
