#pragma once
// Saving a spinner in any output format: the window's save types, the command
// line's make and gallery and the HTTP service all end here. The settings are
// used as given, the transparent key colour included.
#include "designer/Settings.h"
#include "formats/OutputFormat.h"
#include "formats/VectorOptions.h"
#include "formats/WebpWriter.h"
#include "platform/Streams.h"

#include <functional>
#include <string>

namespace spinnaroo {

// Hears of each GIF frame made: (done, total).
using TFrameDone = std::function<void(int, int)>;

// Writes the spinner to `Stream`; `WebpEffort` is libwebp's effort for a WebP;
// `Vector` reaches the SVG and HTML only, and a colour left to the page is
// refused for the formats made of pixels. A sprite sheet is written as one
// HTML snippet, its frames painted at `SpriteScale` times the size.
void SaveSpinnerToStream(const TOrvoGifSettings& Settings, TOutputFormat Format, TStream& Stream,
                         const TFrameDone& FrameDone = {}, int WebpEffort = DefaultWebpEffort, const TVectorOptions& Vector = {},
                         int SpriteScale = 1);
// Writes the spinner to the file, which is replaced only once the new one is
// complete. A sprite sheet named NAME.css has its sheet written to NAME.png.
void SaveSpinner(const TOrvoGifSettings& Settings, TOutputFormat Format, const std::string& FileName,
                 const TFrameDone& FrameDone = {}, int WebpEffort = DefaultWebpEffort, const TVectorOptions& Vector = {},
                 int SpriteScale = 1);

} // namespace spinnaroo
