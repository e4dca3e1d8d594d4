#include "cli/FormatOptions.h"

#include <map>
#include <string>

namespace spinnaroo {

namespace {

std::string FormatNames()
{
    std::string names;
    for (const TOutputFormat format : OutputFormats)
        names += std::string(names.empty() ? "" : "|") + OutputFormatName(format);
    return names;
}

std::map<std::string, TOutputFormat> FormatsByName()
{
    std::map<std::string, TOutputFormat> formats;
    for (const TOutputFormat format : OutputFormats)
        formats.emplace(OutputFormatName(format), format);
    return formats;
}

} // namespace

void DefineMakeFormat(CLI::App& make, TMakeOptions& options)
{
    make.add_option_function<TOutputFormat>(
            "--format", [&options](const TOutputFormat& format) { options.RequestedFormat = format; },
            "File format; without it the output's extension (" + FormatExtensionList() +
                ") tells, and GIF where there is none")
        ->transform(CLI::CheckedTransformer(FormatsByName()))
        ->type_name(FormatNames());
}

void SettleMakeFormat(TMakeOptions& options)
{
    const std::string extension =
        options.Output == StandardOutputName ? std::string() : FileNameExtension(options.Output);
    const std::optional<TOutputFormat> extensionFormat = OutputFormatOfExtension(extension);
    const std::string output = "'" + options.Output + "'";
    if (!extension.empty() && !extensionFormat) {
        const std::string requested =
            options.RequestedFormat ? std::string("--format ") + OutputFormatName(*options.RequestedFormat) + " and " : "";
        throw CLI::ValidationError("--output", requested + output + ": the extension '" + extension +
                                                   "' is not known; use " + FormatExtensionList());
    }
    if (options.RequestedFormat && extensionFormat && *options.RequestedFormat != *extensionFormat)
        throw CLI::ValidationError("--format", std::string(OutputFormatName(*options.RequestedFormat)) +
                                                   " disagrees with the extension of " + output +
                                                   "; use an output name ending in " +
                                                   FormatExtensionList(*options.RequestedFormat) + ", or --format " +
                                                   OutputFormatName(*extensionFormat));
    options.Format = options.RequestedFormat.value_or(extensionFormat.value_or(ofGif));
}

void DefineFramesFormat(CLI::App& frames, TFrameFileFormat& format)
{
    const std::map<std::string, TFrameFileFormat> names{{"png", ffPng}, {"bmp", ffBmp}};
    frames.add_option("--format", format,
                      "File format of the frames: png (with alpha where a frame is transparent) or bmp (palette "
                      "BMPs as decoded)")
        ->transform(CLI::CheckedTransformer(names))
        ->type_name("png|bmp")
        ->default_str("png");
}

} // namespace spinnaroo
