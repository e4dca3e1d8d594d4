#include "formats/OutputFormat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace spinnaroo {

namespace {

struct TExtensionFormat {
    const char* Extension;
    TOutputFormat Format;
};

constexpr TExtensionFormat Extensions[] = {
    {".gif", ofGif}, {".png", ofApng}, {".apng", ofApng}, {".webp", ofWebp}, {".svg", ofSvg},
};

bool SameLetters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

const char* OutputFormatName(TOutputFormat Format)
{
    switch (Format) {
    case ofGif: return "gif";
    case ofApng: return "apng";
    case ofWebp: return "webp";
    case ofSvg: return "svg";
    }
    return "gif";
}

std::optional<TOutputFormat> OutputFormatOfName(std::string_view Name)
{
    for (const TOutputFormat format : OutputFormats)
        if (Name == OutputFormatName(format))
            return format;
    return std::nullopt;
}

const char* OutputFormatExtension(TOutputFormat Format)
{
    for (const TExtensionFormat& entry : Extensions)
        if (entry.Format == Format)
            return entry.Extension;
    return ".gif";
}

std::string FileNameExtension(std::string_view FileName)
{
    return std::filesystem::path(FileName).extension().string();
}

std::optional<TOutputFormat> OutputFormatOfExtension(std::string_view Extension)
{
    for (const TExtensionFormat& entry : Extensions)
        if (SameLetters(Extension, entry.Extension))
            return entry.Format;
    return std::nullopt;
}

} // namespace spinnaroo
