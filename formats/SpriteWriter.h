#pragma once
// The spinner as a sprite sheet for web pages and games: every frame of one
// revolution in one PNG with real alpha, and the CSS that shows them one after
// the other (background-position in steps of the frame time), looping for
// ever and slower where the reader asks for reduced motion. The class it
// animates is named after the drawing, so that sheets on one page leave each
// other alone; the element to show is
// <div class="sprite-xxxxx" role="img" aria-label="Loading"></div>.
//
// Saved as NAME.css with the sheet in NAME.png beside it, or as one HTML
// snippet that holds both, the PNG as a data: URL. A scale of 2 or 3 paints
// the frames at that multiple of the size, shown at the size: sharp on HiDPI
// screens.
#include "designer/Settings.h"
#include "platform/Streams.h"

#include <string>
#include <string_view>

namespace spinnaroo {

inline constexpr int MaxSpriteScale = 3;

// The extension of the CSS file that has the sheet beside it.
inline constexpr const char* SpriteCssExtension = ".css";

// Writes the CSS to `CssFileName` and the sheet to SpriteImageFileName of it,
// each replaced only once it is complete, both built before either is touched.
void SaveSpriteSheetFiles(const TOrvoGifSettings& Settings, int Scale, const std::string& CssFileName);
// The HTML snippet: the rules in a <style> element, and the element they animate.
void WriteSpriteHtml(const TOrvoGifSettings& Settings, int Scale, TStream& Stream);

// The sheet beside the CSS file: "dir/spin.png" for "dir/spin.css".
std::string SpriteImageFileName(const std::string& CssFileName);
// The element a sprite sheet's CSS animates, as its first line names it;
// empty for other text.
std::string SpriteElementOfCss(std::string_view Css);

} // namespace spinnaroo
