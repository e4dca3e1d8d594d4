/*
 * Defines and checks make's --format, --effort and --scale and frames' --format. Each option
 * arrives as a string, and its check is built from the same parser its callback uses, so a value
 * that passes the check always parses when the callback stores it. SettleMakeFormat must run after
 * the parse. It combines --format with the output's extension, falls back to GIF, and only then
 * refuses --effort or --scale where the settled format does not take them.
 */
#include "cli/FormatOptions.h"

#include "formats/SpriteWriter.h"
#include "formats/WebpWriter.h"

#include <iterator>
#include <optional>
#include <string>

namespace spinnaroo {

namespace {

// "gif, apng, webp, svg, lottie or html" or "gif|apng|webp|svg|lottie|html"
std::string FormatNames(const char* separator, const char* last)
{
    // Puts nothing before the first name, `last` before the final entry of OutputFormats and
    // `separator` before every other one, so ", " and " or " give "a, b or c".
    std::string names;
    for (const TOutputFormat format : OutputFormats)
        names += std::string(names.empty() ? "" : format == OutputFormats[std::size(OutputFormats) - 1] ? last : separator) +
                 OutputFormatName(format);
    return names;
}

// Accepts the names `known` finds, with the message the other options give.
template <class Known>
CLI::Validator Names(Known known, const std::string& allowed)
{
    // An empty string tells CLI11 the value passes. The empty description keeps the validator from
    // adding its own words to the help.
    return CLI::Validator(
        [known, allowed](std::string& text) -> std::string {
            return known(text) ? std::string() : "'" + text + "' is not allowed; use " + allowed;
        },
        "");
}

// The effort of "0" to "9"; nothing for other texts.
std::optional<int> WebpEffortOfText(const std::string& text)
{
    // Exactly one character within '0'+MinWebpEffort to '0'+MaxWebpEffort: "07" is refused even
    // though 7 is in range, so only single-digit efforts can be typed.
    if (text.size() != 1 || text[0] < '0' + MinWebpEffort || text[0] > '0' + MaxWebpEffort)
        return std::nullopt;
    return text[0] - '0';
}

// The scale of "1" to "3"; nothing for other texts.
std::optional<int> SpriteScaleOfText(const std::string& text)
{
    // The same one-character test, with the lower bound fixed at '1', so "0" and "4" are refused.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + MaxSpriteScale)
        return std::nullopt;
    return text[0] - '0';
}

std::optional<TFrameFileFormat> FrameFileFormatOfName(const std::string& name)
{
    if (name == "png")
        return ffPng;
    if (name == "bmp")
        return ffBmp;
    return std::nullopt;
}

// A sprite sheet is two files or one HTML snippet: standard output gets the
// snippet. Its frames are painted at --scale times --size, within the sizes allowed.
void CheckSpriteOptions(const TMakeOptions& options, const std::string& output)
{
    // A --scale given with another format is refused before the size test, which concerns sprite
    // sheets only.
    if (options.SpriteScale && options.Format != ofSprite)
        throw CLI::ValidationError("--scale", std::string("--scale only applies to sprite sheets, and ") + output +
                                                  " is written as " + OutputFormatName(options.Format) +
                                                  "; leave it out or use --format sprite");
    if (options.Format != ofSprite || !options.SpriteScale)
        return;
    const int scale = *options.SpriteScale;
    // Widened to 64 bits so that size times scale cannot overflow. For example, size 300 with
    // scale 3 paints 900 pixels. The size suggested is MaxSpinnerSize / scale rounded down, the
    // largest one that passes.
    if (int64_t{options.Settings.Size} * scale > MaxSpinnerSize)
        throw CLI::ValidationError("--scale", "'" + std::to_string(scale) + "' with --size " +
                                                  std::to_string(options.Settings.Size) + " paints frames of " +
                                                  std::to_string(options.Settings.Size * scale) + " pixels; at most " +
                                                  std::to_string(MaxSpinnerSize) + " are painted, so use --size " +
                                                  std::to_string(MaxSpinnerSize / scale) + " or less with --scale " +
                                                  std::to_string(scale));
}

} // namespace

void DefineMakeFormat(CLI::App& make, TMakeOptions& options)
{
    // The callback stores a value only when --format is given. Otherwise RequestedFormat stays
    // empty, and SettleMakeFormat reads that as leaving the choice to the extension.
    make.add_option_function<std::string>(
            "--format", [&options](const std::string& name) { options.RequestedFormat = OutputFormatOfName(name); },
            "File format: " + FormatNames(", ", " or ") + " (png is taken as apng); without it the output's extension (" +
                FormatExtensionList() + ") tells, and GIF where there is none. A sprite sheet is NAME.css with "
                                        "NAME.png beside it, or one NAME.html snippet with --format sprite")
        ->check(Names([](const std::string& name) { return OutputFormatOfName(name).has_value(); }, FormatNames(", ", " or ")))
        ->type_name(FormatNames("|", "|"));
    const std::string efforts = std::to_string(MinWebpEffort) + " to " + std::to_string(MaxWebpEffort);
    make.add_option_function<std::string>(
            "--effort", [&options](const std::string& text) { options.WebpEffort = WebpEffortOfText(text); },
            "WebP only: how hard libwebp tries to make the file small, " + efforts +
                "; higher takes longer for a few percent")
        ->check(Names([](const std::string& text) { return WebpEffortOfText(text).has_value(); }, efforts))
        ->type_name("N")
        ->default_str(std::to_string(DefaultWebpEffort));
    const std::string scales = "1 to " + std::to_string(MaxSpriteScale);
    make.add_option_function<std::string>(
            "--scale", [&options](const std::string& text) { options.SpriteScale = SpriteScaleOfText(text); },
            "Sprite sheets only: paint the frames at this multiple of --size, " + scales +
                ", shown at --size by the CSS, sharp on HiDPI screens")
        ->check(Names([](const std::string& text) { return SpriteScaleOfText(text).has_value(); }, scales))
        ->type_name("N")
        ->default_str("1");
}

void SettleMakeFormat(TMakeOptions& options)
{
    // Standard output has no extension, so without --format it is written as GIF.
    const std::string extension =
        options.Output == StandardOutputName ? std::string() : FileNameExtension(options.Output);
    const std::optional<TOutputFormat> extensionFormat = OutputFormatOfExtension(extension);
    const std::string output = "'" + options.Output + "'";
    // An extension that no format knows is refused even when --format is given. A name with no
    // extension at all passes here.
    if (!extension.empty() && !extensionFormat) {
        const std::string requested =
            options.RequestedFormat ? std::string("--format ") + OutputFormatName(*options.RequestedFormat) + " and " : "";
        throw CLI::ValidationError("--output", requested + output + ": the extension '" + extension +
                                                   "' is not known; use " + FormatExtensionList());
    }
    // The two only have to agree when both are present; FormatTakesExtension decides whether the
    // requested format takes that extension.
    if (options.RequestedFormat && extensionFormat && !FormatTakesExtension(*options.RequestedFormat, extension))
        throw CLI::ValidationError("--format", std::string(OutputFormatName(*options.RequestedFormat)) +
                                                   " disagrees with the extension of " + output +
                                                   "; use an output name ending in " +
                                                   FormatExtensionList(*options.RequestedFormat) + ", or --format " +
                                                   OutputFormatName(*extensionFormat));
    // Preference runs from --format to the extension to GIF. For example, out.webp without
    // --format gives ofWebp, and standard output without --format gives ofGif.
    options.Format = options.RequestedFormat.value_or(extensionFormat.value_or(ofGif));
    // This is checked after Format is settled, because an extension alone can make the output
    // WebP.
    if (options.WebpEffort && options.Format != ofWebp)
        throw CLI::ValidationError("--effort", std::string("--effort only applies to WebP, and ") + output +
                                                   " is written as " + OutputFormatName(options.Format) +
                                                   "; leave it out or use --format webp");
    // The sprite checks come last because they need the settled format.
    CheckSpriteOptions(options, output);
}

void DefineFramesFormat(CLI::App& frames, TFrameFileFormat& format)
{
    // The check runs before the callback and passes only png and bmp, so the optional holds a
    // value when it is dereferenced. The default shown is help text; the stored format keeps its
    // own initial value when --format is absent.
    frames.add_option_function<std::string>(
            "--format", [&format](const std::string& name) { format = *FrameFileFormatOfName(name); },
            "File format of the frames: png (with alpha where a frame is transparent) or bmp (palette BMPs as decoded)")
        ->check(Names([](const std::string& name) { return FrameFileFormatOfName(name).has_value(); }, "png or bmp"))
        ->type_name("png|bmp")
        ->default_str("png");
}

} // namespace spinnaroo
