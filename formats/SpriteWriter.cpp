/*
 * Turns spinner settings into a CSS sprite animation. Frames are painted at a scale and packed
 * into a PNG sheet, shown by a div whose background steps through the sheet with one or two CSS
 * animations. The sheet is either written beside a CSS file or embedded as a base64 data URL in an
 * HTML snippet. The class name comes from HashedName over the rules and the PNG bytes.
 */
#include "formats/SpriteWriter.h"

#include "formats/CssAnimation.h"
#include "formats/SpinnerFrames.h"
#include "formats/SpriteSheet.h"
#include "platform/Base64.h"
#include "platform/Exceptions.h"
#include "platform/FileSaving.h"

#include <cctype>
#include <filesystem>

namespace spinnaroo {

namespace {

// Everything the rules need about one built sheet. Size is the unscaled frame size, so a sheet
// painted at scale 2 is shown at half its pixel size through background-size.
struct TSprite {
    std::vector<uint8_t> Png;
    TSpriteGrid Grid;
    int Size = 0;  // of a frame as shown, in CSS pixels
    int Count = 0; // frames
    int MSec = 0;  // a frame's time
    std::string Name;
};

std::string Pixels(long long value)
{
    return std::to_string(value) + "px";
}

// The rules that show the sheet at `url` as the element of class `name`: one
// animation steps along the columns, a second one, where there are rows,
// down the rows, each a whole revolution's columns later.
std::string SpriteRules(const TSprite& sprite, const std::string& name, const std::string& url)
{
    // The x animation crosses one row in rowMSec, and the y animation crosses the whole sheet in
    // turnMSec. Twelve frames of 80 ms in 4 columns by 3 rows give 320 ms rows and a 960 ms turn,
    // so y moves down once each time x has passed a row.
    const long long rowMSec = static_cast<long long>(sprite.Grid.Columns) * sprite.MSec;
    const long long turnMSec = static_cast<long long>(sprite.Count) * sprite.MSec;
    const long long sheetWidth = static_cast<long long>(sprite.Grid.Columns) * sprite.Size;
    const long long sheetHeight = static_cast<long long>(sprite.Grid.Rows) * sprite.Size;
    std::string animation = name + "-x " + std::to_string(rowMSec) + "ms steps(" + std::to_string(sprite.Grid.Columns) +
                            ") infinite";
    std::vector<long long> durations{rowMSec};
    // With steps(n) ending at minus the full width, the background stops on the n positions 0,
    // -Size and so on, and never shows the end position.
    std::string keyframes = "@keyframes " + name + "-x{to{background-position-x:-" + Pixels(sheetWidth) + "}}\n";
    // A sheet of one row needs no vertical animation.
    if (sprite.Grid.Rows > 1) {
        animation += "," + name + "-y " + std::to_string(turnMSec) + "ms steps(" + std::to_string(sprite.Grid.Rows) +
                     ") infinite";
        durations.push_back(turnMSec);
        keyframes += "@keyframes " + name + "-y{to{background-position-y:-" + Pixels(sheetHeight) + "}}\n";
    }
    const std::string size = Pixels(sprite.Size);
    return "." + name + "{display:inline-block;width:" + size + ";height:" + size + ";background-image:url(\"" + url +
           "\");background-size:" + Pixels(sheetWidth) + " " + Pixels(sheetHeight) +
           ";background-repeat:no-repeat;animation:" + animation + "}\n" + keyframes +
           ReducedMotionRule("." + name, durations) + "\n";
}

TSprite BuildSprite(const TOrvoGifSettings& settings, int scale)
{
    // The product is taken in 64 bits, so a large size times the scale cannot overflow before it
    // is compared.
    if (scale < 1 || scale > MaxSpriteScale || int64_t{settings.Size} * scale > MaxSpinnerSize)
        throw EInvalidGraphicOperation("A sprite sheet is painted at 1 to " + std::to_string(MaxSpriteScale) +
                                       " times its size, at most " + std::to_string(MaxSpinnerSize) + " pixels");
    TOrvoGifSettings painted = settings;
    painted.Size = settings.Size * scale;
    const TSpinnerFrames frames(painted);
    TSprite sprite;
    // The grid is sized from the painted, scaled frame width, because that is the width the PNG
    // holds.
    sprite.Grid = SpriteGridOf(frames.Count(), painted.Size);
    sprite.Png = SpriteSheetPng(frames, sprite.Grid);
    sprite.Size = settings.Size;
    sprite.Count = frames.Count();
    sprite.MSec = settings.MSec;
    // The hash is taken with an empty name and URL, so it depends only on the sheet and its
    // timing, not on where the image is stored. The same spinner therefore gets the same class in
    // the CSS file and in the HTML.
    sprite.Name = HashedName("sprite-", SpriteRules(sprite, "", "") + std::string(sprite.Png.begin(), sprite.Png.end()));
    return sprite;
}

std::string Element(const std::string& name)
{
    return "<div class=\"" + name + "\" role=\"img\" aria-label=\"Loading\"></div>";
}

// Opens the CSS file's first comment; SpriteElementOfCss relies on this exact prefix to find the
// element.
constexpr std::string_view ElementIntroduction = "/* Shown by ";

// Every byte but letters, digits and "-._~" as %XX: a file name as a relative URL.
std::string UrlOfFileName(const std::string& name)
{
    std::string url;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // std::isalnum may accept bytes above 127 in some locales, so those bytes are escaped
        // regardless.
        if (std::isalnum(byte) != 0 && byte < 0x80)
            url += c;
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            url += c;
        else
            url += "%" + std::string(1, "0123456789ABCDEF"[byte >> 4]) + "0123456789ABCDEF"[byte & 15];
    }
    return url;
}

} // namespace

std::string SpriteImageFileName(const std::string& CssFileName)
{
    // Only the extension changes, so the PNG sits beside the CSS file, and the CSS can refer to it
    // by its bare file name.
    return std::filesystem::path(CssFileName).replace_extension(".png").string();
}

void SaveSpriteSheetFiles(const TOrvoGifSettings& Settings, int Scale, const std::string& CssFileName)
{
    const TSprite sprite = BuildSprite(Settings, Scale);
    const std::string imageFileName = SpriteImageFileName(CssFileName);
    const std::string css = std::string(ElementIntroduction) + Element(sprite.Name) + " */\n" +
                            SpriteRules(sprite, sprite.Name,
                                        UrlOfFileName(std::filesystem::path(imageFileName).filename().string()));
    // The image is written before the CSS, so the CSS file is only replaced once the sheet it
    // refers to is written.
    WriteFileSafely(imageFileName, [&sprite](TStream& stream) {
        stream.WriteBuffer(sprite.Png.data(), static_cast<int64_t>(sprite.Png.size()));
    });
    WriteFileSafely(CssFileName, [&css](TStream& stream) { stream.WriteBuffer(css.data(), static_cast<int64_t>(css.size())); });
}

void WriteSpriteHtml(const TOrvoGifSettings& Settings, int Scale, TStream& Stream)
{
    const TSprite sprite = BuildSprite(Settings, Scale);
    // The PNG goes inline as a data URL, so the snippet needs no other file.
    const std::string html = "<style>\n" + SpriteRules(sprite, sprite.Name, "data:image/png;base64," + Base64(sprite.Png)) +
                             "</style>" + Element(sprite.Name) + "\n";
    Stream.WriteBuffer(html.data(), static_cast<int64_t>(html.size()));
}

std::string SpriteElementOfCss(std::string_view Css)
{
    // Returns empty for CSS that does not start with the introduction or that lacks a closing tag.
    if (!Css.starts_with(ElementIntroduction))
        return {};
    const std::string_view rest = Css.substr(ElementIntroduction.size());
    const size_t end = rest.find("</div>");
    // The 6 is the length of "</div>", so the closing tag is kept in the result.
    return end == std::string_view::npos ? std::string() : std::string(rest.substr(0, end + 6));
}

} // namespace spinnaroo
