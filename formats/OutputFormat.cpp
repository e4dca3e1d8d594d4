/*
 * Maps output formats to their command-line names, display titles and file extensions, all through
 * the FormatExtensions table and the OutputFormats list, comparing names and extensions without
 * regard to letter case.
 */
#include "formats/OutputFormat.h"

#include "platform/SameText.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace spinnaroo {

const char* OutputFormatName(TOutputFormat Format)
{
    switch (Format) {
    case ofGif: return "gif";
    case ofApng: return "apng";
    case ofWebp: return "webp";
    case ofSvg: return "svg";
    case ofLottie: return "lottie";
    case ofHtml: return "html";
    case ofSprite: return "sprite";
    }
    // Reached only for a value outside the enumeration; it falls back to GIF, as the title and
    // extension lookups do.
    return "gif";
}

const char* OutputFormatTitle(TOutputFormat Format)
{
    switch (Format) {
    case ofGif: return "GIF";
    case ofApng: return "APNG";
    case ofWebp: return "WebP";
    case ofSvg: return "SVG";
    case ofLottie: return "Lottie";
    case ofHtml: return "HTML";
    case ofSprite: return "sprite sheet";
    }
    return "GIF";
}

std::optional<TOutputFormat> OutputFormatOfName(std::string_view Name)
{
    // Checked first because no format's name is "png", so the loop below would never find it.
    if (SameText(Name, "png"))
        return ofApng;
    for (const TOutputFormat format : OutputFormats)
        if (SameText(Name, OutputFormatName(format)))
            return format;
    return std::nullopt;
}

const char* OutputFormatExtension(TOutputFormat Format)
{
    for (const TFormatExtension& entry : FormatExtensions)
        if (entry.Format == Format)
            return entry.Extension;
    return ".gif";
}

std::string FormatExtensionList(std::optional<TOutputFormat> Format)
{
    std::vector<const char*> extensions;
    // The shared .html entry is kept once, so the list of all formats names it a single time.
    for (const TFormatExtension& entry : FormatExtensions)
        if ((!Format || entry.Format == *Format) &&
            std::find_if(extensions.begin(), extensions.end(), [&entry](const char* listed) {
                return SameText(listed, entry.Extension);
            }) == extensions.end())
            extensions.push_back(entry.Extension);
    std::string list;
    for (size_t i = 0; i < extensions.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == extensions.size() ? " or " : ", ") + extensions[i];
    return list;
}

std::string FormatExtensionMask(TOutputFormat Format)
{
    std::string mask;
    for (const TFormatExtension& entry : FormatExtensions)
        if (entry.Format == Format)
            mask += std::string(mask.empty() ? "*" : ";*") + entry.Extension;
    return mask;
}

std::string FileNameExtension(std::string_view FileName)
{
    // Only the last dot counts: "spin.tar.gif" gives ".gif".
    return std::filesystem::path(FileName).extension().string();
}

std::optional<TOutputFormat> OutputFormatOfExtension(std::string_view Extension)
{
    // The first match wins, so ".html" always resolves to the HTML snippet, never to a sprite
    // sheet.
    for (const TFormatExtension& entry : FormatExtensions)
        if (SameText(Extension, entry.Extension))
            return entry.Format;
    return std::nullopt;
}

bool FormatTakesExtension(TOutputFormat Format, std::string_view Extension)
{
    for (const TFormatExtension& entry : FormatExtensions)
        if (entry.Format == Format && SameText(Extension, entry.Extension))
            return true;
    return false;
}

bool IsVectorFormat(TOutputFormat Format)
{
    return Format == ofSvg || Format == ofHtml;
}

bool ShownByWebPages(TOutputFormat Format)
{
    return Format != ofLottie;
}

} // namespace spinnaroo
