#pragma once
// The file formats a spinner can be saved in, their names and the file name
// extensions that stand for them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spinnaroo {

enum TOutputFormat : uint8_t { ofGif, ofApng, ofWebp, ofSvg, ofLottie, ofHtml, ofSprite };

inline constexpr TOutputFormat OutputFormats[] = {ofGif, ofApng, ofWebp, ofSvg, ofLottie, ofHtml, ofSprite};

struct TFormatExtension {
    const char* Extension; // dot included
    TOutputFormat Format;
};

// The extensions known, the usual one of each format first. An extension two
// formats take stands for the first: .html for the HTML snippet; a sprite
// sheet is written as NAME.css with NAME.png beside it, or as one .html file
// when --format sprite asks for it.
inline constexpr TFormatExtension FormatExtensions[] = {
    {".gif", ofGif}, {".png", ofApng}, {".apng", ofApng}, {".webp", ofWebp}, {".svg", ofSvg}, {".json", ofLottie},
    {".html", ofHtml}, {".css", ofSprite}, {".html", ofSprite},
};

// "gif", "apng", "webp", "svg", "lottie", "html" or "sprite": the name the command line takes.
const char* OutputFormatName(TOutputFormat Format);
// "GIF", "APNG", "WebP", "SVG", "Lottie", "HTML" or "sprite sheet": the name as
// people write it, for messages and captions.
const char* OutputFormatTitle(TOutputFormat Format);
// The format of a name as OutputFormatName gives it, in any letter case, and
// "png" for APNG as the .png extension stands for it; nothing for other names.
std::optional<TOutputFormat> OutputFormatOfName(std::string_view Name);
// The extension a file of the format usually has: ".gif", ".png", ".webp", ".svg", ".json", ".html", ".css".
const char* OutputFormatExtension(TOutputFormat Format);
// The extensions of a format, or of all formats (each once), for messages: ".png or .apng".
std::string FormatExtensionList(std::optional<TOutputFormat> Format = std::nullopt);
// The same as file name patterns separated by ';', for a save dialog: "*.png;*.apng".
std::string FormatExtensionMask(TOutputFormat Format);

// The extension of a file name, dot included, as written; empty when there is none
// (a leading dot, as in ".hidden", starts no extension).
std::string FileNameExtension(std::string_view FileName);
// The format an extension stands for, in any letter case: .gif, .png or .apng,
// .webp, .svg, .json, .html, .css; nothing for other extensions and for none.
std::optional<TOutputFormat> OutputFormatOfExtension(std::string_view Extension);
// Whether a file of the format may have the extension (any letter case).
bool FormatTakesExtension(TOutputFormat Format, std::string_view Extension);

// Whether the browser draws the format from shapes (SVG, HTML) rather than from pixels.
bool IsVectorFormat(TOutputFormat Format);
// Whether a web page shows the format with nothing from elsewhere: as an image
// (GIF, APNG, WebP, SVG), as markup (HTML) or by CSS (a sprite sheet). A
// Lottie file needs a player that the page would have to carry.
bool ShownByWebPages(TOutputFormat Format);

} // namespace spinnaroo
